#pragma once
// The balance report: many seeded runs of a bot per stage, headless, summed
// up as the win rate, the median wave reached and the median run time.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/play/Runner.h"

namespace game::play {

struct BalanceRow {
    std::string stage;
    int runs = 0;
    int wins = 0;
    int errors = 0;
    double winRate = 0;           // wins / runs
    double medianWave = 0;        // the wave reached
    double medianSimSeconds = 0;  // simulated seconds of a run
    double medianWallSeconds = 0; // real seconds of a run
};

struct BalanceConfig {
    std::vector<std::string> stages;
    int firstSeed = 1;
    int lastSeed = 50;
    std::string bot = "greedy";
    float waveSeconds = 600;
    std::vector<std::string> deck;  // the runs' deck of card groups (empty: a new profile's)
    // Runs at once, each in its own process (1: one after the other in this process).
    int jobs = 1;
};

// The median of a list (the mean of the two middle values for an even count; 0 when empty).
double Median(std::vector<double> values);
// "A..B" or "N" into a seed range; false for anything else or B < A.
bool ParseSeeds(const std::string& text, int& first, int& last);

// "deck list_1,list_2", or "the new profile's deck" when none was chosen.
std::string DeckName(const std::vector<std::string>& deck);

// One row per stage, in order; `progress` (may be null) gets one line per finished run.
std::vector<BalanceRow> RunBalance(const BalanceConfig& config, std::ostream* progress);
// The rows as a Markdown table, and as JSON.
std::string BalanceTable(const std::vector<BalanceRow>& rows, const BalanceConfig& config);
std::string BalanceJson(const std::vector<BalanceRow>& rows, const BalanceConfig& config);

}  // namespace game::play
