// Recording the board of a wave, and the JSON form of shipped snapshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/profile/ProfileFixture.h"

namespace game::data::test {
namespace {

// Three cards: one on the player's board, one on neutral land, one in the hand.
struct Board {
    int knight = 0, farmer = 0, archer = 0, other = 0;  // stand-ins for the battle's role records
    // The board holds the addresses of this object's members, so the Board must outlive what Make
    // returns. The addresses identify the cards; the integers behind them stay 0.
    PvpBoard Make(int wave, int mapLevel) const {
        PvpBoard b;
        b.wave = wave;
        b.mapLevel = mapLevel;
        b.treasures = {"宝物_2", "宝物_1"};
        // The numbers after each name are attack and health. The knight is found again among the
        // blues and the farmer among the neutrals by address, while the archer is in neither list.
        b.cards = {{&knight, "骑士", 3, 4}, {&archer, "弓手", 0, 0}, {&farmer, "农夫", -1, 2}};
        b.blues = {{&other, {9, 9}}, {&knight, {2, 5}}};  // the first carries no card of the list
        b.neutrals = {{&farmer, {4, 1}}};
        return b;
    }
};

// The level lookup handed to Add. It knows no archer, and a card without a known level is recorded
// with level 0.
std::optional<int> Levels(const std::string& id) {
    if (id == "骑士") return 3;
    if (id == "农夫") return 1;
    return std::nullopt;
}

// Roles follow the order of the card list, not the order of the places. The knight's address is
// found at 2, 5 among the blues and its level 3 comes from the lookup, which gives Blue, 2, 5,
// level 3, attack 3, health 4.
TEST(PvpDataAdd, RecordsEveryCardWithItsPlaceAndLevel) {
    Board board;
    PvpData data;
    EXPECT_FALSE(data.levels);
    data.Add(board.Make(5, 2), Levels);
    ASSERT_TRUE(data.levels && data.levels->contains(5));
    const PvpLevelData& level = data.levels->at(5);
    EXPECT_EQ(level.mapLevel, 2);
    // Treasures keep the order they were given in; sorting would put 宝物_1 first.
    EXPECT_EQ(level.treasures, (std::vector<std::string>{"宝物_2", "宝物_1"}));
    EXPECT_FALSE(level.graveyards);
    ASSERT_EQ(level.roles.size(), 3u);
    EXPECT_EQ(level.roles[0], (PvpRole{Camp::Blue, 2, 5, "骑士", 3, 3, 4}));
    EXPECT_EQ(level.roles[1], (PvpRole{Camp::None, 0, 0, "弓手", 0, 0, 0}));  // not on the board
    EXPECT_EQ(level.roles[2], (PvpRole{Camp::Neutral, 4, 1, "农夫", 1, -1, 2}));
}

TEST(PvpDataAdd, AReplayedWaveKeepsItsFirstBoard) {
    Board board;
    PvpData data;
    data.Add(board.Make(5, 2), Levels);
    // Wave 5 is already recorded, so this board with map level 4 is dropped. Wave 6 is new, which
    // makes two waves in total.
    data.Add(board.Make(5, 4), Levels);
    data.Add(board.Make(6, 3), Levels);
    EXPECT_EQ(data.levels->at(5).mapLevel, 2);
    EXPECT_EQ(data.levels->size(), 2u);
}

TEST(PvpDataJson, ReadsTheShippedFormWithTheTableRules) {
    // Numbers may be written as text and text as numbers, member names match in either case, a
    // camp may be a number or a name, null leaves a collection absent, and unknown members are
    // ignored.
    const PvpData data = PvpDataFromJson(R"({
        "levels": {
            "25": {"mapLevel": "3", "roles": [
                {"camp": 2, "x": 1, "y": "2", "id": "骑士", "level": 2, "attack": 7, "health": 1},
                {"CAMP": "neutral", "X": 4, "id": 1001},
                {"camp": 0, "id": "弓手", "unknown": true}
            ], "graveyards": null, "treasures": ["宝物_1", 17]},
            "3": {"mapLevel": 1}
        }
    })");
    ASSERT_TRUE(data.levels);
    EXPECT_EQ(data.levels->begin()->first, 25);  // file order
    const PvpLevelData& level = data.levels->at(25);
    EXPECT_EQ(level.mapLevel, 3);
    ASSERT_EQ(level.roles.size(), 3u);
    EXPECT_EQ(level.roles[0], (PvpRole{Camp::Blue, 1, 2, "骑士", 2, 7, 1}));
    // The second role gives only camp, x and id: the name neutral is matched without regard to
    // case, the number 1001 becomes text, and the members left out read as 0.
    EXPECT_EQ(level.roles[1], (PvpRole{Camp::Neutral, 4, 0, "1001", 0, 0, 0}));
    EXPECT_EQ(level.roles[2].camp, Camp::None);
    EXPECT_FALSE(level.graveyards);
    EXPECT_EQ(level.treasures, (std::vector<std::string>{"宝物_1", "17"}));
    EXPECT_TRUE(data.levels->at(3).roles.empty());
}

TEST(PvpDataJson, WritesWhatItReads) {
    const PvpData sample = SamplePvp();
    EXPECT_EQ(PvpDataFromJson(PvpDataToJson(sample)), sample);
    // A snapshot with no levels at all must come back absent too, not as an empty map.
    EXPECT_EQ(PvpDataFromJson(PvpDataToJson(PvpData{})), PvpData{});
}

TEST(PvpDataJson, FaultsNameTheirPlace) {
    struct Case {
        std::string json;
        const char* fragment;
    };
    // Each fragment is the part of the message that leads to the fault, such as levels.2.mapLevel.
    // The last row opens 65 lists, one more than the limit of 64, and the row before it hides its
    // nesting under a key that is not read.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"levels": []})", "keyed by wave number"},
        {R"({"levels": {"two": {}}})", "levels.two"},
        {R"({"levels": {"2": {"mapLevel": "high"}}})", "levels.2.mapLevel"},
        {R"({"levels": {"2": {"mapLevel": 1.5}}})", "not an integer"},
        {R"({"levels": {"2": {"mapLevel": null}}})", "expected an integer"},
        {R"({"levels": {"2": {"roles": [{"camp": 7}]}}})", "roles[0].camp"},
        {R"({"levels": {"2": {"roles": [{"camp": "purple"}]}}})", "roles[0].camp"},
        {R"({"levels": {"2": {"roles": {}}}})", "list of roles"},
        {R"({"levels": {"2": {"treasures": [[]]}}})", "treasures[0]"},
        {R"({"levels": {"2": {"mapLevel": 99999999999}}})", "out of range"},
        // Deep nesting is refused wherever it is, even under a key nobody reads.
        {R"({"levels": {}, "unused": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64 levels"},
        {std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        try {
            (void)PvpDataFromJson(c.json);
            // Without this line an input that was wrongly accepted would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

// The shipped files' own layout: every shipped board read and written again is the same file, byte for byte.
TEST(PvpDataJson, WritesTheShippedLayout) {
    // WK_SOURCE_ASSETS has to be supplied by the build, as the path of the asset folder in the
    // source tree.
    const std::filesystem::path root = std::filesystem::path(WK_SOURCE_ASSETS) / "pvp_data";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode keeps line endings as they are, which a byte for byte comparison needs.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(PvpDataToShippedJson(PvpDataFromJson(text)), text) << entry.path();
        ++files;
    }
    // If the folder held no JSON files, the loop would compare nothing and the test would still
    // pass; this count prevents that.
    EXPECT_GE(files, 9);
    // The shipped form writes absent levels as an empty object, whereas PvpDataToJson keeps the
    // two apart.
    EXPECT_EQ(PvpDataToShippedJson(PvpData{}), "{\n  \"levels\": {}\n}\n");
}

}  // namespace
}  // namespace game::data::test
