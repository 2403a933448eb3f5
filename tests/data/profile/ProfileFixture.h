/*
 * Gives the profile tests a private save root and ready-made inputs. Constructing a SaveDir points
 * Utils::RootPath at a new folder and clears the log history and the damaged-save state;
 * destroying it puts the earlier root back. Those three are reached through static calls, so
 * nested SaveDir objects must end in reverse order of creation. WriteProfileTables writes its rows
 * into a TableDir, and a test then calls TableDir::Load to use them. FullProfile and SamplePvp
 * insert some map keys out of sorted order, which lets tests tell stored order from sorted order.
 */
#pragma once
// Shared pieces of the profile tests: a throw-away save folder, small tables for new profiles, and a
// profile that fills every field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/TableDir.h"
#include "data/profile/DamagedSaves.h"
#include "data/profile/GameData.h"
#include "data/profile/PvpData.h"
#include "data/profile/SettingData.h"
#include "frame/Utils.h"

namespace game::data::test {

// A save folder of its own while it lives (Utils::RootPath points at it).
class SaveDir {
public:
    SaveDir() : _old(Utils::RootPath()) {
        static std::atomic<int> counter{0};
        // The process id separates test programs running side by side, and the counter separates
        // folders inside one program: process 812 gets wk_saves_812_0, then wk_saves_812_1.
        _root = std::filesystem::temp_directory_path() /
                ("wk_saves_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run may have this name. The new
        // folder is not created here; WriteBytes makes the parents it needs.
        std::filesystem::remove_all(_root);
        Utils::SetRootPath(_root.string());
        platform::Log::ClearHistory();
        DamagedSaves::Reset();
    }
    ~SaveDir() {
        DamagedSaves::Reset();
        // The overload with an error_code reports a failed removal there instead of throwing; an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
        Utils::SetRootPath(_old);
    }
    // A copy would delete the folder and reset the root while the other object still used them.
    SaveDir(const SaveDir&) = delete;
    SaveDir& operator=(const SaveDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }
    // A key may contain slashes: "pvp_data/1/a" becomes pvp_data/1/a.save below the root.
    [[nodiscard]] std::filesystem::path File(const std::string& key) const { return _root / (key + ".save"); }

    void WriteBytes(const std::string& key, const std::string& bytes) const {
        const auto path = File(key);
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed before the method returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file and an empty one both give an empty string.
    [[nodiscard]] std::string ReadBytes(const std::string& key) const {
        std::ifstream in(File(key), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string _old;
    std::filesystem::path _root;
};

// Card groups list_1 .. list_3, three stages, two arena tiers, three mall items, a rate-up cycle
// and two arena snapshot levels.
inline void WriteProfileTables(const TableDir& dir) {
    dir.Write("ListData", R"({"ListData": [
        {"id": "list_1", "map_role": {"1": "骑士", "2": "弓手"}},
        {"id": "list_2", "map_role": {"1": "农夫", "2": "骑士"}},
        {"id": "list_3", "map_role": {"1": "法师"}}
    ]})");
    // The id sl_1 stands twice and sl_3 has no string_des, so tests that load these tables meet
    // both cases.
    dir.Write("SceneLevelData", R"({"SceneLevelData": [
        {"id": "sl_1", "string_des": "第一关"}, {"id": "sl_2", "string_des": "构筑防线"},
        {"id": "sl_1", "string_des": "repeated"}, {"id": "sl_3"}
    ]})");
    dir.Write("ArenaData", R"({"ArenaData": [{"id": "rank_1_1", "int_star": 3}, {"id": "rank_7_1", "int_star": 5}]})");
    dir.Write("MallData", R"({"MallData": [{"id": "chest"}, {"id": "gold1"}, {"id": "diamond1"}]})");
    dir.Write("UpRandomData", R"({"UpRandomData": [
        {"id": "up_1", "map_list": {"1": "list_4", "2": "list_5", "3": "list_6"}},
        {"id": "up_2", "map_list": {"1": "ignored"}}
    ]})");
    dir.Write("Arena3Data", R"({"Arena3Data": [
        {"id": "a3_1", "int_level": 1, "int_battle": 100}, {"id": "a3_2", "int_level": 2, "int_battle": 10}
    ]})");
}

// A profile with every field set, Chinese text, absent and empty collections.
inline GameData FullProfile() {
    GameData d;
    d.gold = 123456;
    d.diamond = -7;
    d.testPvpReward = 3;
    d.date = "12/31/2024 23:59:58";
    d.cards.emplace();
    d.cards->insert("骑士", CardData("list_1"));
    d.cards->at("骑士").count = 4;
    d.cards->at("骑士").level = 2;
    d.cards->insert("弓手", CardData("list_1"));
    d.cards->insert("z_last", CardData(""));
    d.scenes.emplace();
    d.scenes->insert("sl_2", SceneLevelItemData{true, 0, 0, 0, 0});
    d.scenes->insert("sl_1", SceneLevelItemData{false, 1, 2, 3, 24});
    d.malls.emplace();
    d.malls->insert("chest", MallItemData{2, std::string("01/02/2025 03:04:05")});
    d.malls->insert("gold1", MallItemData{0, std::nullopt});
    d.cardsRateUp.emplace();  // empty, not absent
    d.chats.reset();          // absent
    d.curSceneLevel = "sl_1";
    d.adventureLevel = "构筑防线";
    d.curGroupId = 2;
    // The empty group in the middle has to survive a save as an empty list, keeping list_3 at
    // index 2.
    d.groups = std::vector<std::vector<std::string>>{{"list_1", "list_2"}, {}, {"list_3"}};
    d.isRebirth = true;
    d.isRewardDouble = true;
    d.isLockPvp = true;
    d.oldStar = 9;
    d.rankStar = 11;
    d.seasonReward = 2;
    d.rankRewards.emplace();
    d.rankRewards->insert("rank_7_1", 1);
    d.rankRewards->insert("rank_1_1", 0);
    d.isGuide = true;
    return d;
}

inline PvpData SamplePvp() {
    PvpData p;
    p.levels.emplace();
    PvpLevelData wave;
    wave.mapLevel = 3;
    wave.roles.push_back(PvpRole{Camp::Blue, 2, 1, "骑士", 2, 5, 6});
    wave.roles.push_back(PvpRole{Camp::None, 0, 0, "弓手", 0, 0, 0});
    wave.roles.push_back(PvpRole{Camp::Neutral, 4, 0, "农夫", 1, -1, 0});
    wave.treasures = {"宝物_1", "宝物_2"};
    // Wave 7 goes in before wave 2, so the first entry is 7 unless something sorts the map.
    p.levels->insert(7, wave);
    p.levels->insert(2, PvpLevelData{});
    return p;
}

}  // namespace game::data::test
