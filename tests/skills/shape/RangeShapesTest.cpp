// The five range artifacts cover their cells on every board size; the wall's last range artifact decides;
// 范围增加 and 狼强化 widen named skills of the other roles of their side for one battle.
#include <gmock/gmock.h>

#include "ShapeFixture.h"
#include "skills/marker/Modifiers.h"
#include "skills/range/RangeIncrease.h"
#include "skills/range/RangeShapes.h"

using game::Camp;
using game::Vector2Int;
using game::skill::ESkillTrigger;
using game::skill::Probe;
using ::testing::UnorderedElementsAreArray;

namespace wktest {
namespace {

// The cells of a rectangle, column by column.
std::vector<Vector2Int> Block(int x0, int x1, int y0, int y1) {
    std::vector<Vector2Int> out;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) out.push_back({x, y});
    return out;
}

// The shipped boards by level: x from, x to, y from, y to.
struct Box {
    int x0, x1, y0, y1;
};
const Box kBoards[] = {{6, 8, 5, 6}, {5, 9, 5, 6}, {5, 9, 5, 7}, {5, 9, 4, 8}, {4, 10, 4, 8}};

std::vector<Vector2Int> Border(const Box& b) {
    std::vector<Vector2Int> out;
    for (const Vector2Int& c : Block(b.x0, b.x1, b.y0, b.y1))
        if (c.x == b.x0 || c.x == b.x1 || c.y == b.y0 || c.y == b.y1) out.push_back(c);
    return out;
}

struct ShapeCase {
    const char* type;
    std::function<std::vector<Vector2Int>(const Box& board)> cells;  // what it covers, bought on `board`
};

class RangeShapes : public ShapeTest, public ::testing::WithParamInterface<std::tuple<ShapeCase, int>> {};

TEST_P(RangeShapes, CoverTheirCellsOnTheBoardTheyWereBoughtOn) {
    const auto& [shape, level] = GetParam();
    run.SetLevel(Camp::Blue, level);
    game::Wall* wall = MakeWall(Camp::Blue);
    auto* range = Give<game::skill::范围>(wall, shape.type, {"2"});
    ASSERT_NE(range, nullptr) << shape.type;
    const std::vector<Vector2Int> expected = shape.cells(kBoards[level - 1]);
    EXPECT_THAT(range->cells, UnorderedElementsAreArray(expected)) << shape.type << " at level " << level;
    EXPECT_EQ(range->cells.size(), expected.size()) << "no repeats";

    // A role on a covered cell reaches 2 further with a ranged skill; elsewhere, or unranged, nothing.
    game::Hero* in = MakeRole(Camp::Blue, expected.front());
    game::Hero* out = MakeRole(Camp::Blue, {0, 12});
    auto* ranged = dynamic_cast<Probe*>(in->skill->Create(Record("Probe", "p", ESkillTrigger::Count, 1)));
    auto* flat = dynamic_cast<Probe*>(in->skill->Create(Record("Probe", "q", ESkillTrigger::Count, 0)));
    auto* far = dynamic_cast<Probe*>(out->skill->Create(Record("Probe", "p", ESkillTrigger::Count, 1)));
    EXPECT_EQ(ranged->GetRange(), 3);
    EXPECT_EQ(flat->GetRange(), 0);
    EXPECT_EQ(far->GetRange(), 1);

    // The cells stay as bought when the board grows.
    run.SetLevel(Camp::Blue, 5);
    EXPECT_THAT(range->cells, UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Skills, RangeShapes,
    ::testing::Combine(
        ::testing::Values(ShapeCase{"中心范围", [](const Box&) { return std::vector<Vector2Int>{{7, 7}}; }},
                          ShapeCase{"中部范围", [](const Box&) { return Block(6, 8, 5, 6); }},
                          ShapeCase{"全范围", [](const Box&) { return Block(4, 10, 4, 8); }},
                          ShapeCase{"角落范围",
                                    [](const Box& b) {
                                        return std::vector<Vector2Int>{{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
                                    }},
                          ShapeCase{"边缘范围", [](const Box& b) { return Border(b); }}),
        ::testing::Values(1, 2, 3, 4, 5)));

TEST_F(ShapeTest, CornersComeInTheirOrderAndFollowTheOwnersSide) {
    run.SetLevel(Camp::Red, 4);
    game::Wall* boss = MakeWall(Camp::Red);
    auto* corners = Give<game::skill::角落范围>(boss, "角落范围", {"1"});
    ASSERT_NE(corners, nullptr);
    EXPECT_EQ(corners->cells, (std::vector<Vector2Int>{{5, 4}, {9, 4}, {5, 8}, {9, 8}}));
    auto* edges = Give<game::skill::边缘范围>(boss, "边缘范围", {"1"});
    EXPECT_EQ(edges->cells.front(), (Vector2Int{5, 4}));
    EXPECT_EQ(edges->cells[1], (Vector2Int{5, 8}));
}

TEST_F(ShapeTest, TheWallsLastRangeArtifactDecidesEvenWhenItMissesTheCell) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Give(wall, "全范围", {"3"});
    game::Hero* hero = MakeRole(Camp::Blue, {7, 7});
    auto* ranged = dynamic_cast<Probe*>(hero->skill->Create(Record("Probe", "p", ESkillTrigger::Count, 1)));
    EXPECT_EQ(ranged->GetRange(), 4);
    Give(wall, "角落范围", {"2"});
    EXPECT_EQ(ranged->GetRange(), 1);
    // An enemy role asks the boss, which holds none.
    game::Hero* enemy = MakeRole(Camp::Red, {7, 7});
    MakeWall(Camp::Red);
    auto* theirs = dynamic_cast<Probe*>(enemy->skill->Create(Record("Probe", "p", ESkillTrigger::Count, 1)));
    EXPECT_EQ(theirs->GetRange(), 1);
}

// ---- bonuses to named skills -------------------------------------------------------------------

struct BonusCase {
    const char* type;
    std::vector<std::string> params;
    std::vector<int> expected;  // rangeEx of the other role's skills "volley", "howl", "bite"
};

class NamedBonuses : public ShapeTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(NamedBonuses, WidenTheNamedSkillsOfEveryOtherRoleOfTheSide) {
    const BonusCase& c = GetParam();
    game::Hero* giver = MakeRole(Camp::Blue, {6, 5});
    game::Hero* other = MakeRole(Camp::Blue, {8, 6});
    game::Hero* enemy = MakeRole(Camp::Red, {7, 6});
    Probe* own = Add(giver, "volley");
    std::vector<Probe*> skills = {Add(other, "volley"), Add(other, "howl"), Add(other, "bite")};
    Probe* theirs = Add(enemy, "volley");
    game::skill::BaseSkill* bonus = Give(giver, c.type, c.params);
    ASSERT_NE(bonus, nullptr);
    bonus->BarrierStart();
    for (size_t i = 0; i < skills.size(); ++i) EXPECT_EQ(skills[i]->rangeEx, c.expected[i]) << c.type << " " << i;
    EXPECT_EQ(own->rangeEx, 0) << "not the giver's own";
    EXPECT_EQ(theirs->rangeEx, 0) << "not the other side";
    // The move phase clears the bonus before it is given again: it never piles up.
    other->skill->ResetData();
    bonus->BarrierStart();
    EXPECT_EQ(skills[0]->rangeEx, c.expected[0]);
}

INSTANTIATE_TEST_SUITE_P(Skills, NamedBonuses,
                         ::testing::Values(BonusCase{"范围增加", {"2", "volley"}, {2, 0, 0}},
                                           BonusCase{"范围增加", {"2", "missing"}, {0, 0, 0}},
                                           BonusCase{"狼强化", {"1", "howl", "bite"}, {0, 1, 1}},
                                           BonusCase{"狼强化", {"3", "howl"}, {0, 3, 0}}));

}  // namespace
}  // namespace wktest
