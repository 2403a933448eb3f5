#include "platform/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {
struct AssetState {
    std::string root = "assets";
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
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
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
    for (const auto& ext : extensions) {
        fs::path candidate = fs::path(Root()) / (path + ext);
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(const std::string& path) {
    auto file = FindFile(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    if (ec || size > MaxTextBytes) {
        Log::Error("text asset too large or unreadable: " + path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::vector<std::string> Assets::ListTexts(const std::string& folder) {
    std::vector<std::string> out;
    if (!SafeAssetPath(folder)) return out;
    const fs::path base = fs::path(Root());
    const fs::path dir = base / folder;
    if (!IsDir(dir)) return out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        const auto ext = p.extension().string();
        if (ext != ".json" && ext != ".txt") continue;
        fs::path rel = fs::relative(p, base, ec);
        if (ec) continue;
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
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
