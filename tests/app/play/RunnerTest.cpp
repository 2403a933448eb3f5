// The auto-play runner on the shipped content, headless: the same seed gives the same event log byte for
// byte, the watchdog fails a wave that does not end in time, and the random bot plays without a fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <utility>
#include <vector>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Options.h"
#include "app/play/PlayCommand.h"
#include "app/play/Runner.h"
#include "data/profile/SaveData.h"
#include "data/profile/SettingData.h"
#include "frame/EventLog.h"
#include "frame/Utils.h"
#include "platform/Assets.h"
#include "platform/Object.h"
#include "ui/battle/report/ReportView.h"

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
               ("wk-runner-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
    const std::vector<std::string> stages = AdventureStages();
    EXPECT_GE(stages.size(), 10u);
    for (const std::string& stage : stages) {
        PlayConfig config;
        config.stages = {stage};
        config.seed = 11;
        config.bot = "random";
        config.stopAfterWaves = 1;
        const PlayResult result = Play(config);
        EXPECT_NE(result.exitCode, 1) << stage << ": " << SummaryLine(result);
    }
}

// The settings of a profile folder with the battle at `speed`.
void WriteSpeed(const std::filesystem::path& dir, int speed) {
    std::filesystem::create_directories(dir);
    const std::string old = Utils::RootPath();
    Utils::SetRootPath(dir.string());
    data::SettingData settings;
    settings.music = settings.sound = 0.5f;
    settings.battleSpeed = speed;
    data::SaveData::Save(settings, "Settings");
    Utils::SetRootPath(old);
}

// The "do" of every "action" line of a log, in order.
std::vector<std::string> Choices(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["k"] == "action") out.push_back(event["do"].get<std::string>());
    }
    return out;
}

// The battle's speed only decides how many of the same fixed steps a drawn frame holds: the battle at x4
// (kept in the profile's settings) writes the very log the battle at x1 writes, in a quarter of the frames.
TEST_F(RunnerTest, TheBattleAtFourTimesTheSpeedWritesTheSameLog) {
    auto run = [&](int speed, const char* name) {
        PlayConfig config;
        config.stages = {"sl_1"};
        config.seed = 3;
        config.stopAfterWaves = 3;
        config.dataDir = (_dir / name).string();
        WriteSpeed(config.dataDir, speed);
        config.logFile = (_dir / (std::string(name) + ".log")).string();
        return Play(config);
    };
    const PlayResult slow = run(1, "x1");
    const PlayResult fast = run(4, "x4");
    ASSERT_EQ(slow.exitCode, 0) << SummaryLine(slow);
    ASSERT_EQ(fast.exitCode, 0) << SummaryLine(fast);
    const std::string a = ReadAll(_dir / "x1.log");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadAll(_dir / "x4.log")) << "the logs at x1 and x4 differ";
    EXPECT_EQ(slow.frames, fast.frames);
    EXPECT_EQ(slow.drawnFrames, slow.frames);
    // The battle ran four steps a frame (the menu before it one).
    EXPECT_LT(fast.drawnFrames, slow.drawnFrames * 2 / 5) << fast.drawnFrames << " of " << fast.frames;
}

// The battle's auto mode plays the pauses between waves with the greedy bot's choices.
TEST_F(RunnerTest, TheAutoModeChoosesWhatTheGreedyBotChooses) {
    auto run = [&](bool automatic, const char* name) {
        PlayConfig config;
        config.stages = {"sl_1"};
        config.seed = 6;
        config.stopAfterWaves = 3;
        config.autoMode = automatic;
        config.logFile = (_dir / name).string();
        return Play(config);
    };
    const PlayResult bot = run(false, "bot.log");
    const PlayResult automatic = run(true, "auto.log");
    ASSERT_EQ(bot.exitCode, 0) << SummaryLine(bot);
    ASSERT_EQ(automatic.exitCode, 0) << SummaryLine(automatic);
    const std::vector<std::string> botChoices = Choices(ReadAll(_dir / "bot.log"));
    const std::vector<std::string> autoChoices = Choices(ReadAll(_dir / "auto.log"));
    EXPECT_GT(std::count(botChoices.begin(), botChoices.end(), "next"), 2);
    EXPECT_EQ(botChoices, autoChoices);
    // Paced for the eye: the same choices take longer.
    EXPECT_GT(automatic.simSeconds, bot.simSeconds);
}

