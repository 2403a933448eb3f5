// The bots' choices among the actions a player has at the pause, and the balance report's helpers.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/play/Balance.h"
#include "app/play/BalanceChart.h"
#include "app/play/Bot.h"

namespace game::play {
namespace {

using Kind = Action::Kind;

// Checks the bots' choices on hand-made pauses, then the number helpers and the SVG chart of the
// balance report. Choose gets a Situation and a list of actions and returns an index into that
// list, so a test looks the choice up in its own list. Make and Board fill in only the fields
// these choices need. The greedy bot is checked against a table of expected picks, the random one
// by its seed and its spread. The chart is first parsed by WellFormed and then searched for the
// texts it should show.
Action Make(Kind kind, int price = 0, int rare = 0, std::string id = "", bool own = false) {
    Action a;
    a.kind = kind;
    a.price = price;
    a.rare = rare;
    a.id = std::move(id);
    a.ownCard = own;
    return a;
}

// The waves are fixed at 12 and a level raises produce from 3 to 4, one coin more. From wave 1
// about 11 waves remain, enough to repay a price of 10; from wave 11 a price of 20 cannot come
// back.
Situation Board(int coin, int cards, int slots, int wave = 1, int level = 1) {
    Situation s;
    s.coin = coin;
    s.cards = cards;
    s.slots = slots;
    s.wave = wave;
    s.maxWaves = 12;
    s.level = level;
    s.produce = 3;
    s.nextProduce = 4;
    return s;
}

// The name appears only in failure messages, while expected must match the Describe() text
// exactly.
struct GreedyCase {
    const char* name;
    Situation now;
    std::vector<Action> actions;
    std::string expected;  // Describe() of the choice
};

class GreedyChoice : public ::testing::TestWithParam<GreedyCase> {};

TEST_P(GreedyChoice, PicksWhatASensiblePlayerWould) {
    const GreedyCase& c = GetParam();
    GreedyBot bot(1);
    const size_t pick = bot.Choose(c.now, c.actions);
    // Stops the test before an index past the end could be used on the list.
    ASSERT_LT(pick, c.actions.size());
    EXPECT_EQ(c.actions[pick].Describe(), c.expected) << c.name;
}

// Most lists start with Next, so a bot that just took the first action would fail. Of the two
// artifacts rated 4 the one listed first wins. On the full board at wave 5 the level costs 20 and
// the 7 waves left bring back about 7, so the full board alone decides that case. A refresh at 5
// is taken with 9 coins, leaving 4, but not with 6, leaving 1. Tests are named by index because
// gtest names cannot hold the spaces in the case names.
INSTANTIATE_TEST_SUITE_P(
    Pause, GreedyChoice,
    ::testing::Values(
        GreedyCase{"the best-rated artifact first",
                   Board(50, 3, 6),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 1, "r1"), Make(Kind::TakeArtifact, 0, 2, "ab_2"),
                    Make(Kind::TakeArtifact, 0, 4, "ab_4"), Make(Kind::TakeArtifact, 0, 4, "ab_4b")},
                   "artifact ab_4"},
        GreedyCase{"the continue over giving up",
                   Board(0, 3, 6),
                   {Make(Kind::GiveUp), Make(Kind::Continue)},
                   "continue"},
        GreedyCase{"a full board is raised before anything is bought",
                   Board(30, 6, 6, 5),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 3, "r3"), Make(Kind::LevelUp, 20)},
                   "level-up"},
        GreedyCase{"a level that pays for itself over the waves left",
                   Board(10, 3, 6, 1),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 1, "r1"), Make(Kind::LevelUp, 10)},
                   "level-up"},
        GreedyCase{"a level that does not pay off late in the stage is left",
                   Board(20, 3, 6, 11),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 1, "r1"), Make(Kind::LevelUp, 20)},
                   "buy r1"},
        GreedyCase{"higher rarity first",
                   Board(20, 3, 6, 11),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 1, "r1", true), Make(Kind::Buy, 5, 2, "r2")},
                   "buy r2"},
        GreedyCase{"a role the deck has, at equal rarity",
                   Board(20, 3, 6, 11),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 2, "new"), Make(Kind::Buy, 3, 2, "own", true)},
                   "buy own"},
        GreedyCase{"nothing affordable: a refresh that leaves coins",
                   Board(9, 3, 6, 11),
                   {Make(Kind::Next), Make(Kind::Refresh, 5)},
                   "refresh"},
        GreedyCase{"nothing affordable and too poor to refresh",
                   Board(6, 3, 6, 11),
                   {Make(Kind::Next), Make(Kind::Refresh, 5)},
                   "next"},
        GreedyCase{"a full board at the top level fights",
                   Board(90, 35, 35, 11, 5),
                   {Make(Kind::Next), Make(Kind::Buy, 3, 5, "r5"), Make(Kind::Refresh, 5)},
                   "next"}),
    [](const ::testing::TestParamInfo<GreedyCase>& info) { return std::to_string(info.index); });

