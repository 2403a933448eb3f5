#pragma once
// The balance table drawn as a chart: an SVG picture with two panels over the stages, the win rate (0 to
// 100 %) and the median wave reached, one line of points per series (a bot with its deck), the stage ids
// under the axis, the values beside the points and a legend naming the series.
#include <string>
#include <vector>

#include "app/play/Balance.h"

namespace game::play {

struct ChartSeries {
    std::string label;             // "greedy, deck list_1,list_2"
    std::vector<BalanceRow> rows;  // one per stage, in the order of the first series
};

// The chart as a standalone SVG document. Stages are the first series' rows; a series lacking a stage
// leaves that point out.
std::string BalanceSvg(const std::vector<ChartSeries>& series);

// The label of the series a balance run draws: its bot and its deck.
std::string SeriesLabel(const BalanceConfig& config);

}  // namespace game::play