// The report counts what the log writes: after each wave its sums (the wave's and the battle's) are the
// sums of the log's hits, deaths, coins produced and skills fired up to that wave's end.
TEST_F(RunnerTest, TheReportsSumsAreTheLogs) {
    std::vector<RoleTally> waves, battles;
    auto grab = EventLog::Listen([&](std::string_view kind, std::initializer_list<EventLog::Field>) {
        if (kind != "wave") return;
        platform::GameObject* object = platform::GameObject::Find("Report");
        const ReportView* report = object ? object->GetComponent<ReportView>() : nullptr;
        ASSERT_NE(report, nullptr);
        waves.push_back(report->Wave().Total());
        battles.push_back(report->Battle().Total());
    });
    PlayConfig config;
    config.stages = {"sl_1"};
    config.seed = 2;
    config.stopAfterWaves = 5;  // a skill of the tables fires in the fifth wave
    config.logReport = true;
    config.logFile = (_dir / "report.log").string();
    const PlayResult result = Play(config);
    grab.reset();
    ASSERT_EQ(result.exitCode, 0) << SummaryLine(result);
    ASSERT_EQ(battles.size(), 5u);

    // The sums from the log's own lines.
    std::vector<RoleTally> logWaves, logBattles;
    RoleTally wave, battle;
    std::set<std::string> hitPlaces;
    std::istringstream in(ReadAll(_dir / "report.log"));
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        const std::string kind = e["k"];
        RoleTally add;
        if (kind == "hit") {
            add.dealt = add.taken = e["damage"].get<long>();
            if (e["to"] != "wall")
                hitPlaces.insert(e["to"].get<std::string>() + "@" + std::to_string(e["toX"].get<int>()) + "," +
                                 std::to_string(e["toY"].get<int>()));
        } else if (kind == "death") {
            add.kills = hitPlaces.erase(e["role"].get<std::string>() + "@" + std::to_string(e["x"].get<int>()) + "," +
                                        std::to_string(e["y"].get<int>())) > 0;
        } else if (kind == "produce") {
            add.coins = e["coins"].get<long>();
        } else if (kind == "skill") {
            add.skills = 1;
        } else if (kind == "state" && e["machine"] == "Game" && e["state"] == "Move") {
            wave = RoleTally{};
        } else if (kind == "wave") {
            logWaves.push_back(wave);
            logBattles.push_back(battle);
        }
        wave += add;
        battle += add;
    }
    ASSERT_EQ(logBattles.size(), battles.size());
    EXPECT_GT(logBattles.back().dealt, 0);
    EXPECT_GT(logBattles.back().coins, 0);
    EXPECT_GT(logBattles.back().kills, 0);
    EXPECT_GT(logBattles.back().skills, 0);
    for (size_t i = 0; i < battles.size(); ++i) {
        for (const auto& [report, log] : {std::pair{waves[i], logWaves[i]}, std::pair{battles[i], logBattles[i]}}) {
            EXPECT_EQ(report.dealt, log.dealt) << "wave " << i + 1;
            EXPECT_EQ(report.taken, log.taken) << "wave " << i + 1;
            EXPECT_EQ(report.coins, log.coins) << "wave " << i + 1;
            EXPECT_EQ(report.kills, log.kills) << "wave " << i + 1;
            EXPECT_EQ(report.skills, log.skills) << "wave " << i + 1;
        }
    }
}

// A chosen deck: the shop offers only its groups' roles, and the run's own cards do not count as earned.
TEST_F(RunnerTest, AChosenDeckIsWhatTheShopSells) {
    PlayConfig config;
    config.stages = {"sl_1"};
    config.seed = 5;
    config.deck = {"list_3", "list_5"};
    config.stopAfterWaves = 3;
    config.logFile = (_dir / "deck.log").string();
    const PlayResult result = Play(config);
    ASSERT_EQ(result.exitCode, 0) << SummaryLine(result);
    EXPECT_EQ(result.cardsEarned, 0);
    int bought = 0;
    for (const std::string& choice : Choices(ReadAll(_dir / "deck.log"))) {
        if (choice.rfind("buy ", 0) != 0) continue;
        ++bought;
        const std::string role = choice.substr(4);
        EXPECT_TRUE(role.rfind("r_3_", 0) == 0 || role.rfind("r_5_", 0) == 0) << role;
    }
    EXPECT_GT(bought, 0);
}

// A deck of ids that are not card groups, or of one group twice, is refused before anything is played.
TEST_F(RunnerTest, ADeckOfUnknownGroupsIsAUsageError) {
    struct Case {
        std::vector<std::string> deck;
        const char* said;
    };
    for (const Case& c : {Case{{"list_1", "list_99"}, "no card group list_99"},
                          Case{{"list_2", "list_2"}, "list_2 is given twice"}}) {
        for (const char* command : {"play", "balance"}) {
            app::Options options;
            options.deck = c.deck;
            options.stages = "sl_1";
            options.seeds = "1";
            options.jobs = 1;
            std::ostringstream out;
            const int code = std::string(command) == "play" ? RunPlayCommand(options, out) : RunBalanceCommand(options, out);
            EXPECT_EQ(code, 2) << command << ": " << out.str();
            EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
        }
    }
}

}  // namespace
}  // namespace game::play
