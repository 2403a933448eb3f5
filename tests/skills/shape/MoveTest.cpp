// Movement skills on the smallest boards that show each rule: a follower beside its wanted role stays, one
// away from it takes the first free neighbour of the wanted role, and one whose wanted role is surrounded
// trades places with the first neighbour that may be displaced.
#include <gtest/gtest.h>

#include "ShapeFixture.h"
#include "skills/move/MoveSkill.h"

using game::Camp;
using game::Hero;
using game::Vector2Int;

namespace wktest {
namespace {

class MoveTest : public ShapeTest {
protected:
    // A player's role named `name` with one tag, on `cell`, placed this turn.
    Hero* Place(const std::string& name, Vector2Int cell, const std::string& tag = "soldier") {
        Hero* hero = MakeRole(Camp::Blue, cell);
        hero->data->string_name = name;
        hero->data->map_tag.emplace();
        hero->data->map_tag->insert_or_assign("1", tag);
        moved.emplace_back(hero);
        return hero;
    }
    Hero* Follower(Vector2Int cell) {
        Hero* hero = Place("跟班", cell);
        EXPECT_NE(Give(hero, "小跟班"), nullptr);
        return hero;
    }
    void DealMove(Hero* hero) { hero->skill->DealMove(moved); }

    std::vector<platform::Ref<Hero>> moved;
};

TEST_F(MoveTest, AFollowerBesideItsWantedRoleStays) {
    run.SetLevel(Camp::Blue, 2);
    Place("勇者", {5, 5});
    Place("勇者", {9, 6});
    Hero* follower = Follower({6, 6});
    DealMove(follower);
    EXPECT_EQ(follower->cell, (Vector2Int{6, 6}));
}

TEST_F(MoveTest, AFollowerWithNobodyToFollowStays) {
    run.SetLevel(Camp::Blue, 2);
    Place("农夫", {9, 5});
    Hero* follower = Follower({5, 5});
    DealMove(follower);
    EXPECT_EQ(follower->cell, (Vector2Int{5, 5}));
    EXPECT_EQ(moved.size(), 2u);
}

struct FreeCase {
    std::vector<Vector2Int> taken;  // cells held by other roles
    Vector2Int expected;            // where the follower goes
};

class FreeNeighbour : public MoveTest, public ::testing::WithParamInterface<FreeCase> {};

// On the level-2 board (x 5..9, y 5..6) the brave stands on (8, 5); its neighbours in the order of the
// range-1 offsets are (8, 6), (9, 5), (8, 4: off the board), (7, 5), ...
TEST_P(FreeNeighbour, TheFollowerTakesTheFirstFreeNeighbourOfTheWantedRole) {
    run.SetLevel(Camp::Blue, 2);
    Hero* brave = Place("勇者", {8, 5});
    std::vector<Hero*> others;
    for (const Vector2Int& cell : GetParam().taken) others.push_back(Place("农夫", cell));
    Hero* follower = Follower({5, 5});
    DealMove(follower);
    EXPECT_EQ(follower->cell, GetParam().expected);
    EXPECT_EQ(brave->cell, (Vector2Int{8, 5}));
    for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i]->cell, GetParam().taken[i]) << "nobody else moves";
}

INSTANTIATE_TEST_SUITE_P(Skills, FreeNeighbour,
                         ::testing::Values(FreeCase{{}, {8, 6}}, FreeCase{{{8, 6}}, {9, 5}},
                                           FreeCase{{{8, 6}, {9, 5}}, {7, 5}},
                                           FreeCase{{{8, 6}, {9, 5}, {7, 5}}, {9, 6}}));

struct TradeCase {
    const char* what;
    std::vector<const char*> neighbours;  // the wanted role's neighbours in list order: "plain", "building",
                                          // "follower" or "brave"
    int traded;                           // the index of the one that trades places, -1 for none
};

class Surrounded : public MoveTest, public ::testing::WithParamInterface<TradeCase> {};

// On the level-1 board (x 6..8, y 5..6) the brave stands in the corner (6, 5); its three neighbours fill
// (7, 5), (6, 6), (7, 6), and the follower stands on (8, 6), away from it.
TEST_P(Surrounded, TheFollowerTradesPlacesWithTheFirstNeighbourThatMayMove) {
    const TradeCase& c = GetParam();
    run.SetLevel(Camp::Blue, 1);
    Place("勇者", {6, 5});
    const Vector2Int cells[] = {{7, 5}, {6, 6}, {7, 6}};
    std::vector<Hero*> around;
    for (size_t i = 0; i < c.neighbours.size(); ++i) {
        const std::string kind = c.neighbours[i];
        Hero* hero = kind == "follower" ? Follower(cells[i])
                     : kind == "brave"  ? Place("勇者", cells[i])
                                        : Place("农夫", cells[i], kind == "building" ? "building" : "worker");
        around.push_back(hero);
    }
    Hero* follower = Follower({8, 6});
    DealMove(follower);
    for (size_t i = 0; i < around.size(); ++i) {
        const bool trades = static_cast<int>(i) == c.traded;
        EXPECT_EQ(around[i]->cell, (trades ? Vector2Int{8, 6} : cells[i])) << c.what << " " << i;
        EXPECT_EQ(std::count_if(moved.begin(), moved.end(), [&](const auto& h) { return h.Get() == around[i]; }), 1)
            << "a displaced role is listed once";
    }
    EXPECT_EQ(follower->cell, (c.traded < 0 ? Vector2Int{8, 6} : cells[c.traded])) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Skills, Surrounded,
    ::testing::Values(TradeCase{"the first neighbour", {"plain", "plain", "plain"}, 0},
                      TradeCase{"a building stays", {"building", "plain", "plain"}, 1},
                      TradeCase{"another follower stays", {"follower", "building", "plain"}, 2},
                      TradeCase{"nobody may move", {"building", "follower", "building"}, -1}));

TEST_F(MoveTest, ExplorationFeverFollowsATag) {
    run.SetLevel(Camp::Blue, 2);
    Place("猎人", {8, 5}, "forest");
    Hero* explorer = Place("探险家", {5, 5});
    ASSERT_NE(Give(explorer, "探险热潮", {"forest"}), nullptr);
    DealMove(explorer);
    EXPECT_EQ(explorer->cell, (Vector2Int{8, 6}));
}

TEST_F(MoveTest, TwoFollowersGoInTheOrderOfThePlacedRoles) {
    run.SetLevel(Camp::Blue, 2);
    Place("勇者", {8, 5});
    Hero* first = Follower({5, 5});
    Hero* second = Follower({5, 6});
    DealMove(first);
    DealMove(second);
    EXPECT_EQ(first->cell, (Vector2Int{8, 6}));
    EXPECT_EQ(second->cell, (Vector2Int{9, 5}));
}

}  // namespace
}  // namespace wktest
