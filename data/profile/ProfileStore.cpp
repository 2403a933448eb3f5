/*
 * Reads the profile, the settings and the arena snapshots from the disk, and writes the profile
 * and new snapshots back. Each stored file is loaded through one helper, which hands a damaged one
 * to DamagedSaves before the caller gets null and falls back on something new. Snapshots lie in
 * one folder per arena level under a time stamp; LoadPvp merges them with the shipped ones into a
 * capped list. The class keeps no state of its own: the objects belong to the callers, who pass
 * them by reference.
 */
#include "data/profile/ProfileStore.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "data/DataMgr.h"
#include "data/TableError.h"
#include "data/profile/DamagedSaves.h"
#include "data/profile/SaveData.h"
#include "frame/Utils.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace game::data {

void ProfileStore::Load(std::shared_ptr<GameData>& profile, std::shared_ptr<SettingData>& settings,
                        PvpMap& pvpMap) {
    Load(profile, settings);
    pvpMap = LoadPvp();
}

namespace profile_store_detail {

// The object of `key`; a file that is there but gives none (it fails to load, or holds an empty
// stream) goes to DamagedSaves first.
template <class T>
std::shared_ptr<T> LoadOrSetAside(const std::string& key, const std::string& what) {
    // A missing file is not damage: it skips both checks below and simply gives null.
    SaveData::Result<T> result = SaveData::TryLoad<T>(key);
    if (result.status == SaveData::Status::Failed) DamagedSaves::Handle(key, what, result.unreadable, result.error);
    if (result.status == SaveData::Status::Empty)
        DamagedSaves::Handle(key, what, false, SaveData::PathOf(key) + " holds no object");
    return result.object;
}

}  // namespace profile_store_detail

void ProfileStore::Load(std::shared_ptr<GameData>& profile, std::shared_ptr<SettingData>& settings) {
    DamagedSaves::RemoveStaleParts();
    profile = profile_store_detail::LoadOrSetAside<GameData>(kProfileKey, "进度");
    // The load above has already replaced whatever the caller passed in, so New, which keeps a
    // pointer that is set, is reached only with null and creates a profile.
    if (!profile) New(profile);
    settings = profile_store_detail::LoadOrSetAside<SettingData>(kSettingsKey, "设置");
    // The defaults exist in memory only; nothing here writes them to the disk.
    if (!settings) settings = std::make_shared<SettingData>(DefaultSettings());
}

std::shared_ptr<GameData> ProfileStore::New(std::shared_ptr<GameData>& profile) {
    if (!profile) {
        profile = std::make_shared<GameData>();
        profile->Init();
    }
    return profile;
}

bool ProfileStore::Save(const GameData& profile) { return SaveData::Save(profile, kProfileKey); }

SettingData ProfileStore::DefaultSettings() {
    SettingData settings;
    settings.language = SystemLanguage();
    settings.music = 0.5f;
    settings.sound = 0.5f;
    return settings;
}

std::string ProfileStore::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset, so the next name is tried.
        if (value == nullptr || *value == '\0') continue;
        const std::string locale(value);
        // After the two letters the text must end or go on with a separator: "zh" and
        // "zh_TW.UTF-8" match, "zhx" does not.
        const bool chinese = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                             (locale[1] == 'h' || locale[1] == 'H') &&
                             (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.' ||
                              locale[2] == '@');
        return chinese ? "zh-CN" : "en-US";
    }
    return "en-US";
}

std::string ProfileStore::PvpFolder(int level) { return "pvp_data/" + std::to_string(level) + "/"; }

std::string ProfileStore::PvpTimeStamp(std::chrono::system_clock::time_point now) {
    // The fields run from year to second in fixed widths, so sorting by name also sorts by time.
    // LoadPvp relies on this to find the newest files.
    return Utils::LocalTime(now, "%y-%m-%d_%H-%M-%S");
}

