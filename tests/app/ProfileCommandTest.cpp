// `wallkeeper profile show|new`: what a player or a test sees of a save folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/ProfileCommand.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/PvpData.h"
#include "data/profile/SaveData.h"

namespace game::app {
namespace {

using data::test::SaveDir;
using data::test::TableDir;

// Runs the profile command in-process on save folders made by SaveDir and checks its exit code and
// the text it writes. Each test builds its folder, calls Profile with a verb, and reads both
// results from the returned Outcome. The codes expected are 0 for success, 1 when there is nothing
// to show or the save is damaged, and 2 for an unknown verb. Tests that need files first store
// them through calls that take no folder, so the SaveDir has to exist before those calls.
struct Outcome {
    int code;
    std::string out;
};

Outcome Profile(const std::string& verb, const std::string& dir) {
    std::ostringstream out;
    const int code = RunProfileCommand(verb, dir, out);
    return {code, out.str()};
}

TEST(ProfileCommand, ShowSaysWhenThereIsNoProfile) {
    SaveDir saves;
    const Outcome run = Profile("show", saves.Root().string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("No profile at " + saves.Root().string() + "/Save.save"), std::string::npos) << run.out;
}

TEST(ProfileCommand, NewWritesAProfileThatShowPrintsInFieldOrder) {
    TableDir tables;
    data::test::WriteProfileTables(tables);
    SaveDir saves;
    const Outcome made = Profile("new", saves.Root().string());
    ASSERT_EQ(made.code, 0) << made.out;
    EXPECT_TRUE(std::filesystem::exists(saves.File("Save")));

    const Outcome shown = Profile("show", saves.Root().string());
    ASSERT_EQ(shown.code, 0) << shown.out;
    // ordered_json keeps keys as they stand in the text. Plain nlohmann::json would sort them, and
    // the begin().key() checks below would no longer test the printed order.
    const auto report = nlohmann::ordered_json::parse(shown.out);
    const auto& profile = report.at("profile");
    EXPECT_EQ(profile.begin().key(), "gold");
    EXPECT_EQ(profile.at("gold"), 1000);
    EXPECT_EQ(profile.at("cards").begin().key(), "骑士");  // stored order
    EXPECT_TRUE(profile.at("date").is_null());
    EXPECT_TRUE(report.at("settings").is_null());
    // A settings file that is absent gives null and no settingsError; a damaged one gives null
    // with it, as the next test shows.
    EXPECT_FALSE(report.contains("settingsError"));
}

TEST(ProfileCommand, ShowReportsWhyAFileFailedToLoad) {
    SaveDir saves;
    ASSERT_TRUE(data::SaveData::Save(data::test::FullProfile(), "Save"));
    saves.WriteBytes("Settings", "damaged");
    const Outcome withBadSettings = Profile("show", saves.Root().string());
    // Damaged settings alone do not fail the command, because the profile itself still loads.
    ASSERT_EQ(withBadSettings.code, 0);
    const auto report = nlohmann::ordered_json::parse(withBadSettings.out);
    EXPECT_EQ(report.at("profile").at("adventureLevel"), "构筑防线");
    EXPECT_TRUE(report.at("settings").is_null());
    EXPECT_TRUE(report.contains("settingsError"));

    saves.WriteBytes("Save", "damaged");
    const Outcome bad = Profile("show", saves.Root().string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("failed to load. Error: "), std::string::npos) << bad.out;
}

TEST(ProfileCommand, UnknownVerbsGetTheUsage) {
    SaveDir saves;
    const Outcome run = Profile("delete", saves.Root().string());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find("usage"), std::string::npos);
}

// boards: a filed arena board is written beside its save in the shipped layout, and reads back as the same board.
TEST(ProfileCommand, BoardsWritesTheFiledBoardsAsShippedJson) {
    SaveDir saves;
    EXPECT_EQ(Profile("boards", saves.Root().string()).code, 1);  // nothing filed yet

    data::PvpData board;
    // levels is an optional, so it needs a value before insert_or_assign can reach through it.
    board.levels.emplace();
    data::PvpLevelData wave;
    wave.mapLevel = 2;
    wave.roles.push_back({});
    wave.roles.back().id = "r_1_1_1";
    wave.roles.back().x = 6;
    wave.roles.back().y = 5;
    wave.treasures = std::vector<std::string>{"ab_1_1"};
    board.levels->insert_or_assign(1, wave);
    ASSERT_TRUE(data::ProfileStore::SavePvp(2, board));

    const Outcome run = Profile("boards", saves.Root().string());
    ASSERT_EQ(run.code, 0) << run.out;
    // The folder name is the 2 given to SavePvp above.
    const auto files = std::filesystem::directory_iterator(saves.Root() / "pvp_data" / "2");
    std::string json;
    for (const auto& entry : files)
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path(), std::ios::binary);
            json.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            EXPECT_NE(run.out.find(entry.path().filename().string()), std::string::npos) << run.out;
        }
    // If no .json file was found, json is still empty and this comparison fails.
    EXPECT_EQ(json, data::PvpDataToShippedJson(board));
    // The round trip is compared as text, so a field lost while reading shows up as a difference
    // in the JSON.
    EXPECT_EQ(data::PvpDataToShippedJson(data::PvpDataFromJson(json)), json);
}

}  // namespace
}  // namespace game::app
