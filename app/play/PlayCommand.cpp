/*
 * Turns parsed command-line options into the settings of a single run or of a balance report,
 * starts it, prints the outcome and gives back the process exit code. Both commands first check
 * the stages, then the deck, against the game's tables, which are loaded on demand into the shared
 * DataMgr catalog. A bad stage ends the command with 1 and a bad deck with 2, before anything is
 * played. The error text goes to the same stream as the results.
 */
#include "app/play/PlayCommand.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "app/Options.h"
#include "app/play/Balance.h"
#include "app/play/BalanceChart.h"
#include "app/play/Runner.h"
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "platform/Log.h"

namespace game::play {

// Empty when the tables hold no stage even after loading; the second check keeps front() off an
// empty catalog.
std::vector<std::string> AdventureStages() {
    if (data::DataMgr::sceneLevels.empty()) data::JsonDataMgr::LoadResources();
    std::vector<std::string> out;
    if (data::DataMgr::sceneLevels.empty()) return out;
    std::set<std::string> seen;
    // The set of seen ids ends the walk if the chain loops: A to B to A gives A, B. A stage no
    // link leads to is left out.
    for (auto level = data::DataMgr::sceneLevels.front(); level && seen.insert(level->id).second;
         level = data::DataMgr::GetSceneLevelData(level->string_next))
        out.push_back(level->id);
    return out;
}

namespace {

// "all" or ids separated by commas; unknown ids are an error.
bool StagesOf(const std::string& text, std::vector<std::string>& out, std::string& error) {
    if (text == "all") {
        out = AdventureStages();
        // The comma expression sets the error and yields false, so the text is written only when
        // the list is empty.
        return !out.empty() || (error = "no stages in the tables", false);
    }
    std::stringstream parts(text);
    for (std::string id; std::getline(parts, id, ',');) {
        if (id.empty()) continue;
        if (data::DataMgr::sceneLevels.empty()) data::JsonDataMgr::LoadResources();
        if (!data::DataMgr::GetSceneLevelData(id)) {
            error = "no stage " + id;
            return false;
        }
        out.push_back(id);
    }
    return !out.empty() || (error = "no stage given", false);
}

// Every id a card group of the tables, none twice; the error otherwise.
bool DeckOf(const std::vector<std::string>& deck, std::string& error) {
    if (data::DataMgr::cardGroup.empty()) data::JsonDataMgr::LoadResources();
    std::set<std::string> seen;
    for (const std::string& id : deck) {
        if (!data::DataMgr::GetCardGroupData(id)) {
            error = "--deck: no card group " + id + " (the groups are the ids of ListData)";
            return false;
        }
        if (!seen.insert(id).second) {
            error = "--deck: the card group " + id + " is given twice";
            return false;
        }
    }
    return true;
}

}  // namespace

int RunPlayCommand(const app::Options& options, std::ostream& out) {
    // The game's diagnostic lines stay in its log; only warnings and errors reach the terminal.
    platform::Log::SetEchoLevel(platform::LogLevel::Warning);
    PlayConfig config;
    std::string error;
    // StagesOf appends a list, so stages already in the config would be played ahead of those
    // asked for.
    config.stages.clear();
    if (!StagesOf(options.all ? "all" : options.stage, config.stages, error)) {
        out << "wallkeeper play: " << error << "\n";
        return 1;
    }
    if (!DeckOf(options.deck, error)) {
        out << "wallkeeper play: " << error << "\n";
        return 2;
    }
    config.deck = options.deck;
    // With the whole adventure the runner reaches each stage by the menu's arrows, so a locked one
    // is an error; a named stage is set and unlocked in the profile instead.
    config.throughMenu = options.all;
    config.arenaBattles = options.arena;
    // Seed 0 counts as not given and becomes 1.
    config.seed = options.seed != 0 ? options.seed : 1;
    config.bot = options.bot;
    config.headless = options.headless;
    config.speed = options.speed;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.logFile = options.logFile;
    config.logReport = options.logReport;
    config.autoMode = options.autoMode;
    config.dataDir = options.dataDir;
    config.waveSeconds = options.waveSeconds;
    // With 0 or less the runner never stops early.
    config.stopAfterWaves = options.stopAfter;
    // A null stream silences the wave lines, so the JSON summary stands alone on `out`.
    config.lines = options.json ? nullptr : &out;
    const PlayResult result = Play(config);
    out << (options.json ? SummaryJson(result) : SummaryLine(result)) << "\n";
    return result.exitCode;
}

int RunBalanceCommand(const app::Options& options, std::ostream& out) {
    platform::Log::SetEchoLevel(platform::LogLevel::Warning);
    BalanceConfig config;
    std::string error;
    if (!StagesOf(options.stages, config.stages, error)) {
        out << "wallkeeper balance: " << error << "\n";
        return 1;
    }
    if (!ParseSeeds(options.seeds, config.firstSeed, config.lastSeed)) {
        out << "wallkeeper balance: --seeds wants A..B (A <= B) or one seed, not " << options.seeds << "\n";
        return 1;
    }
    if (!DeckOf(options.deck, error)) {
        out << "wallkeeper balance: " << error << "\n";
        return 2;
    }
    config.deck = options.deck;
    config.bot = options.bot;
    config.waveSeconds = options.waveSeconds;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is kept.
    config.jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // One line per finished run on stderr, so a long report shows it is alive.
    const std::vector<BalanceRow> rows = RunBalance(config, &std::cerr);
    // The report is printed before the chart is written, so a chart failure does not lose it.
    out << (options.json ? BalanceJson(rows, config) + "\n" : BalanceTable(rows, config));
    if (!options.plot.empty()) {
        std::ofstream chart(options.plot, std::ios::binary | std::ios::trunc);
        chart << BalanceSvg({{SeriesLabel(config), rows}});
        // A failed open also shows up here, since the stream stays in its failed state through the
        // write.
        if (!chart.flush()) {
            out << "wallkeeper balance: cannot write the chart " << options.plot << "\n";
            return 1;
        }
    }
    // Only the rows' error counts decide the exit code; unlike the play command, there is no
    // separate code for losses.
    const bool errors = std::any_of(rows.begin(), rows.end(), [](const BalanceRow& r) { return r.errors > 0; });
    return errors ? 1 : 0;
}

}  // namespace game::play