bool ProfileStore::SavePvp(int key, const PvpData& data) {
    return SavePvp(key, data, std::chrono::system_clock::now());
}

bool ProfileStore::SavePvp(int key, const PvpData& data, std::chrono::system_clock::time_point now) {
    const std::string folder = PvpFolder(key);
    std::error_code ec;
    // SaveBytes creates only the root folder, so the level's own folder must exist before the save
    // opens its temporary file there.
    std::filesystem::create_directories(Utils::RootPath() + "/" + folder, ec);
    if (ec) {
        SaveData::LogSaveFailure("cannot create the folder " + folder + ": " + ec.message());
        return false;
    }
    return SaveData::Save(data, folder + PvpTimeStamp(now));
}

void ProfileStore::FilePvp(PvpMap& pvpMap, int level, const std::shared_ptr<PvpData>& data) {
    if (level == 0 || !data) return;
    auto& list = pvpMap[level];
    // Compares pointers, not contents. The list is not cut to kMaxPvpPerLevel here; LoadPvp does
    // that.
    if (std::find(list.begin(), list.end(), data) == list.end()) list.push_back(data);
    SavePvp(level, *data);
}

std::vector<std::pair<std::string, std::shared_ptr<PvpData>>> ProfileStore::ShippedPvp(int level) {
    std::vector<std::pair<std::string, std::shared_ptr<PvpData>>> shipped;
    for (const std::string& asset : platform::Assets::ListTexts("pvp_data/" + std::to_string(level))) {
        const auto text = platform::Assets::ReadText(asset);
        // A faulty shipped file stops the whole load, while a damaged stored one is set aside and
        // passed over.
        if (!text) throw TableError(asset + ": the snapshot cannot be read");
        try {
            shipped.emplace_back(asset, std::make_shared<PvpData>(PvpDataFromJson(*text)));
        } catch (const std::exception& e) {
            throw TableError(asset + ": " + e.what());
        }
    }
    return shipped;
}

PvpMap ProfileStore::LoadPvp() {
    PvpMap pvpMap;
    std::set<int> seen;
    for (const auto& arena : DataMgr::arenas3) {
        const int level = arena->int_level;
        // Without this check a repeated level would read its folder again and replace the list
        // built the first time.
        if (!seen.insert(level).second)
            throw TableError("Arena3Data: the arena level " + std::to_string(level) + " appears twice");
        const std::string folder = PvpFolder(level);

        std::vector<std::shared_ptr<PvpData>> shipped;
        for (auto& [asset, board] : ShippedPvp(level)) shipped.push_back(std::move(board));

        // Stored records come first and the list keeps its last ten, so only the newest stored files
        // that can still make the cut are read (files accumulate and are never deleted).
        std::vector<std::shared_ptr<PvpData>> list;
        // The inner min keeps the unsigned subtraction from wrapping: 3 shipped leave room for 7,
        // while 12 shipped give 10 - 10 = 0.
        const size_t room = kMaxPvpPerLevel - std::min(kMaxPvpPerLevel, shipped.size());
        if (auto keys = SaveData::ListKeys(folder)) {
            // Walks from the newest key back. Only loaded objects count towards the room, so a
            // damaged file takes no place and an older one is tried instead.
            for (auto key = keys->rbegin(); key != keys->rend() && list.size() < room; ++key)
                if (auto stored = profile_store_detail::LoadOrSetAside<PvpData>(*key, "竞技场阵容"))
                    list.push_back(std::move(stored));
            std::reverse(list.begin(), list.end());
        }
        list.insert(list.end(), shipped.begin(), shipped.end());
        // Stored records were held to the room left, so only shipped ones can exceed the limit: 12
        // shipped lose their first 2.
        if (list.size() > kMaxPvpPerLevel)
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - kMaxPvpPerLevel));
        pvpMap[level] = std::move(list);
    }
    return pvpMap;
}

}  // namespace game::data