TEST(GreedyBot, StopsRefreshingAfterTwoRefreshesInAPause) {
    GreedyBot bot(1);
    Situation now = Board(50, 3, 6, 11);
    // With 50 coins the refresh at 5 is easily affordable, so only this count can turn the choice
    // to Next.
    now.refreshesThisPause = 2;
    const std::vector<Action> actions = {Make(Kind::Next), Make(Kind::Refresh, 5)};
    EXPECT_EQ(actions[bot.Choose(now, actions)].kind, Kind::Next);
}

TEST(RandomBot, TheSameSeedMakesTheSameChoicesAndAnotherSeedOthers) {
    const std::vector<Action> actions = {Make(Kind::Next), Make(Kind::Buy, 1, 1, "a"), Make(Kind::Buy, 1, 1, "b"),
                                         Make(Kind::Refresh, 5), Make(Kind::LevelUp, 10)};
    // Each call builds a new bot, so equal sequences depend on the seed alone and not on draws
    // made earlier.
    auto sequence = [&](uint64_t seed) {
        RandomBot bot(seed);
        std::vector<size_t> picks;
        for (int i = 0; i < 64; ++i) picks.push_back(bot.Choose(Situation{}, actions));
        return picks;
    };
    EXPECT_EQ(sequence(7), sequence(7));
    EXPECT_NE(sequence(7), sequence(8));
    // Uniform among the legal actions: every one comes up.
    const auto picks = sequence(7);
    // With 5 actions and 64 uniform draws, missing one has a chance of about 3 in a million, and
    // the fixed seed makes the result repeatable.
    EXPECT_EQ(std::set<size_t>(picks.begin(), picks.end()).size(), actions.size());
}

TEST(RandomBot, EndsALongPauseWithNext) {
    RandomBot bot(3);
    Situation now;
    now.actionsThisPause = 20;
    // The other actions cost nothing and Next stands last, so neither price nor position explains
    // the choice. Ten uniform picks would all hit Next only once in 3^10 = 59049 tries.
    const std::vector<Action> actions = {Make(Kind::Refresh, 0), Make(Kind::Buy, 0, 1, "a"), Make(Kind::Next)};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(actions[bot.Choose(now, actions)].kind, Kind::Next);
}

TEST(BotRandom, BelowStaysInRange) {
    BotRandom random(1);
    for (int n : {1, 2, 3, 7, 1000})
        for (int i = 0; i < 200; ++i) {
            const int v = random.Below(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    // No value lies in a range of zero or negative size, so the result is defined as 0.
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(-3), 0);
}

TEST(MakeBot, KnowsTheTwoBotsByName) {
    for (const std::string& name : BotNames()) {
        auto bot = MakeBot(name, 1);
        ASSERT_NE(bot, nullptr) << name;
        EXPECT_EQ(bot->Name(), name);
    }
    // An unknown name gives a null pointer, which callers must check before using the bot.
    EXPECT_EQ(MakeBot("clever", 1), nullptr);
}

TEST(Balance, MedianOfOddEvenAndEmptyLists) {
    EXPECT_EQ(Median({}), 0);
    EXPECT_EQ(Median({3}), 3);
    EXPECT_EQ(Median({5, 1, 3}), 3);
    // The input is unsorted: in order it is 1, 2, 3, 4, and the two middle values give (2 + 3) / 2
    // = 2.5.
    EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
}

TEST(Balance, SeedRanges) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    for (const Case& c : {Case{"1..50", true, 1, 50}, Case{"7", true, 7, 7}, Case{"3..3", true, 3, 3},
                          Case{"5..2", false, 0, 0}, Case{"1-5", false, 0, 0}, Case{"", false, 0, 0},
                          Case{"..4", false, 0, 0}, Case{"-1..4", false, 0, 0}}) {
        int first = 0, last = 0;
        EXPECT_EQ(ParseSeeds(c.text, first, last), c.ok) << c.text;
        // The two outputs are compared only on success; after a refusal their values are not part
        // of what is tested.
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        }
    }
}

