// The defender's side of a blow with the combat skills in: the reduction order and truncation, the block,
// the bearers, thorns and counterattacks, kills and rage.
#include <gmock/gmock.h>

#include "roles/RoleStateController.h"
#include "skills/combat/Bearers.h"
#include "skills/combat/Retaliation.h"
#include "CombatFixture.h"

using game::Camp;
using game::Hero;

namespace {

using Defence = wktest::CombatTest;

TEST_F(Defence, ReductionsApplyInOrderTruncatedAndNeverBelowOne) {
    struct Case {
        const char* factor;  // 减伤 parameter 1, or null
        const char* amount;  // 减伤2 parameter 1, or null
        int blow;
        int taken;
    };
    const Case cases[] = {
        {"-0.3", nullptr, 10, 7},  // 10 + trunc(-3.0)
        {"-0.3", nullptr, 1, 1},   // 1 + trunc(-0.3) = 1
        {"-0.25", nullptr, 7, 6},  // 7 + trunc(-1.75) = 6
        {nullptr, "5", 3, 1},      // raised to 1
        {"-0.5", "2", 10, 3},      // 10 → 5, then 5 → 3
        {"-0.9", "4", 10, 1},      // 10 → 1 (raised), then 1 → 1
        {"0.5", nullptr, 4, 6},    // a positive factor makes the blow harder
    };
    for (const Case& c : cases) {
        Hero* a = Role("a", Camp::Blue, {0, 0}, c.blow);
        Hero* e = Role("e", Camp::Red, {4, 0}, 100);
        if (c.factor) Give(e, "减伤", {c.factor});
        if (c.amount) Give(e, "减伤2", {c.amount});
        auto shot = AttackOf(a)->Attack(e);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->int_damage, c.taken) << c.blow << " " << (c.factor ? c.factor : "-") << " " << (c.amount ? c.amount : "-");
        EXPECT_EQ(Att(e), 100 - c.taken);
        mgr->ClearRoles(Camp::Red);
        mgr->ClearRoles(Camp::Blue);
        Frames(1);
    }
}

TEST_F(Defence, AnIgnoredBlowSkipsTheOtherReductions) {
    Hero* a = Role("a", Camp::Blue, {0, 0}, 10);
    Hero* e = Role("e", Camp::Red, {4, 0}, 100);
    Give(e, "减伤3", {"1.0"});
    Give(e, "减伤2", {"3"});
    auto shot = AttackOf(a)->Attack(e);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->int_damage, 0);
    EXPECT_EQ(Att(e), 100);
    Land(shot);
    EXPECT_THAT(Texts(), ::testing::ElementsAre("减伤3"));  // only the ignored blow's name

    Hero* f = Role("f", Camp::Red, {4, 1}, 100);
    Give(f, "减伤3", {"0"});
    Give(f, "减伤2", {"3"});
    EXPECT_EQ(AttackOf(a)->Attack(f)->int_damage, 7);  // a chance of 0 never ignores; 减伤2 applies
}

TEST_F(Defence, TheFirstPlayerRoleWithDurabilityBlocksAWholeBlowOnTheWall) {
    Hero* worn = Role("worn", Camp::Blue, {0, 0}, 3);
    Hero* shield = Role("shield", Camp::Blue, {1, 0}, 3);
    Give(worn, "格挡", {"1"});
    Give(shield, "格挡", {"2"});
    shield->data->int_durability = 3;  // `worn` has none, so it cannot block
    Hero* orc = Role("orc", Camp::Red, {2, 4}, 60);
    auto shot = AttackOf(orc)->Attack(wall);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->int_damage, 0);
    EXPECT_EQ(Att(wall), 100);
    EXPECT_EQ(shield->data->GetDurability(), 1);
    Land(shot);
    EXPECT_TRUE(Shown("格挡"));
    EXPECT_TRUE(Shown("-2"));
}

TEST_F(Defence, ABearerTakesBlowsForRolesInItsRangeAndForTheWall) {
    Hero* guard = Role("guard", Camp::Blue, {2, 2}, 20);
    Hero* near = Role("near", Camp::Blue, {3, 2}, 5);
    Hero* far = Role("far", Camp::Blue, {0, 0}, 5);
    Give(guard, "承伤", {}, 1);
    Hero* orc = Role("orc", Camp::Red, {2, 4}, 4);
    EXPECT_EQ(AttackOf(orc)->Attack(near), nullptr);  // borne: nothing flies to `near`
    EXPECT_EQ(Att(near), 5);
    EXPECT_EQ(Att(guard), 16);
    ASSERT_TRUE(AttackOf(orc)->Attack(far));  // out of range: `far` takes it
    EXPECT_EQ(Att(far), 1);
    EXPECT_EQ(AttackOf(orc)->Attack(wall), nullptr);  // the wall needs no range
    EXPECT_EQ(Att(wall), 100);
    EXPECT_EQ(Att(guard), 12);
}

TEST_F(Defence, ABearerWithoutAttackLeavesTheBlowToTheNext) {
    Hero* spent = Role("spent", Camp::Blue, {0, 0}, 2);
    Hero* second = Role("second", Camp::Blue, {4, 0}, 10);
    Give(spent, "承伤2");
    Give(second, "承伤2");
    Hero* orc = Role("orc", Camp::Red, {2, 4}, 3);
    EXPECT_EQ(AttackOf(orc)->Attack(wall), nullptr);
    EXPECT_EQ(Att(spent), -1);  // the borne blow fells the first bearer
    EXPECT_TRUE(spent->isDead);
    AttackOf(orc)->Show();  // the borne blow still reaches it (in flight or at once), and it falls
    const auto dying = [&] {
        const game::BaseState* state = spent->controller ? spent->controller->curState.Get() : nullptr;
        return state && state->StateName() == "Death";
    };
    for (int i = 0; i < 600 && !dying(); ++i) Frames(1);
    EXPECT_TRUE(dying());
    EXPECT_TRUE(Shown("承伤2"));
    EXPECT_EQ(AttackOf(orc)->Attack(wall), nullptr);
    EXPECT_EQ(Att(second), 7);
    EXPECT_EQ(Att(wall), 100);
}

