/*
 * Deals with a save file that failed to load: Handle logs the error, tries to rename the file out
 * of the way, and falls back to marking its key as protected. Both outcomes queue a notice, which
 * TakeNotices hands over. Keys and notices sit in one process-wide state without a lock, so calls
 * have to come from one thread at a time. RemoveStaleParts works on the folder alone and uses none
 * of that state.
 */
#include "data/profile/DamagedSaves.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>

#include "data/profile/SaveData.h"
#include "frame/Utils.h"
#include "platform/Log.h"

namespace game::data {

namespace damaged_detail {

struct State {
    std::set<std::string> protectedKeys;
    std::vector<std::string> notices;
};

State& Current() {
    static State state;
    return state;
}

// lstat looks at a link itself, so a dangling link counts as taken. An error other than ENOENT
// does too, because the name is not known to be free.
bool Taken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Sub-folders of the save folder that hold saves (the arena boards sit two levels down).
constexpr int kMaxFolderDepth = 3;

}  // namespace damaged_detail

std::string DamagedSaves::KeepAside(const std::string& key, std::chrono::system_clock::time_point now) {
    const std::string from = SaveData::PathOf(key);
    const std::string base = Utils::RootPath() + "/" + key + ".damaged-" + Utils::LocalTime(now, "%Y-%m-%d_%H-%M-%S");
    for (int n = 1; n <= 100; ++n) {
        const std::string to = n == 1 ? base : base + "-" + std::to_string(n);
        if (damaged_detail::Taken(to)) continue;
        // rename would silently replace an existing file, hence the check for a free name just
        // before it.
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            platform::Log::Error("cannot move " + from + " aside: " + std::strerror(errno));
            return {};
        }
        return to;
    }
    platform::Log::Error("cannot move " + from + " aside: every name for it is taken");
    return {};
}

void DamagedSaves::Handle(const std::string& key, const std::string& what, bool unreadable, const std::string& error) {
    Handle(key, what, unreadable, error, std::chrono::system_clock::now());
}

void DamagedSaves::Handle(const std::string& key, const std::string& what, bool unreadable, const std::string& error,
                          std::chrono::system_clock::time_point now) {
    auto& state = damaged_detail::Current();
    SaveData::LogLoadFailure(error);
    // An unreadable file is not moved; its empty path leads to the protecting branch below, as a
    // failed move does.
    const std::string aside = unreadable ? std::string() : KeepAside(key, now);
    if (!aside.empty()) {
        platform::Log::Warning("the damaged file is kept as " + aside);
        state.notices.push_back(what + "存档已损坏，无法读取。原文件已保留为“" +
                                std::filesystem::path(aside).filename().string() + "”，现在重新开始。");
        return;
    }
    state.protectedKeys.insert(key);
    platform::Log::Error(SaveData::PathOf(key) + " is left as it is; nothing is saved over it this session");
    state.notices.push_back(what + "存档无法读取（" + error + "）。它保持原样，本次游戏不会覆盖它。");
}

bool DamagedSaves::IsProtected(const std::string& key) { return damaged_detail::Current().protectedKeys.contains(key); }

// Moving out of the vector leaves it empty, so a second call does not repeat a notice.
std::vector<std::string> DamagedSaves::TakeNotices() { return std::move(damaged_detail::Current().notices); }

int DamagedSaves::RemoveStaleParts() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = Utils::RootPath();
    if (!fs::is_directory(root, ec)) return 0;
    int removed = 0;
    auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Entries directly in the root have depth 0, so files at depth 3 are still looked at but
        // folders there are not entered.
        if (it.depth() >= damaged_detail::kMaxFolderDepth) it.disable_recursion_pending();
        std::error_code typeError;
        // The separate error codes keep one bad entry from ending the walk, since the loop tests
        // `ec`.
        if (!it->is_regular_file(typeError) || it->path().extension() != ".part") continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            platform::Log::Warning("removed " + it->path().string() + ", left by an interrupted save");
            ++removed;
        }
    }
    return removed;
}

void DamagedSaves::Reset() {
    auto& state = damaged_detail::Current();
    state.protectedKeys.clear();
    state.notices.clear();
}

}  // namespace game::data
