#include "platform/Assets.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {
constexpr int kMaxListDepth = 32;  // folders inside the listed one, at most

std::string GeneratedBesideProgram() {
    if (const char* env = std::getenv("WK_GENERATED"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("generated") : (exe.parent_path() / "generated").string();
}

struct AssetState {
    std::string root = "assets";
    std::string generated = GeneratedBesideProgram();
    std::map<std::string, Assets::PictureMaker> pictures;
    std::map<std::string, Assets::SoundMaker> sounds;
};
AssetState& State() {
    static AssetState state;
    return state;
}

// Asset paths come from tables and code; refuse anything that would leave the assets folder.
bool SafeAssetPath(const std::string& path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

template <class Maker>
const Maker* LongestPrefix(const std::map<std::string, Maker>& makers, const std::string& path) {
    const Maker* best = nullptr;
    size_t bestLen = 0;
    for (const auto& [prefix, maker] : makers)
        if (path.compare(0, prefix.size(), prefix) == 0 && (best == nullptr || prefix.size() > bestLen)) {
            best = &maker;
            bestLen = prefix.size();
        }
    return best;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
}  // namespace

void Assets::SetRoot(const std::string& root) { State().root = root; }
const std::string& Assets::Root() { return State().root; }
void Assets::SetGeneratedRoot(const std::string& root) { State().generated = root; }
const std::string& Assets::GeneratedRoot() { return State().generated; }

std::string Assets::Locate(const std::string& argv0, const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (const char* env = std::getenv("WK_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "assets";
        if (IsDir(beside / "Json")) return beside.string();
    }
#ifdef WK_SOURCE_ASSETS
    if (IsDir(fs::path(WK_SOURCE_ASSETS) / "Json")) return WK_SOURCE_ASSETS;
#endif
    return "assets";
}

std::optional<std::string> Assets::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeAssetPath(path)) {
        Log::Warning("asset path refused: " + path);
        return std::nullopt;
    }
    std::error_code ec;
    for (const std::string* root : {&Root(), &GeneratedRoot()})
        for (const auto& ext : extensions) {
            fs::path candidate = fs::path(*root) / (path + ext);
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(const std::string& path) {
    auto file = FindFile(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    return ReadTextFile({path, *file});
}

namespace assets_detail {
// Reads a listed text file whole into room(size) (a char* with room for its size), and gives the
// bytes read; nothing when it cannot be opened or is too large.
template <class Room>
std::optional<size_t> ReadWhole(const Assets::TextFile& text, Room&& room) {
    const int fd = ::open(text.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > Assets::MaxTextBytes) {
        Log::Error("text asset too large or unreadable: " + text.asset);
        return std::nullopt;
    }
    const auto size = static_cast<size_t>(info.st_size);
    char* out = room(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}
}  // namespace assets_detail

std::optional<std::string> Assets::ReadTextFile(const TextFile& text, size_t spare) {
    std::string out;
    const auto got = assets_detail::ReadWhole(text, [&](size_t size) {
        out.assign(size + spare, '\0');
        return out.data();
    });
    if (!got) return std::nullopt;
    out.resize(*got);  // the spare bytes stay allocated and zeroed
    return out;
}

char* Assets::TextBuffer::Room(size_t bytes) {
    if (bytes > _capacity) {
        _bytes.reset(new char[bytes]);  // left unset: the file's bytes overwrite it
        _capacity = bytes;
    }
    _size = 0;
    return _bytes.get();
}

bool Assets::ReadTextFileInto(const TextFile& text, TextBuffer& buffer, size_t spare) {
    const auto got = assets_detail::ReadWhole(text, [&](size_t size) { return buffer.Room(size + spare); });
    if (!got) return false;
    buffer._size = *got;
    return true;
}

namespace assets_detail {
// `base` / `relative` as the path operator spells it, by plain string joins (the listing is on the
// start-up's path and a path object per file costs more than the file's own reading).
std::string Join(const std::string& base, const std::string& relative) {
    if (base.empty()) return relative;
    return base.back() == '/' ? base + relative : base + "/" + relative;
}
}  // namespace assets_detail

namespace {
// Whether a listed name is a text asset: it ends in ".json" or ".txt" and is more than the extension (a
// name that is only ".json" is a hidden file without one).
bool IsTextName(std::string_view name) {
    const size_t extension = name.ends_with(".json") ? 5 : name.ends_with(".txt") ? 4 : 0;
    return extension != 0 && name.size() > extension;
}

// Adds `prefix` + the path of every regular text file under the open directory `dir` (which it closes)
// to `out`. Directories are walked into, links to them are not; a link to a file counts as the file.
void ListTextFilesIn(int dir, const std::string& prefix, int depth, std::vector<std::string>& out) {
    DIR* stream = ::fdopendir(dir);
    if (stream == nullptr) {
        ::close(dir);
        return;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        struct stat info {};
        if (type == DT_UNKNOWN && ::fstatat(dirfd(stream), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : S_ISREG(info.st_mode) ? DT_REG : 0;
        if (type == DT_DIR) {
            if (depth >= kMaxListDepth) continue;
            const int sub = ::openat(dirfd(stream), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) ListTextFilesIn(sub, prefix + std::string(name) + "/", depth + 1, out);
            continue;
        }
        if (!IsTextName(name)) continue;
        if (type == DT_LNK &&
            (::fstatat(dirfd(stream), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)))
            continue;
        if (type == DT_REG || type == DT_LNK) out.push_back(prefix + std::string(name));
    }
    ::closedir(stream);
}

// Every regular file with one of the text extensions under `folder`: its path relative to the root, as
// the listing spells it ("Json/RoleData.json").
std::vector<std::string> ListTextFileNames(const std::string& folder) {
    std::vector<std::string> out;
    if (!SafeAssetPath(folder)) return out;
    const fs::path base = fs::path(Assets::Root());
    const fs::path dir = base / folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return out;
    std::string relativeDir = dir.lexically_relative(base).generic_string();
    while (relativeDir.size() > 1 && relativeDir.back() == '/') relativeDir.pop_back();  // "Json/" lists as "Json"
    const bool atRoot = relativeDir.empty() || relativeDir == ".";
    ListTextFilesIn(fd, atRoot ? std::string() : relativeDir + "/", 0, out);
    return out;
}

std::string WithoutExtension(const std::string& name) {
    return name.substr(0, name.size() - (name.ends_with(".json") ? 5 : 4));
}
}  // namespace

std::vector<std::string> Assets::ListTexts(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& name : ListTextFileNames(folder)) out.push_back(WithoutExtension(name));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Assets::TextFile> Assets::ListTextFiles(const std::string& folder) {
    std::vector<std::string> names = ListTextFileNames(folder);
    std::sort(names.begin(), names.end());
    std::vector<TextFile> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        TextFile& text = out.emplace_back();
        text.asset = WithoutExtension(name);
        if (!SafeAssetPath(text.asset)) continue;
        // ReadText prefers ".json": an asset listed for both extensions reads the ".json" file twice.
        const std::string json = text.asset + ".json";
        const bool hasJson = std::binary_search(names.begin(), names.end(), json);
        text.file = assets_detail::Join(Root(), hasJson ? json : text.asset + ".txt");
    }
    std::sort(out.begin(), out.end(), [](const TextFile& a, const TextFile& b) { return a.asset < b.asset; });
    return out;
}

void Assets::RegisterPictureMaker(const std::string& prefix, PictureMaker maker) {
    State().pictures[prefix] = std::move(maker);
}
void Assets::RegisterSoundMaker(const std::string& prefix, SoundMaker maker) {
    State().sounds[prefix] = std::move(maker);
}

std::optional<PictureRecipe> Assets::MakePicture(const std::string& path) {
    if (const auto* maker = LongestPrefix(State().pictures, path)) return (*maker)(path);
    return std::nullopt;
}

std::optional<SoundRecipe> Assets::MakeSound(const std::string& path) {
    if (const auto* maker = LongestPrefix(State().sounds, path)) return (*maker)(path);
    return std::nullopt;
}

}  // namespace platform