TEST_F(Defence, OnlyTheFirstPlayerRoleWithThornsAnswersABlowOnTheWall) {
    wall->data->int_att = 1000;
    Hero* first = Role("first", Camp::Blue, {0, 0}, 3);
    Hero* second = Role("second", Camp::Blue, {1, 0}, 3);
    const int before = wall->data->GetMaxAttack();
    Give(first, "反伤", {"3", "10"});
    auto* later = Give<game::skill::反伤>(second, "反伤", {"5", "0"});
    EXPECT_EQ(wall->data->GetMaxAttack(), before + 10);
    Give(wall, "反伤强化", {"1"});
    Hero* orc = Role("orc", Camp::Red, {2, 4}, 50);
    auto shot = AttackOf(orc)->Attack(wall);
    EXPECT_EQ(Att(orc), 46);  // 3 + 1, from the first role only
    EXPECT_TRUE(later->targets.empty());
    AttackOf(orc)->Attack(wall);
    EXPECT_EQ(Att(orc), 40);  // the first has answered this attacker: the next holder answers (5 + 1)
    AttackOf(orc)->Attack(wall);
    EXPECT_EQ(Att(orc), 40);  // each answers once until its answers are shown
    Land(shot);
    AttackOf(orc)->Attack(wall);
    EXPECT_EQ(Att(orc), 36);
    first->skill->Get("反伤")->Delete();
    EXPECT_EQ(wall->data->GetMaxAttack(), before);
}

TEST_F(Defence, ThornsThatGoBeforeTheirAnswerIsShownStillFellTheAttacker) {
    Hero* troll = Role("troll", Camp::Red, {2, 2}, 30);
    Give(troll, "反伤", {"2", "0"});
    Hero* landlord = Role("landlord", Camp::Blue, {2, 0}, 2);
    ASSERT_TRUE(AttackOf(landlord)->Attack(troll));
    ASSERT_TRUE(landlord->isDead);  // the answer is taken at once
    troll->Delete();                // and its owner goes before the answer flies (the wave's last blow)
    const auto dying = [&] {
        const game::BaseState* state = landlord->controller ? landlord->controller->curState.Get() : nullptr;
        return state && state->StateName() == "Death";
    };
    for (int i = 0; i < 600 && !dying(); ++i) Frames(1);
    EXPECT_TRUE(dying()) << "a felled role that never falls holds the next deal forever";
}

TEST_F(Defence, ACounterattackAnswersEveryBlowAndTheLastOneFlies) {
    Hero* knight = Role("knight", Camp::Red, {2, 2}, 30);
    auto* counter = Give<game::skill::反击>(knight, "反击");
    Hero* a = Role("a", Camp::Blue, {2, 0}, 4);
    Hero* b = Role("b", Camp::Blue, {3, 0}, 4);
    AttackOf(a)->Attack(knight);
    AttackOf(b)->Attack(knight);
    EXPECT_EQ(Att(a), 4 - 26);  // both answers are taken, each with the knight's attack then
    EXPECT_EQ(Att(b), 4 - 22);
    EXPECT_EQ(counter->_target.Get(), b);
}

TEST_F(Defence, EndlessCounterattackAnswersEachAttackerOnceWithGloryIncluded) {
    Hero* troll = Role("troll", Camp::Red, {2, 2}, 20);
    Give(troll, "减伤2", {"100"});  // every blow takes 1
    Give(troll, "无限反击");
    Give(troll, "荣耀", {"1.0"});
    Hero* big = Role("big", Camp::Blue, {2, 0}, 30);
    big->data->int_health = 1000;
    auto shot = AttackOf(big)->Attack(troll);
    EXPECT_EQ(big->data->GetHealth(), 1000 - 38);  // troll (19) is below big (30): glory doubles its answer
    AttackOf(big)->Attack(troll);
    EXPECT_EQ(big->data->GetHealth(), 1000 - 38);  // answered once until the answers are shown
    Hero* small = Role("small", Camp::Blue, {3, 0}, 5);
    AttackOf(small)->Attack(troll);
    EXPECT_EQ(Att(small), 5 - 17);  // troll (17) is not below small: the plain answer
    Land(shot);
    AttackOf(big)->Attack(troll);
    EXPECT_EQ(big->data->GetHealth(), 1000 - 38 - 32);
}

TEST_F(Defence, RageAndKillsStackForGood) {
    Hero* berserk = Role("berserk", Camp::Blue, {0, 0}, 3);
    Give(berserk, "激怒2", {"2"});
    Hero* orc = Role("orc", Camp::Red, {2, 4}, 1);
    for (int i = 0; i < 3; ++i) AttackOf(orc)->Attack(wall);
    EXPECT_EQ(berserk->data->attackExtra, 6);
    Give(berserk, "击杀", {"1"});
    AttackOf(berserk)->Attack(orc);
    EXPECT_EQ(berserk->data->attackExtra, 7);
    berserk->data->ClearBuff();
    EXPECT_EQ(Att(berserk), 10);  // permanent: the round's end keeps it
}

}  // namespace
