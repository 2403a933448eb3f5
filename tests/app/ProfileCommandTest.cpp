// `wallkeeper profile show|new`: what a player or a test sees of a save folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ProfileCommand.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/SaveData.h"

namespace game::app {
namespace {

using data::test::SaveDir;
using data::test::TableDir;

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
    const auto report = nlohmann::ordered_json::parse(shown.out);
    const auto& profile = report.at("profile");
    EXPECT_EQ(profile.begin().key(), "gold");
    EXPECT_EQ(profile.at("gold"), 1000);
    EXPECT_EQ(profile.at("cards").begin().key(), "骑士");  // stored order
    EXPECT_TRUE(profile.at("date").is_null());
    EXPECT_TRUE(report.at("settings").is_null());
    EXPECT_FALSE(report.contains("settingsError"));
}

TEST(ProfileCommand, ShowReportsWhyAFileFailedToLoad) {
    SaveDir saves;
    ASSERT_TRUE(data::SaveData::Save(data::test::FullProfile(), "Save"));
    saves.WriteBytes("Settings", "damaged");
    const Outcome withBadSettings = Profile("show", saves.Root().string());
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

}  // namespace
}  // namespace game::app
