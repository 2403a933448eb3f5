// Colour mark-up in texts.
#include <gmock/gmock.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/view/RichText.h"
#include "platform/view/Translation.h"

using platform::Color;
using platform::RichText;
using platform::TextRun;

namespace {

// The runs and their flags are parallel lists and must have the same length, since the test
// indexes both by run.
struct ParseCase {
    const char* text;
    std::vector<std::string> runs;  // text of each run
    std::vector<int> colored;       // 1 when the run has its own colour
};

// Tags for bold and italics vanish and do not split a run. A colour that cannot be read stays as
// text, but its closing tag is still dropped, as is a stray one; a colour left open lasts to the
// end.
TEST(RichText, SplitsRunsAtColourTagsAndKeepsUnknownTagsAsText) {
    const ParseCase cases[] = {
        {"plain", {"plain"}, {0}},
        {"<color=red>-5</color>", {"-5"}, {1}},
        {"<color=#FFFF00>名字</color>:说明\n", {"名字", ":说明\n"}, {1, 0}},
        {"<color=#CCCCCC>锁</color>(未解锁)", {"锁", "(未解锁)"}, {1, 0}},
        {"a <b>b</b> <i>c</i>", {"a b c"}, {0}},
        {"<unknown>x", {"<unknown>x"}, {0}},
        {"<color=nosuch>x</color>", {"<color=nosuch>x"}, {0}},
        {"1 < 2 > 0", {"1 < 2 > 0"}, {0}},
        {"</color>stray", {"stray"}, {0}},
        {"<color=red>open", {"open"}, {1}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<TextRun> runs = RichText::Parse(c.text);
        // Stops the test on a different count, as the loop below would otherwise index past the
        // expected runs.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i]) << c.text;
            EXPECT_EQ(runs[i].colored, c.colored[i] != 0) << c.text;
        }
    }
}

// Names are read regardless of case, three digits are doubled (0f0 becomes 00FF00), an
// eighth-digit form ends with alpha (80 is 128), and quotes around the value are allowed.
TEST(RichText, ReadsColourNamesAndHexForms) {
    const std::pair<const char*, Color> cases[] = {
        {"red", Color::Rgb(0xFF0000)},         {"Yellow", Color::Rgb(0xFFFF00)}, {"#00FF00", Color::Rgb(0x00FF00)},
        {"#0f0", Color::Rgb(0x00FF00)},        {"#FF000080", {255, 0, 0, 128}}, {"\"#CCCCCC\"", Color::Rgb(0xCCCCCC)},
    };
    for (const auto& [text, want] : cases) {
        Color got;
        ASSERT_TRUE(RichText::ParseColor(text, got)) << text;
        EXPECT_EQ(got, want) << text;
    }
    Color ignored;
    EXPECT_FALSE(RichText::ParseColor("#12345", ignored));
    EXPECT_FALSE(RichText::ParseColor("#GG0000", ignored));
    // It starts with a known name, but the whole word has to match.
    EXPECT_FALSE(RichText::ParseColor("reddish", ignored));
}

TEST(RichText, StripRemovesOnlyMarkup) {
    // The unknown tag stays, just as it does in Parse.
    EXPECT_EQ(RichText::Strip("<color=red>-5</color> hp <x>"), "-5 hp <x>");
}

TEST(RichText, SeveralColoursAreLaidOutLineByLineAndWrapped) {
    platform::HeadlessBackend backend;
    platform::TextLayout layout;
    platform::TextStyle style;
    style.fontSize = 20;
    style.wrap = true;
    style.hAlign = platform::HAlign::Left;
    style.vAlign = platform::VAlign::Top;
    // "ab" (22) ":cd" (33) then "efgh" (44) must wrap at 80.
    const std::string text = "<color=red>ab</color>:cd efgh\n<color=blue>x</color>";
    // The second word would bring the first line to 22 + 33 + 11 + 44 = 110, over the 80 allowed.
    // The widest line is then 55, without the space at the break, and three lines of 24 make 72.
    const platform::Vec2 size = layout.Measure(backend, text, style, 80);
    EXPECT_NEAR(size.x, 55, 1e-3f);
    EXPECT_NEAR(size.y, 72, 1e-3f);
    platform::DrawList list;
    layout.Emit(backend, list, text, style, {100, 200, 80, 100}, Color::White());
    std::vector<std::string> pieces;
    for (const auto& cmd : list.commands) {
        // Only text commands are expected here; std::get throws on any other kind.
        const auto& t = std::get<platform::DrawText>(cmd);
        pieces.push_back(t.text + "@" + std::to_string(int(t.box.x)) + "," + std::to_string(int(t.box.y)));
    }
    // Runs that share a line are drawn separately, the second starting where the first ends, at
    // 100 + 22 = 122. Each new line goes back to x = 100 and 24 further down.
    EXPECT_THAT(pieces, ::testing::ElementsAre("ab@100,200", ":cd@122,200", "efgh@100,224", "x@100,248"));
}

}  // namespace

// ---- the shown language --------------------------------------------------------------------------------------

struct ShownCase {
    const char* written;
    const char* shown;
};

// Phrases are replaced when they make up a whole text, a coloured run or a line, and passages also
// inside a longer text. A phrase followed by a digit is still replaced, with the space coming from
// "Deck " itself, but one followed by another Chinese character is left alone.
TEST(Translation, ShowsPhrasesWholeByRunAndByLineAndPassagesInsideLongerTexts) {
    platform::Translation::SetPhrases({{"商店", "Shop"}, {"暴击", "Critical"}, {"技能", "Skills"}, {"卡组", "Deck "}},
                                      {{"伤害翻倍。", "double damage."}});
    const ShownCase cases[] = {
        {"商店", "Shop"},
        {"<color=#FFFF00>暴击</color>:伤害翻倍。", "<color=#FFFF00>Critical</color>:double damage."},
        {"技能\n商店", "Skills\nShop"},
        {"没有这句", "没有这句"},
        {"12/25", "12/25"},
        {"卡组2", "Deck 2"},
        {"卡组二", "卡组二"},
        {"", ""},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(platform::Translation::Shown(c.written), c.shown) << c.written;
    // The phrases are shared by the whole process, so they are emptied here to keep them out of
    // other tests. Texts are then shown as written.
    platform::Translation::SetPhrases({});
    EXPECT_FALSE(platform::Translation::Active());
    EXPECT_EQ(platform::Translation::Shown("商店"), "商店");
}
