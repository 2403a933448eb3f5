/*
 * Turns balance rows into the text of one SVG picture. BalanceSvg sizes the canvas, writes the
 * title and legend, then lets DrawPanel append two panels to the same stream, each described by a
 * Panel whose callbacks pick a number from a row and format it. The first series fixes which
 * stages are shown and where; rows of the other series are matched to it by stage id. Y grows
 * downwards, so a higher value gets a smaller y.
 */
#include "app/play/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "frame/Utils.h"

namespace game::play {

namespace balance_chart_detail {

constexpr double Left = 80;         // room for the value axis' labels
constexpr double Right = 30;
constexpr double Top = 70;          // room for the title and the legend
constexpr double PanelHeight = 220;
constexpr double PanelGap = 80;     // room for the stage ids under the upper panel
constexpr double Bottom = 70;
constexpr double StageStep = 70;    // width of one stage
constexpr int Ticks = 5;
constexpr const char* Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf", "#8c564b"};

// Replaces character by character into a new string, so the ampersand of an inserted entity is not
// escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Num(double value) { return Utils::Fixed(value, 1); }

// One panel: a value axis from 0 to `top`, its grid, the stage ids under it and each series' line.
struct Panel {
    std::string title;
    double y = 0;    // top of the panel
    double top = 1;  // the value at the panel's top
    // Must return the same unit as `top`: the win-rate panel has a `top` of 100 and so multiplies
    // the 0 to 1 rate by 100.
    std::function<double(const BalanceRow&)> value;
    std::function<std::string(double)> label;  // a value as written beside a point and on the axis
};

// Needs at least one series, because front() is read at once; BalanceSvg calls it just when the
// first series has rows.
void DrawPanel(std::ostringstream& out, const Panel& panel, const std::vector<ChartSeries>& series, double width) {
    const std::vector<BalanceRow>& stages = series.front().rows;
    const double plotRight = width - Right;
    // The clamp pins values beyond the axis to the panel's edge. With y = 100 and top = 100, a
    // value of 50 gives 100 + 220 * 0.5 = 210.
    auto yOf = [&](double v) { return panel.y + PanelHeight * (1 - std::clamp(v / panel.top, 0.0, 1.0)); };
    // Centre of the stage's slot: 115 for stage 0, 185 for stage 1.
    auto xOf = [&](size_t stage) { return Left + StageStep * (static_cast<double>(stage) + 0.5); };

    out << "<g class=\"panel\">\n";
    out << "<text x=\"" << Num(Left) << "\" y=\"" << Num(panel.y - 24) << "\" font-size=\"14\" font-weight=\"bold\">"
        << Escaped(panel.title) << "</text>\n";
    // The bound is inclusive, so 5 steps give 6 grid lines: 0 to 100 in steps of 20 for the win
    // rate.
    for (int t = 0; t <= Ticks; ++t) {
        const double v = panel.top * t / Ticks;
        out << "<line x1=\"" << Num(Left) << "\" y1=\"" << Num(yOf(v)) << "\" x2=\"" << Num(plotRight) << "\" y2=\""
            << Num(yOf(v)) << "\" stroke=\"#ddd\"/>\n";
        out << "<text x=\"" << Num(Left - 8) << "\" y=\"" << Num(yOf(v) + 4)
            << "\" font-size=\"11\" text-anchor=\"end\">" << Escaped(panel.label(v)) << "</text>\n";
    }
    out << "<line x1=\"" << Num(Left) << "\" y1=\"" << Num(panel.y) << "\" x2=\"" << Num(Left) << "\" y2=\""
        << Num(panel.y + PanelHeight) << "\" stroke=\"#000\"/>\n";
    out << "<line x1=\"" << Num(Left) << "\" y1=\"" << Num(panel.y + PanelHeight) << "\" x2=\"" << Num(plotRight)
        << "\" y2=\"" << Num(panel.y + PanelHeight) << "\" stroke=\"#000\"/>\n";
    for (size_t s = 0; s < stages.size(); ++s)
        out << "<text x=\"" << Num(xOf(s)) << "\" y=\"" << Num(panel.y + PanelHeight + 18)
            << "\" font-size=\"11\" text-anchor=\"middle\">" << Escaped(stages[s].stage) << "</text>\n";

    for (size_t i = 0; i < series.size(); ++i) {
        // Colours repeat from the eighth series on; the legend uses the same index, so both agree.
        const char* colour = Colours[i % std::size(Colours)];
        // Marks are gathered apart and written after the polyline, since SVG paints later elements
        // on top.
        std::ostringstream points, marks;
        for (size_t s = 0; s < stages.size(); ++s) {
            const auto row = std::find_if(series[i].rows.begin(), series[i].rows.end(),
                                          [&](const BalanceRow& r) { return r.stage == stages[s].stage; });
            // The line then joins the neighbouring points straight across the gap.
            if (row == series[i].rows.end()) continue;
            const double v = panel.value(*row);
            points << Num(xOf(s)) << "," << Num(yOf(v)) << " ";
            marks << "<circle cx=\"" << Num(xOf(s)) << "\" cy=\"" << Num(yOf(v)) << "\" r=\"3.5\" fill=\"" << colour
                  << "\"/>\n<text x=\"" << Num(xOf(s)) << "\" y=\"" << Num(yOf(v) - 8)
                  << "\" font-size=\"10\" text-anchor=\"middle\" fill=\"" << colour << "\">" << Escaped(panel.label(v))
                  << "</text>\n";
        }
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"" << points.str()
            << "\"/>\n"
            << marks.str();
    }
    out << "</g>\n";
}

}  // namespace balance_chart_detail

std::string SeriesLabel(const BalanceConfig& config) { return config.bot + ", " + DeckName(config.deck); }

std::string BalanceSvg(const std::vector<ChartSeries>& series) {
    using namespace balance_chart_detail;
    const size_t stages = series.empty() ? 0 : series.front().rows.size();
    // The minimum of 640 holds up to 7 stages; 8 need 80 + 30 + 560 = 670.
    const double width = std::max(640.0, Left + Right + StageStep * static_cast<double>(stages));
    const double height = Top + 2 * PanelHeight + PanelGap + Bottom;

    double mostWaves = 0;
    for (const ChartSeries& s : series)
        for (const BalanceRow& r : s.rows) mostWaves = std::max(mostWaves, r.medianWave);
    const double waveTop = std::max(5.0, 5 * std::ceil(mostWaves / 5));

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\"" << Num(height)
        << "\" viewBox=\"0 0 " << Num(width) << " " << Num(height) << "\" font-family=\"sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
        << "<text x=\"" << Num(Left) << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Balance by stage</text>\n";
    for (size_t i = 0; i < series.size(); ++i) {
        // Two entries per row: the fourth series (i = 3) sits at x = 330, y = 54.
        const double x = Left + 250 * static_cast<double>(i % 2);
        const double y = 40 + 14 * static_cast<double>(i / 2);
        out << "<g class=\"legend\"><rect x=\"" << Num(x) << "\" y=\"" << Num(y - 9) << "\" width=\"12\" height=\"10\" fill=\""
            << Colours[i % std::size(Colours)] << "\"/><text x=\"" << Num(x + 18) << "\" y=\"" << Num(y)
            << "\" font-size=\"12\">" << Escaped(series[i].label) << "</text></g>\n";
    }
    if (stages > 0) {
        DrawPanel(out,
                  {"Win rate", Top + 30, 100, [](const BalanceRow& r) { return 100 * r.winRate; },
                   [](double v) { return Utils::Fixed(v, 0) + "%"; }},
                  series, width);
        DrawPanel(out,
                  {"Median wave reached", Top + 30 + PanelHeight + PanelGap, waveTop,
                   [](const BalanceRow& r) { return r.medianWave; }, [](double v) { return Utils::Fixed(v, 1); }},
                  series, width);
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace game::play
