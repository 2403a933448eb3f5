// Roles that bring roles, on the smallest board: the beast tide's herd, the tree that spreads when whole,
// breeding that heals and gives birth; every newcomer has durability 1, joins the roster and walks onto
// a free cell, and on a full board waits in the roster.
#include <gtest/gtest.h>

#include "../economy/EconomyFixture.h"
#include "skills/summon/Summon.h"

using game::Hero;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

class Summon : public EconomyTest {
protected:
    // Fills the rest of the level-1 board (six cells) with spearmen, leaving `free` cells.
    void FillBoard(int free) {
        for (int i = static_cast<int>(mgr->blues.size()); i < 6 - free; ++i) Card(Shipped::Spearman, Cell(i));
    }
    // Durabilities of the newcomers of a role id (cards after the first `skip` of it in the roster).
    std::vector<int> NewcomerDurabilities(const std::string& id, int skip) const {
        std::vector<int> out;
        for (const auto& r : roster)
            if (r && r->id == id && skip-- <= 0) out.push_back(r->GetDurability());
        return out;
    }
};

struct TideCase {
    int freeCells;  // free cells on the board when the herd comes
    int placed;     // hares that walk onto the board
};

class BeastTide : public Summon, public ::testing::WithParamInterface<TideCase> {};

TEST_P(BeastTide, CallsItsHerdIntoTheRosterAndOntoFreeCells) {
    Hero* leader = Card(Shipped::Spearman, Cell(0));
    Give(leader, "兽潮", {Shipped::Hare, "3"});
    FillBoard(GetParam().freeCells);
    ASSERT_TRUE(Fire(leader, ESkillTrigger::Count));
    ASSERT_TRUE(RunUntil([&] { return InRoster(Shipped::Hare) == 3; }));
    EXPECT_EQ(NewcomerDurabilities(Shipped::Hare, 0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(OnBoard(Shipped::Hare), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Summons, BeastTide,
                         ::testing::Values(TideCase{5, 3}, TideCase{2, 2}, TideCase{0, 0}));

TEST_F(Summon, ATreeSpreadsOnlyWhenWhole) {
    Hero* tree = Card(Shipped::Tree, Cell(0));
    Give(tree, "扩张");
    tree->data->durability = -1;
    EXPECT_FALSE(tree->skill->Get<game::skill::扩张>()) << "worn: it does not spread";
    tree->data->durability = 0;
    auto* spread = tree->skill->Get<game::skill::扩张>();
    ASSERT_NE(spread, nullptr);
    spread->StartDeal(0);
    ASSERT_TRUE(RunUntil([&] { return InRoster(Shipped::Tree) == 2; }));
    EXPECT_EQ(NewcomerDurabilities(Shipped::Tree, 1), std::vector<int>{1});
    EXPECT_EQ(OnBoard(Shipped::Tree), 2);
}

struct BreedCase {
    const char* name;
    int worn;       // durability below full before the firing
    bool prophecy;  // the owner holds 预言: every chance draw is 0
    int births;
};

class Breeding : public Summon, public ::testing::WithParamInterface<BreedCase> {};

TEST_P(Breeding, HealsOneAndGivesBirthOnceWhole) {
    const BreedCase& c = GetParam();
    Hero* hare = Card(Shipped::Hare, Cell(0));  // 繁衍 with a chance of 0.2
    if (c.prophecy) Give(hare, "预言", {}, 0, ESkillTrigger::All);
    hare->data->durability = -c.worn;
    ASSERT_TRUE(Fire(hare, ESkillTrigger::Count));
    EXPECT_EQ(Durability(hare), 2 - std::max(c.worn - 1, 0));
    ASSERT_TRUE(ShowsDone());
    if (c.births) {
        ASSERT_TRUE(RunUntil([&] { return InRoster(Shipped::Hare) == 2; }));
        EXPECT_EQ(NewcomerDurabilities(Shipped::Hare, 1), std::vector<int>{1});
    } else {
        Frames(2);  // a birth would come one frame after the display
        EXPECT_EQ(InRoster(Shipped::Hare), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Summons, Breeding,
                         ::testing::Values(BreedCase{"WornTwoOnlyHeals", 2, true, 0},
                                           BreedCase{"WornOneHealsAndBreeds", 1, true, 1},
                                           BreedCase{"WholeBreeds", 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Summon, BreedingIntoAFullBoardAddsTheCardButPlacesNobody) {
    Hero* hare = Card(Shipped::Hare, Cell(0));
    Give(hare, "预言", {}, 0, ESkillTrigger::All);
    FillBoard(0);
    ASSERT_TRUE(Fire(hare, ESkillTrigger::Count));
    ASSERT_TRUE(RunUntil([&] { return InRoster(Shipped::Hare) == 2; }));
    EXPECT_EQ(OnBoard(Shipped::Hare), 1);
    EXPECT_EQ(static_cast<int>(mgr->blues.size()), 6);
}

}  // namespace
}  // namespace wktest
