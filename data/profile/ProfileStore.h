#pragma once
// The persistence half of GameMgr: loading and creating the profile and the settings, saving the
// profile, and the stored PvP snapshots.
//
// GameMgr holds the objects; these operations read and write them:
//   Load      first removes what interrupted saves left, then the profile from "Save" (a new one when
//             there is none or it fails to load), the settings from "Settings" (defaults in the system
//             language otherwise), then (if asked) the snapshots; a file that fails to load is handed
//             to DamagedSaves (kept aside, the player told) before anything new takes its place;
//   New       the current profile, or a new one set up with GameData::Init;
//   Save      the profile to "Save";
//   SavePvp   a snapshot to "pvp_data/<level>/<yy-MM-dd_HH-mm-ss>";
//   LoadPvp   per arena level: the stored snapshots followed by the shipped ones, the newest ten.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/profile/GameData.h"
#include "data/profile/PvpBoards.h"
#include "data/profile/PvpData.h"
#include "data/profile/SettingData.h"

namespace game::data {

class ProfileStore {
public:
    static constexpr const char* kProfileKey = "Save";
    static constexpr const char* kSettingsKey = "Settings";
    // Most snapshots kept per arena level.
    static constexpr size_t kMaxPvpPerLevel = 10;

    static void Load(std::shared_ptr<GameData>& profile, std::shared_ptr<SettingData>& settings, PvpMap& pvpMap);
    static void Load(std::shared_ptr<GameData>& profile, std::shared_ptr<SettingData>& settings);
    // `profile` if set, else a new profile after Init (stored into `profile`).
    static std::shared_ptr<GameData> New(std::shared_ptr<GameData>& profile);
    static bool Save(const GameData& profile);

    // New settings: music and sound 0.5, both play options off, the system language.
    [[nodiscard]] static SettingData DefaultSettings();
    // "zh-CN" when LC_ALL, LC_MESSAGES or LANG (the first one set) names Chinese, "en-US" otherwise.
    [[nodiscard]] static std::string SystemLanguage();

    // Saves a snapshot under the arena level `key`, creating its folder.
    static bool SavePvp(int key, const PvpData& data);
    static bool SavePvp(int key, const PvpData& data, std::chrono::system_clock::time_point now);
    // Files a won run's snapshot at an arena level: added to the map once and saved. Level 0 files nothing.
    static void FilePvp(PvpMap& pvpMap, int level, const std::shared_ptr<PvpData>& data);
    // The snapshots of every arena level of the Arena3Data table. Throws TableError when a shipped
    // snapshot is not a valid PvpData or an arena level repeats.
    [[nodiscard]] static PvpMap LoadPvp();
    // The shipped snapshots of one arena level with their asset paths, in listing order. Throws
    // TableError naming the asset when one is not a valid PvpData.
    [[nodiscard]] static std::vector<std::pair<std::string, std::shared_ptr<PvpData>>> ShippedPvp(int level);
    // The folder key of a level: "pvp_data/<level>/".
    [[nodiscard]] static std::string PvpFolder(int level);
    // "yy-MM-dd_HH-mm-ss" in local time.
    [[nodiscard]] static std::string PvpTimeStamp(std::chrono::system_clock::time_point now);
};

}  // namespace game::data
