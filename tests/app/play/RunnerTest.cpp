// The auto-play runner on the shipped content, headless: the same seed gives the same event log byte for
// byte, the watchdog fails a wave that does not end in time, and the random bot plays without a fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/play/Runner.h"
#include "platform/Assets.h"

namespace game::play {
namespace {

std::string AssetsRoot() {
    if (const char* env = std::getenv("WK_ASSETS"); env && *env) return env;
    return WK_SOURCE_ASSETS;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Assets::SetRoot(AssetsRoot());
        _dir = std::filesystem::temp_directory_path() /
               ("wk-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    std::filesystem::path _dir;
};

TEST_F(RunnerTest, TheSameSeedGivesTheSameLogByteForByte) {
    auto run = [&](const std::string& name, std::string& lines) {
        PlayConfig config;
        config.stages = {"sl_1"};
        config.seed = 5;
        config.bot = "greedy";
        config.stopAfterWaves = 2;
        config.logFile = (_dir / name).string();
        std::ostringstream out;
        config.lines = &out;
        const PlayResult result = Play(config);
        lines = out.str();
        return result;
    };
    std::string lines1, lines2;
    const PlayResult first = run("a.jsonl", lines1);
    const PlayResult second = run("b.jsonl", lines2);
    ASSERT_EQ(first.exitCode, 0) << SummaryLine(first);
    ASSERT_EQ(second.exitCode, 0) << SummaryLine(second);
    ASSERT_EQ(first.stages.size(), 1u);
    EXPECT_EQ(first.stages[0].outcome, StageResult::Outcome::Stopped);
    EXPECT_EQ(first.stages[0].wave, 2);
    EXPECT_EQ(first.frames, second.frames);

    const std::string a = ReadAll(_dir / "a.jsonl");
    const std::string b = ReadAll(_dir / "b.jsonl");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the two logs differ";
    EXPECT_EQ(lines1, lines2);
    // One wave line per wave played.
    EXPECT_NE(lines1.find("wave 1/12 coins "), std::string::npos) << lines1;
    EXPECT_NE(lines1.find("wave 2/12 coins "), std::string::npos) << lines1;

    // Every line is a JSON object; the log holds state changes, the bot's actions, hits, deaths and coins.
    std::set<std::string> kinds;
    std::istringstream in(a);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.is_object());
        kinds.insert(event["k"].get<std::string>());
    }
    for (const char* kind : {"run", "stage", "state", "action", "hit", "death", "coins", "wave", "result"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

// Choosing the stage on the adventure tab plays the very battle that setting it into the profile plays.
TEST_F(RunnerTest, TheAdventureTabStartsTheSameBattle) {
    auto play = [&](bool throughMenu, const char* name) {
        PlayConfig config;
        config.stages = {"sl_1"};
        config.seed = 4;
        config.throughMenu = throughMenu;
        config.stopAfterWaves = 2;
        config.logFile = (_dir / name).string();
        return Play(config);
    };
    const PlayResult direct = play(false, "direct.log");
    const PlayResult menu = play(true, "menu.log");
    ASSERT_EQ(direct.exitCode, 0) << SummaryLine(direct);
    ASSERT_EQ(menu.exitCode, 0) << SummaryLine(menu);
    EXPECT_EQ(ReadAll(_dir / "direct.log"), ReadAll(_dir / "menu.log"));
}

// After the stage that opens the arena, an arena battle from the arena tab: its stars are in the summary.
TEST_F(RunnerTest, AnArenaBattleFollowsTheStageThatOpensTheArena) {
    PlayConfig config;
    config.stages = {"sl_2"};  // "构筑防线"; seed 1 wins it
    config.seed = 1;
    config.arenaBattles = 1;
    const PlayResult result = Play(config);
    ASSERT_NE(result.exitCode, 1) << SummaryLine(result);
    ASSERT_EQ(result.stages.size(), 2u) << SummaryLine(result);
    EXPECT_EQ(result.stages[0].outcome, StageResult::Outcome::Win);
    EXPECT_TRUE(result.stages[1].arena);
    EXPECT_EQ(result.stages[1].stage, "s2_1");
    EXPECT_EQ(result.starsEarned, result.stages[1].stars);
    EXPECT_GT(result.goldEarned, 0);
    EXPECT_NE(SummaryLine(result).find(" | earned gold "), std::string::npos);
}

TEST_F(RunnerTest, AWaveThatDoesNotEndInTimeFailsTheRun) {
    PlayConfig config;
    config.stages = {"sl_1"};
    config.seed = 1;
    config.waveSeconds = 3;  // far less than a wave takes
    const PlayResult result = Play(config);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.error.find("did not end within 3 simulated seconds"), std::string::npos) << result.error;
    ASSERT_EQ(result.stages.size(), 1u);
    EXPECT_EQ(result.stages[0].outcome, StageResult::Outcome::Error);
    EXPECT_NE(SummaryLine(result).find("result error"), std::string::npos);
    const auto json = nlohmann::json::parse(SummaryJson(result));
    EXPECT_EQ(json["exit"], 1);
    EXPECT_EQ(json["stages"][0]["outcome"], "error");
}

TEST_F(RunnerTest, AnUnknownBotOrStageIsAnError) {
    PlayConfig config;
    config.bot = "clever";
    EXPECT_EQ(Play(config).exitCode, 1);
    config.bot = "random";
    config.stages = {"sl_99"};
    config.waveSeconds = 30;
    const PlayResult result = Play(config);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.error.find("no stage sl_99"), std::string::npos) << result.error;
}

// Later stages and the random bot: the first waves of every adventure stage play without a fault.
TEST_F(RunnerTest, TheRandomBotPlaysTheFirstWaveOfEveryStage) {
    for (const char* stage : {"sl_1", "sl_2", "sl_3"}) {
        PlayConfig config;
        config.stages = {stage};
        config.seed = 11;
        config.bot = "random";
        config.stopAfterWaves = 1;
        const PlayResult result = Play(config);
        EXPECT_NE(result.exitCode, 1) << stage << ": " << SummaryLine(result);
    }
}

}  // namespace
}  // namespace game::play
