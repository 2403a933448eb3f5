// Stored belief spent: the guardian's shield, holy power's attack, the divine punishment's rays and the
// chastisement's blow; and elite equipment's plain bonus.
#include <gmock/gmock.h>

#include "FaithFixture.h"
#include "frame/GameRandom.h"
#include "skills/faith/Punishment.h"

using game::Camp;
using game::Hero;

namespace {

using Spending = wktest::FaithTest;

// Each believer gives the smaller of the skill's parameter times its devotion and what it has
// stored, and for a blue guardian the sum becomes shield on the wall. The believer's own health
// stays 0.
TEST_F(Spending, TheGuardianTakesAtMostItsMultipleOfEachDevotion) {
    struct Case {
        int faith;
        int belief;
        int taken;
    };
    // With multiple 2: devotion 3 allows 6 of the 10 stored; devotion 0 allows nothing; devotion 5
    // would allow 10 but only 4 are there; an empty store gives 0.
    const Case cases[] = {{3, 10, 6}, {0, 10, 0}, {5, 4, 4}, {2, 0, 0}};
    for (const Case& c : cases) {
        // The guardian is a believer with nothing stored, so the whole shield can be traced to b.
        Hero* guardian = Believer("guardian", {2, 2}, 0, 0);
        Hero* b = Believer("b", {1, 2}, c.faith, c.belief);
        auto* skill = Give(guardian, "信仰守护", {"2"}, 1);
        ASSERT_TRUE(skill->StartDeal(0));
        skill->Show();
        EXPECT_EQ(Belief(b), c.belief - c.taken) << c.faith << " " << c.belief;
        EXPECT_EQ(wall->data->health, c.taken);
        EXPECT_EQ(b->data->health, 0);
        // The wall stays in use across the cases, so its shield is zeroed by hand; otherwise the
        // next case would start from this one's amount.
        wall->data->health = 0;
        ClearBoard();
    }
}

// On the red side the shield goes back to the giver instead of the wall: multiple 3 times devotion
// 2 takes 6 of the 7 stored, leaving 1 and putting 6 on b.
TEST_F(Spending, AnEnemyGuardianShieldsTheBelieversThatGive) {
    Hero* guardian = Role("guardian", Camp::Red, {2, 2}, 5, {"church"});
    Hero* b = Role("b", Camp::Red, {1, 2}, 5, {"church"});
    b->data->faith = 2;
    b->data->belief = 7;
    auto* skill = Give(guardian, "信仰守护", {"3"}, 1);
    ASSERT_TRUE(skill->StartDeal(0));
    skill->Show();
    EXPECT_EQ(Belief(b), 1);
    EXPECT_EQ(b->data->health, 6);
    EXPECT_EQ(wall->data->health, 0);
}

// The cost of 5 is split at random between stores of 3 and 4, so many seeds are tried and only the
// bounds of the split are checked. The attack gain is fixed at 2, whoever pays.
TEST_F(Spending, HolyPowerIsPaidInFullByTheBelieversTheLastOwingTheRest) {
    for (int seed = 1; seed <= 40; ++seed) {
        game::GameRandom::Init(seed);
        Hero* owner = Role("owner", Camp::Blue, {2, 2}, 5, {"soldier"});
        Hero* first = Believer("first", {1, 2}, 1, 3);
        Hero* last = Believer("last", {3, 2}, 1, 4);
        auto* power = Give(owner, "神圣之力", {"2", "church", "5"}, 1);
        ASSERT_TRUE(power->StartDeal(0));
        power->Show();
        const int fromFirst = 3 - Belief(first);
        const int fromLast = 4 - Belief(last);
        EXPECT_GE(fromFirst, 1) << seed;  // the last alone cannot pay 5
        EXPECT_LE(fromFirst, 3);
        // This is a lower bound only: if first paid 1, last must pay all its 4; if first paid 3,
        // last may pay 2, 3 or 4.
        EXPECT_GE(fromLast, 5 - fromFirst) << seed;
        EXPECT_LE(fromLast, 4);
        EXPECT_EQ(Att(owner), 7);
        ClearBoard();
    }
}

// Two believers with 2 each hold 4, one short of the cost, so the skill refuses to start. The
// soldier's 9 would cover it if untagged roles counted. Raising b to 3 makes exactly 5.
TEST_F(Spending, HolyPowerWaitsForEnoughBeliefAndGrowsWithTheWallsHoliness) {
    Hero* owner = Believer("owner", {2, 2}, 1, 2);
    Hero* b = Believer("b", {1, 2}, 1, 2);
    Role("soldier", Camp::Blue, {3, 2}, 5, {"soldier"})->data->belief = 9;  // not tagged: does not pay
    auto* power = Give(owner, "神圣之力", {"2", "church", "5"}, 1);
    EXPECT_FALSE(power->StartDeal(0));
    b->data->belief = 3;
    // The strengthening skill sits on the wall, not on the owner, and still adds its 3 to the
    // owner's gain.
    Give(wall, "神圣强化", {"3"});
    ASSERT_TRUE(power->StartDeal(0));
    power->Show();
    EXPECT_EQ(Belief(owner) + Belief(b), 0);  // the owner pays too; 5 of 5
    EXPECT_EQ(Att(owner), 5 + 2 + 3);
}

// The amount gathered is the smaller of devotion and stored belief, and the blow is a random whole
// number from 0 up to one less than that. Devotion 4 with 2 stored gathers 2, so the enemy loses 0
// or 1.
TEST_F(Spending, ChastisementTakesEachDevotionAndStrikesBelowTheSum) {
    struct Case {
        int faith;
        int belief;
        int gathered;
    };
    const Case cases[] = {{1, 1, 1}, {1, 9, 1}, {4, 2, 2}, {0, 5, 0}};
    for (const Case& c : cases)
        for (int seed = 1; seed <= 10; ++seed) {
            game::GameRandom::Init(seed);
            Hero* owner = Believer("owner", {2, 2}, c.faith, c.belief);
            Hero* enemy = Role("enemy", Camp::Red, {2, 4}, 50);
            auto* punish = Give<game::skill::惩戒>(owner, "惩戒", {}, 1);
            ASSERT_TRUE(punish->StartDeal(0));
            EXPECT_EQ(punish->intValue, c.gathered);
            EXPECT_EQ(Belief(owner), c.belief - c.gathered);
            const int dealt = 50 - Att(enemy);
            EXPECT_GE(dealt, 0);
            // The floor of 1 keeps the bound usable when nothing is gathered: the damage must then
            // be below 1, which means 0.
            EXPECT_LT(dealt, std::max(c.gathered, 1)) << c.gathered;  // 1 gathered always deals 0
            // A target is chosen only when something was gathered, so Show below also runs without
            // one in the last case.
            EXPECT_EQ(punish->_target.Get() != nullptr, c.gathered > 0);
            punish->Show();
            ClearBoard();
        }
}

// The skill still counts as started with no enemy on the board. Show then has to cope with an
// empty target and leave no tip.
TEST_F(Spending, ChastisementWithoutALivingEnemyDoesNothing) {
    Hero* owner = Believer("owner", {2, 2}, 3, 3);
    auto* punish = Give<game::skill::惩戒>(owner, "惩戒", {}, 1);
    ASSERT_TRUE(punish->StartDeal(0));
    EXPECT_EQ(punish->_target.Get(), nullptr);
    punish->Show();
    EXPECT_TRUE(tips.empty());
}

// The pool is all the stored belief of the tagged believers, 4 + 2 = 6, not limited by their
// devotion of 1. It is smaller than the enemies' 12 attack, so it can run out before the last one.
TEST_F(Spending, DivinePunishmentSpendsThePoolOnEnemiesWithAttackOnly) {
    for (int seed = 1; seed <= 30; ++seed) {
        game::GameRandom::Init(seed);
        Hero* owner = Believer("owner", {2, 2}, 1, 4);
        Hero* b = Believer("b", {1, 2}, 1, 2);
        Hero* spent = Role("spent", Camp::Red, {0, 4}, 5);
        // Cancels the base attack of 5, so this enemy stands at 0 and must get no bullet, although
        // it is alive and was added first.
        spent->data->attack = -5;  // no attack left
        Hero* e1 = Role("e1", Camp::Red, {1, 4}, 4);
        Hero* e2 = Role("e2", Camp::Red, {2, 4}, 4);
        Hero* e3 = Role("e3", Camp::Red, {3, 4}, 4);
        auto* punish = Give<game::skill::神罚>(owner, "神罚", {"", "church"}, 1);
        ASSERT_TRUE(punish->StartDeal(0));
        EXPECT_EQ(Belief(owner) + Belief(b), 0);
        EXPECT_EQ(punish->intValue, 6);
        EXPECT_FALSE(punish->_bullets.contains(spent));
        const int dealt = 12 - Att(e1) - Att(e2) - Att(e3);
        EXPECT_LE(dealt, 6) << seed;
        EXPECT_EQ(Att(spent), 0);
        // Once the pool is spent, no later enemy is hit.
        int pool = 6;
        // Replays the spending in the order the enemies were added. If e1 loses 4 and e2 loses 2,
        // the pool is at 0 and e3 must still have its full 4.
        for (Hero* e : {e1, e2, e3}) {
            if (pool <= 0) {
                EXPECT_EQ(Att(e), 4) << seed;
            }
            pool -= 4 - Att(e);
        }
        punish->Show();
        EXPECT_FALSE(owner->coinText->transform().parent()->gameObject().activeSelf());  // "0" stays hidden
        ClearBoard();
    }
}

// An enemy with attack is present, so the refusal can only come from the empty store.
TEST_F(Spending, DivinePunishmentNeedsABelieverWithBelief) {
    Hero* owner = Believer("owner", {2, 2}, 1, 0);
    Role("e", Camp::Red, {2, 4}, 4);
    auto* punish = Give(owner, "神罚", {"", "church"}, 1);
    EXPECT_FALSE(punish->StartDeal(0));
}

// The bonus is booked in attackBuff as soon as the skill starts; Show adds the visible number.
TEST_F(Spending, EliteEquipmentAddsItsBonusForTheRound) {
    Hero* h = Role("h", Camp::Blue, {2, 2}, 5);
    auto* elite = Give(h, "精锐装备", {"3"});
    ASSERT_TRUE(elite->StartDeal(0));
    EXPECT_EQ(h->data->attackBuff, 3);
    elite->Show();
    EXPECT_TRUE(Shown("3"));
}

}  // namespace
