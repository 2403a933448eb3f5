// First strike: uses per placement and per round, siblings that do not answer for each other. Uniqueness:
// one active skill of a unique class per side, elected a frame after creation, handed on when its holder
// goes; 附加全部唯一 grants to every role of its side for one battle.
#include <gtest/gtest.h>

#include "ShapeFixture.h"
#include "skills/strike/FirstStrike.h"
#include "skills/unique/GrantAllUnique.h"
#include "skills/unique/Unique.h"

using game::Camp;
using game::skill::先攻;
using game::skill::先攻基;
using game::skill::回合先攻;
using game::skill::唯一;
using game::skill::附加全部唯一;

namespace wktest {
namespace {


// ---- first strike --------------------------------------------------------------------------------

struct StrikeCase {
    const char* type;
    int uses;
    bool refilledAtRoundStart;
};

class FirstStrikes : public ShapeTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FirstStrikes, UsesRunOutAndComeBack) {
    const StrikeCase& c = GetParam();
    game::Hero* hero = MakeRole(Camp::Blue, {7, 6});
    auto* strike = Give<先攻基>(hero, c.type, {std::to_string(c.uses)});
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->intValue, c.uses);
    for (int i = 0; i < c.uses; ++i) {
        EXPECT_TRUE(strike->CanDeal()) << i;
        strike->intValue -= 1;  // what the attack round takes for each first-strike attack
    }
    EXPECT_FALSE(strike->CanDeal());
    hero->skill->RoundStart();
    EXPECT_EQ(strike->CanDeal(), c.refilledAtRoundStart && c.uses > 0);
    strike->intValue = 0;
    hero->skill->ReInit();  // placed again
    EXPECT_EQ(strike->intValue, c.uses);
    hero->isDead = true;
    EXPECT_FALSE(strike->CanDeal());
}

INSTANTIATE_TEST_SUITE_P(Skills, FirstStrikes,
                         ::testing::Values(StrikeCase{"先攻", 2, false}, StrikeCase{"先攻", 0, false},
                                           StrikeCase{"回合先攻", 1, true}, StrikeCase{"回合先攻", 3, true}));

TEST_F(ShapeTest, TheTwoFirstStrikesAreSiblings) {
    game::Hero* opener = MakeRole(Camp::Blue, {7, 6});
    game::Hero* rounder = MakeRole(Camp::Blue, {6, 6});
    Give(opener, "先攻", {"1"});
    Give(rounder, "回合先攻", {"1"});
    EXPECT_NE(opener->skill->Get<先攻>(), nullptr);
    EXPECT_EQ(opener->skill->Get<回合先攻>(), nullptr);
    EXPECT_EQ(rounder->skill->Get<先攻>(), nullptr);
    EXPECT_NE(rounder->skill->Get<回合先攻>(), nullptr);
    EXPECT_NE(rounder->skill->Get<先攻基>(), nullptr);
}

// ---- uniqueness ----------------------------------------------------------------------------------

TEST_F(ShapeTest, OnlyTheFirstUniqueOfASideActsAndTheNextTakesOverWhenItGoes) {
    game::Hero* first = MakeRole(Camp::Blue, {7, 6});
    game::Hero* second = MakeRole(Camp::Blue, {6, 6});
    game::Hero* enemy = MakeRole(Camp::Red, {7, 6});
    auto* a = Give<唯一>(first, "唯一");
    auto* b = Give<唯一>(second, "唯一");
    auto* theirs = Give<唯一>(enemy, "唯一");
    ASSERT_TRUE(a && b && theirs);
    EXPECT_FALSE(a->CanDeal()) << "not in the frame of its creation";
    EXPECT_EQ(first->skill->Get<唯一>(), nullptr);
    Frames(1);
    EXPECT_TRUE(a->CanDeal());
    EXPECT_FALSE(b->CanDeal());
    EXPECT_TRUE(theirs->CanDeal()) << "each side elects its own";

    first->Delete();  // what a death ends in
    EXPECT_TRUE(b->CanDeal());
    EXPECT_TRUE(theirs->CanDeal());
    Frames(1);
    EXPECT_TRUE(b->CanDeal());
    EXPECT_EQ(second->skill->Get<唯一>(), b);
}

TEST_F(ShapeTest, UniqueClassesAreElectedEachAmongTheirOwn) {
    game::Hero* first = MakeRole(Camp::Blue, {7, 6});
    game::Hero* second = MakeRole(Camp::Blue, {6, 6});
    auto* plain = Give<唯一>(first, "唯一");
    auto* granter = Give<附加全部唯一>(second, "附加全部唯一", {"gift"});
    Frames(1);
    EXPECT_TRUE(plain->CanDeal());
    EXPECT_TRUE(granter->CanDeal());
}

TEST_F(ShapeTest, GrantToAllUniqueGivesEveryRoleOneCopyForOneBattle) {
    game::Hero* owner = MakeRole(Camp::Blue, {7, 6});
    game::Hero* rival = MakeRole(Camp::Blue, {6, 6});
    game::Hero* other = MakeRole(Camp::Blue, {8, 6});
    game::Hero* enemy = MakeRole(Camp::Red, {7, 6});
    auto* granter = Give<附加全部唯一>(owner, "附加全部唯一", {"gift"});
    auto* loser = Give<附加全部唯一>(rival, "附加全部唯一", {"gift"});
    granter->BarrierStart();
    EXPECT_EQ(Names(other), std::vector<std::string>{}) << "nothing before the election";
    Frames(1);
    granter->BarrierStart();
    loser->BarrierStart();
    granter->BarrierStart();
    for (game::Hero* h : {owner, rival, other}) {
        EXPECT_EQ(Count(h, "gift"), 1);
        EXPECT_TRUE(granter->Has(h));
    }
    EXPECT_TRUE(Names(enemy).empty());

    // A role that joins the side during the battle receives it once, through the newcomer fan-out.
    game::Hero* newcomer = MakeRole(Camp::Blue, {7, 5});
    mgr->DealExtraSkill(newcomer, Camp::Blue);
    mgr->DealExtraSkill(newcomer, Camp::Blue);
    EXPECT_EQ(Names(newcomer), std::vector<std::string>{"gift"});

    owner->skill->BattleEnd();
    Frames(1);
    for (game::Hero* h : {owner, rival, other, newcomer}) EXPECT_EQ(Count(h, "gift"), 0);

    // Deleting the granter takes its grants back and hands the election on.
    granter->BarrierStart();
    EXPECT_EQ(Names(other), std::vector<std::string>{"gift"});
    granter->Delete();
    Frames(1);
    EXPECT_TRUE(Names(other).empty());
    EXPECT_TRUE(loser->CanDeal());
}

}  // namespace
}  // namespace wktest