// Whether `xml` is one element with every tag closed in order, quoted attributes and only the five
// entities; the names of the elements opened go to `elements`.
bool WellFormed(const std::string& xml, std::multiset<std::string>& elements, std::string& why) {
    // Works as a stack: a closing tag must match the name on top, which is what catches crossed
    // tags.
    std::vector<std::string> open;
    // Skips an XML declaration if one ends near the start; otherwise the scan begins at 0.
    size_t at = xml.rfind("?>", 200);
    at = at == std::string::npos ? 0 : at + 2;
    int roots = 0;
    // Group 1 is the slash of a closing tag, 2 the name, 3 the attributes and 4 the slash of a
    // self-closing tag.
    static const std::regex tag(R"(<(/?)([a-zA-Z][\w-]*)((?:\s+[\w:-]+="[^"<]*")*)\s*(/?)>)");
    static const std::regex entity(R"(&(amp|lt|gt|quot|apos);)");
    while (at < xml.size()) {
        const size_t lt = xml.find('<', at);
        const std::string text = xml.substr(at, lt == std::string::npos ? std::string::npos : lt - at);
        // The longest entities, such as &quot;, have 6 characters, so a slice of 7 is enough.
        // match_continuous ties the match to the & itself, not to a later one.
        for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1))
            if (!std::regex_search(text.substr(amp, 7), entity, std::regex_constants::match_continuous))
                return why = "a bare & in " + text, false;
        if (lt == std::string::npos) break;
        std::smatch m;
        // m keeps iterators into rest, so rest must be a named string that outlives it. A tag
        // longer than the 2000 characters taken here would be reported as broken.
        const std::string rest = xml.substr(lt, std::min<size_t>(xml.size() - lt, 2000));
        if (!std::regex_search(rest, m, tag, std::regex_constants::match_continuous))
            return why = "a broken tag at " + rest.substr(0, 60), false;
        const std::string name = m[2];
        if (m[1] == "/") {
            // The comma expression stores the reason in why and then returns false.
            if (open.empty() || open.back() != name) return why = "</" + name + "> closes nothing open", false;
            open.pop_back();
        } else {
            // An element opened while the stack is empty is a root, and a second one is refused.
            if (open.empty() && ++roots > 1) return why = "more than one root", false;
            elements.insert(name);
            if (m[4] != "/") open.push_back(name);
        }
        at = lt + static_cast<size_t>(m.length(0));
    }
    if (!open.empty()) return why = "<" + open.back() + "> is never closed", false;
    return roots == 1 || (why = "no root", false);
}

TEST(BalanceChart, IsWellFormedSvgWithTheStagesNumbersAndLegend) {
    auto row = [](const char* stage, double winRate, double wave) {
        BalanceRow r;
        r.stage = stage;
        r.runs = 50;
        r.winRate = winRate;
        r.medianWave = wave;
        return r;
    };
    // The second series has no sl_2, so the chart must cope with stages missing from a series, and
    // its label holds characters that need escaping.
    const std::vector<ChartSeries> series = {
        {"greedy, deck list_1,list_2", {row("sl_1", 0.84, 12), row("sl_2", 0.5, 17.5), row("sl_3", 0.22, 19)}},
        {"random <&> \"odd\"", {row("sl_1", 0.3, 9.5), row("sl_3", 0, 4)}},
    };
    const std::string svg = BalanceSvg(series);
    std::multiset<std::string> elements;
    std::string why;
    ASSERT_TRUE(WellFormed(svg, elements, why)) << why << "\n" << svg;
    EXPECT_EQ(svg.find("<svg"), svg.find('<', svg.find("?>")));
    EXPECT_EQ(elements.count("polyline"), 4u);  // two panels, two series
    EXPECT_EQ(elements.count("circle"), 10u);   // three and two points in each panel
    for (const char* shown : {">84%<", ">50%<", ">22%<", ">30%<", ">0%<", ">100%<", ">12.0<", ">17.5<", ">9.5<",
                              ">sl_1<", ">sl_2<", ">sl_3<", ">Win rate<", ">Median wave reached<",
                              ">greedy, deck list_1,list_2<", ">random &lt;&amp;&gt; &quot;odd&quot;<"})
        EXPECT_NE(svg.find(shown), std::string::npos) << shown;
    // The wave axis reaches the next multiple of five above the longest median.
    EXPECT_NE(svg.find(">20.0<"), std::string::npos);
    // The longest median is 19, so the axis ends at 20 and must not go on to 25.
    EXPECT_EQ(svg.find(">25.0<"), std::string::npos);
}

TEST(BalanceChart, AnEmptyRunIsStillAPicture) {
    std::multiset<std::string> elements;
    std::string why;
    EXPECT_TRUE(WellFormed(BalanceSvg({}), elements, why)) << why;
    // A series without rows is a different case from no series at all.
    EXPECT_TRUE(WellFormed(BalanceSvg({{"greedy", {}}}), elements, why)) << why;
    BalanceConfig config;
    config.bot = "random";
    config.deck = {"list_4", "list_6"};
    EXPECT_EQ(SeriesLabel(config), "random, deck list_4,list_6");
}

}  // namespace
}  // namespace game::play
