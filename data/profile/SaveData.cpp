/*
 * Moves save files between the disk and memory as plain bytes, and turns bytes into records
 * through a decoder the caller supplies. A save fills a temporary file, flushes and closes it, and
 * only then renames it over the old one. A load checks what stands at the path, reads it under a
 * size limit and reports a status; decoding is a separate step on the bytes in memory. Keys become
 * paths by the same rule throughout: root folder, key, ".save".
 */
#include "data/profile/SaveData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "data/profile/DamagedSaves.h"
#include "frame/Utils.h"
#include "platform/Log.h"
#include "platform/nrbf/Records.h"
#include "platform/nrbf/View.h"

namespace game::data {

namespace fs = std::filesystem;

namespace {

std::string Folder() { return Utils::RootPath() + "/"; }

std::string SystemError(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

// Writes all of `bytes` to `fd`; false (errno set) on failure.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop continues from `done`: if 4096 of
        // 10000 are taken, the next call offers the remaining 5904.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal that arrives before anything was written is no failure; the same range is
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Flushes a folder's entries so a rename survives a power cut. Failure here is not a failed save:
// the new file is already in place.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SaveData::LogSaveFailure(const std::string& reason) { platform::Log::Error("Save failed. Error: " + reason); }
void SaveData::LogLoadFailure(const std::string& reason) { platform::Log::Error("Load failed. Error: " + reason); }

std::string SaveData::PathOf(const std::string& key) { return Folder() + key + ".save"; }

bool SaveData::SaveBytes(const std::string& bytes, const std::string& fileName) {
    // Comes before any work on the disk, so a refused save leaves not even a temporary file.
    if (DamagedSaves::IsProtected(fileName)) {
        LogSaveFailure(PathOf(fileName) + " could not be read at start; it is left as it was");
        return false;
    }
    const std::string folder = Folder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        LogSaveFailure("cannot create the folder " + folder + ": " + ec.message());
        return false;
    }
    const std::string path = folder + fileName + ".save";
    // The temporary name has no ".save" in it, so a leftover one is never loaded as a save.
    const std::string temp = folder + fileName + ".part";

    // O_TRUNC lets a leftover temporary file be reused without its old tail showing behind shorter
    // new contents.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogSaveFailure(SystemError("cannot create", temp, errno));
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, bytes)) {
        failure = SystemError("cannot write", temp, errno);
    } else if (::fsync(fd) != 0) {
        // The contents must reach the disk before the rename; otherwise a power cut could leave
        // the save's name on an incomplete file.
        failure = SystemError("cannot flush", temp, errno);
    }
    // Closes the descriptor even after a failure, but keeps the first error, which is nearer the
    // cause.
    if (::close(fd) != 0 && failure.empty()) failure = SystemError("cannot close", temp, errno);
    // rename replaces the name in one step, so a reader finds either the old save or the new one.
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        failure = SystemError("cannot replace", path, errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        LogSaveFailure(failure);
        return false;
    }
    // Syncs the folder that holds the file, which for a key such as "pvp_data/3/a" is not the
    // root.
    SyncFolder(fs::path(path).parent_path().string());
    return true;
}

SaveData::LoadedFile SaveData::LoadFile(const std::string& key) {
    LoadedFile result;
    const std::string folder = Folder();
    const std::string path = folder + key + ".save";

    // Both helpers fill the shared result and return a copy. `fail` alone is for a wrong kind of
    // file or size; `unreadable` is for failed system calls, where the contents may still be good.
    auto fail = [&](std::string reason) {
        result.status = Status::Failed;
        result.error = std::move(reason);
        return result;
    };
    auto unreadable = [&](const std::string& what, const std::string& where, int error) {
        result.unreadable = true;
        return fail(SystemError(what, where, error));
    };

    // Looked at before it is opened: opening a FIFO for reading waits for a writer.
    struct stat info {};
    // With ENOENT or ENOTDIR nothing is there, and the untouched result still says Missing. Any
    // other error, such as a denied permission, leaves the contents unknown.
    if (::stat(folder.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? result : unreadable("cannot enter", folder, errno);
    if (!S_ISDIR(info.st_mode)) return result;
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? result : unreadable("cannot read", path, errno);
    if (!S_ISREG(info.st_mode)) return fail(path + " is not a file");

    // Non-blocking, in case something else took the name's place since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreadable("cannot open", path, errno);
    std::string bytes;
    if (::fstat(fd, &info) != 0) {
        // Copied first because close may change errno.
        const int error = errno;
        ::close(fd);
        return unreadable("cannot read", path, error);
    }
    // Asked again of the open descriptor, so the answer concerns the very file that is read below.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(path + " is not a file");
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        return fail(path + " is larger than a save can be");
    }
    // Read up to the limit and one byte beyond, whatever the size said (the file may grow meanwhile).
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    while (got <= kMaxFileBytes) {
        // The spare byte lets an unchanged file finish without growing the buffer: 100 bytes get a
        // buffer of 101, the first read gives 100 and the next gives 0. Growing a full buffer also
        // avoids a read of zero bytes, which would look like the end.
        if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return unreadable("cannot read", path, error);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // The buffer never exceeds the limit by more than one byte, and that byte is enough to show
    // that the file is too large.
    if (got > kMaxFileBytes) return fail(path + " is larger than a save can be");
    bytes.resize(got);
    bytes.shrink_to_fit();
    result.bytes = std::move(bytes);
    result.status = Status::Loaded;
    return result;
}

std::optional<std::string> SaveData::Decode(const std::string& bytes, RootDecoder decode, void* out) {
    // Exceptions from the parser and the decoder become the returned reason. `out` may be half
    // filled by then, so the caller must drop it, as TryLoad does.
    try {
        platform::nrbf::ReadLimits limits;
        limits.maxBytes = kMaxFileBytes;
        limits.maxValues = 1u << 18;  // a late-game profile holds a few thousand
        const platform::nrbf::Records records(bytes, limits);
        decode(platform::nrbf::ValueView(records, records.Root()), out);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> SaveData::ListKeys(const std::string& key) {
    const std::string folder = Folder() + key;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> names;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Separate from `ec`, which the loop tests: an entry whose type cannot be found out is
        // skipped without ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (name.find(".save") == std::string::npos) continue;
        names.push_back(name);
    }
    // A listing that breaks off is logged, and the names found so far are still returned.
    if (ec) LogLoadFailure("cannot list " + folder + ": " + ec.message());
    // A directory yields its entries in no fixed order. Sorting puts time-stamped snapshots oldest
    // first, as LoadPvp expects.
    std::sort(names.begin(), names.end());
    std::vector<std::string> keys;
    keys.reserve(names.size());
    // "a.save" and "a.save.old" name the same key; it is loaded once.
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        // With the key "pvp_data/3/" the name "b.save" gives "pvp_data/3/b", which PathOf turns
        // back into the file's path.
        std::string fileKey = key + name.substr(0, name.find(".save"));
        // The set only tells whether a key has come before; `keys` keeps the sorted order.
        if (seen.insert(fileKey).second) keys.push_back(std::move(fileKey));
    }
    return keys;
}

}  // namespace game::data
