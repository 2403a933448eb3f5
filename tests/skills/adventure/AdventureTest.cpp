// Adventures on the smallest board: who sets out (the tag, the ban on the wall), what they bring back
// (from the lowest gain, raised by 冒险强化), who gets hurt, and what 预言 does to the draws.
#include <gtest/gtest.h>

#include "../economy/EconomyFixture.h"
#include "skills/adventure/Adventure.h"

using game::Hero;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

// The four pointers are null until Guild() fills them, and each further call replaces them. Tests
// that call it in a loop must delete the old roles first, because the new ones go to the same
// cells.
class Adventure : public EconomyTest {
protected:
    // The guild at the middle of the top row with a spearman and a knight beside it (both soldiers), and
    // a farmer (no soldier) below it; the adventure's parameters as given.
    game::skill::冒险* Guild(std::vector<std::string> params) {
        guild = Card(Shipped::Merchant, Cell(1));
        spearman = Card(Shipped::Spearman, Cell(0));
        knight = Card(Shipped::Knight, Cell(2));
        farmer = Card(Shipped::Farmer, Cell(4));
        // Only the soldiers get durability, as they are the ones who can set out and be hurt; 3
        // leaves 1 after a loss of 2.
        for (Hero* h : {spearman, knight}) h->data->int_durability = 3;
        return Give<game::skill::冒险>(guild, "冒险", std::move(params), 1);
    }
    Hero* guild = nullptr;
    Hero* spearman = nullptr;
    Hero* knight = nullptr;
    Hero* farmer = nullptr;
};

// The parameters are, in order, the chance to stay, the attack range, the coin range, the chance
// to come back unhurt, the tag and the durability a hurt role loses.
TEST_F(Adventure, WithNoChanceToStayEveryTaggedRoleGoesAndBringsBackAtLeastTheLowestGain) {
    // Gains are drawn at random, so ten fixed seeds try different draws while a failure can still
    // be repeated; the trace names its seed.
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        game::GameRandom::Init(seed);
        auto* adventure = Guild({"0", "3", "2", "1", "soldier", "1"});
        ASSERT_TRUE(Fire(guild, ESkillTrigger::Count));
        ASSERT_EQ(adventure->Adventures().size(), 2u) << "both soldiers went, the farmer stayed";
        for (const auto& [ref, found] : adventure->Adventures()) {
            // Each adventurer brings either attack or coin, not both. From the lowest gain of 1, a
            // range of 3 gives an attack of 1 to 3 and a range of 2 gives 1 or 2 coins.
            EXPECT_TRUE((found.attack >= 1 && found.attack < 4 && found.coin == 0) ||
                        (found.coin >= 1 && found.coin < 3 && found.attack == 0));
            EXPECT_EQ(found.drop, 0) << "a hurt chance of 0: nobody is hurt";
            EXPECT_EQ(ref->data->attackExtra, found.attack);
            EXPECT_EQ(ref->data->coin, found.coin);
        }
        // The shows are played out before the roles are deleted, and the frame after the clean-up
        // comes before the next seed fills the cells again.
        ASSERT_TRUE(ShowsDone());
        for (Hero* h : {guild, spearman, knight, farmer}) h->Delete();
        roster.clear();
        Frames(1);
    }
}

TEST_F(Adventure, AnEnhancedAdventurerBringsBackAtLeastItsRaisedLowestGainAndTheHurtLoseDurability) {
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        game::GameRandom::Init(seed);
        auto* adventure = Guild({"0", "1", "1", "0", "soldier", "2"});
        // The enhancement is given after the adventure already exists, and LowestGain() still
        // counts it: 1 + 2 = 3.
        Give(guild, "冒险强化", {"2"}, 0, ESkillTrigger::All);
        EXPECT_EQ(adventure->LowestGain(), 3);
        ASSERT_TRUE(Fire(guild, ESkillTrigger::Count));
        ASSERT_EQ(adventure->Adventures().size(), 2u);
        for (const auto& [ref, found] : adventure->Adventures()) {
            EXPECT_EQ(found.attack + found.coin, 3) << "a range of 1 above the lowest gain of 3";
            EXPECT_EQ(found.drop, 2) << "a chance of 0 to come back unhurt";
            // Both soldiers started with a durability of 3 and lost the 2 of the last parameter.
            EXPECT_EQ(ref->data->GetDurability(), 1);
        }
        ASSERT_TRUE(ShowsDone());
        for (Hero* h : {guild, spearman, knight, farmer}) h->Delete();
        roster.clear();
        Frames(1);
    }
}

struct BanCase {
    // This also becomes the end of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    const char* adventure;  // the ban's parameter 1
    const char* role;       // the ban's parameter 2
    int going;              // roles that may set out
};

class AdventureBan : public Adventure, public ::testing::WithParamInterface<BanCase> {};

// The ban sits on the wall, not on the guild. It narrows the tagged roles further: the spearman is
// a soldier too, but stays because the ban names the knight.
TEST_P(AdventureBan, LimitsTheAdventureToTheRoleItNames) {
    const BanCase& c = GetParam();
    Give(wall, "冒险禁令", {c.adventure, c.role}, 0, ESkillTrigger::All);
    auto* adventure = Guild({"0", "3", "3", "1", "soldier", "1"});
    EXPECT_EQ(adventure->CanDeal(), c.going > 0);
    EXPECT_EQ(static_cast<int>(adventure->targets.size()), c.going);
    if (c.going == 1) {
        EXPECT_EQ(adventure->targets[0].Get(), knight);
    }
}

// A ban that names another adventure stops this one completely, and naming the farmer does not let
// it go, since it still lacks the soldier tag.
INSTANTIATE_TEST_SUITE_P(Adventures, AdventureBan,
                         ::testing::Values(BanCase{"TheKnightOnThisAdventure", "冒险", "骑士", 1},
                                           BanCase{"AnotherAdventure", "远征", "骑士", 0},
                                           BanCase{"ARoleNotTaggedForIt", "冒险", "农夫", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adventure, WithProphecyNobodyLeavesWhenThereIsAChanceToStayAndNobodyIsHurtOtherwise) {
    auto* adventure = Guild({"0.5", "3", "3", "0.5", "soldier", "1"});
    Give(guild, "预言", {}, 0, ESkillTrigger::All);
    ASSERT_TRUE(Fire(guild, ESkillTrigger::Count));
    EXPECT_TRUE(adventure->Adventures().empty());
    ASSERT_TRUE(ShowsDone());

    auto* bold = Give<game::skill::冒险>(guild, "冒险", {"0", "3", "3", "0.5", "soldier", "1"}, 1);
    // Started directly, so that only this second adventure runs and not the first one, which the
    // guild still has.
    bold->StartDeal(0);
    ASSERT_EQ(bold->Adventures().size(), 2u);
    for (const auto& [ref, found] : bold->Adventures()) EXPECT_EQ(found.drop, 0);
}

}  // namespace
}  // namespace wktest
