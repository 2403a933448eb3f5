// Attack hooks: charge and its markers, stuns, reloads, splash and pierce, glory and hero's destiny.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "skills/combat/Charge.h"
#include "skills/combat/CombatSignals.h"
#include "skills/combat/Splash.h"
#include "skills/combat/Stun.h"

using game::Camp;
using game::Hero;

namespace {

using Hooks = wktest::CombatTest;

TEST_F(Hooks, AChargeBoostsOncePerPlacementAndItsWallMarkerMultipliesAgain) {
    struct Case {
        int attack;
        const char* factor;
        const char* wallBonus;  // 冲锋强化, or null
        int gain;
    };
    const Case cases[] = {{5, "0.5", nullptr, 2}, {5, "0.5", "0.5", 5}, {4, "1.0", nullptr, 4}, {3, "0.2", nullptr, 0}};
    int y = 0;
    for (const Case& c : cases) {
        if (c.wallBonus) Give(wall, "冲锋强化", {c.wallBonus});
        // Earlier knights stay on the board, so each case takes the next row.
        Hero* k = Role("knight", Camp::Blue, {0, y++}, c.attack);
        auto* charge = Give<game::skill::冲锋>(k, "冲锋", {c.factor});
        ASSERT_TRUE(charge->StartDeal(0));
        EXPECT_EQ(charge->intValue, c.gain) << c.attack << " × " << c.factor;
        EXPECT_EQ(Att(k), c.attack + c.gain);
        EXPECT_FALSE(charge->CanDeal());  // spent for this placement
        charge->ReInit();
        EXPECT_TRUE(charge->CanDeal());
        // The wall outlives the case, so a marker left on it would also raise the gains of the
        // cases that follow.
        if (c.wallBonus) wall->skill->Get("冲锋强化")->Delete();
        Frames(1);
    }
}

// Round takes the cooldown step before it asks CanDeal, so a stun has to outlast one step for each
// round it costs. Parameter 1 loses the first round and acts in the second; parameter 2 acts only
// in the third.
TEST_F(Hooks, StunsSkipTheRightNumberOfAttackRounds) {
    struct Case {
        const char* rounds;  // 冲锋眩晕 parameter 1
        std::vector<bool> acts;
    };
    const Case cases[] = {{"1", {false, true, true}}, {"2", {false, false, true}}};
    int y = 0;
    for (const Case& c : cases) {
        Hero* k = Role("knight", Camp::Blue, {0, y}, 5);
        Give(k, "冲锋", {"0.5"});
        Give(k, "冲锋眩晕", {c.rounds});
        Hero* orc = Role("orc", Camp::Red, {4, y++}, 100);
        // Attack is called directly, with no StartDeal on the charge first, and the stun is still
        // expected. The orc's 100 attack doubles as its life, so the knight's blow cannot fell it
        // before its rounds are counted.
        AttackOf(k)->Attack(orc);
        std::vector<bool> acts;
        for (int round = 0; round < 3; ++round) acts.push_back(Round(orc));
        EXPECT_EQ(acts, c.acts) << c.rounds;
    }
}

// Chances of 0 and 1 make each outcome certain whatever the random draw. The tag picks which
// chance counts: a hero with chances 0 and 1.0 is not stunned, because the second belongs to
// bosses, and a soldier escapes even with both at 1.0.
TEST_F(Hooks, AChanceStunHitsHeroesAndBossesOnlyAndIsRaisedByHeavyBlows) {
    struct Case {
        const char* tag;
        const char* heroChance;
        const char* bossChance;
        const char* heavy;  // 重击强化, or null
        bool stunned;
    };
    const Case cases[] = {
        {"hero", "1.0", "0", nullptr, true},   {"boss", "0", "1.0", nullptr, true},
        {"soldier", "1.0", "1.0", nullptr, false}, {"hero", "0", "1.0", nullptr, false},
        {"hero", "0.5", "0", "1.0", true},     // 0.5 × 2: every draw stuns
    };
    // Five cases fill rows 0 to 4 of the 5 x 5 board; a sixth would need its roles cleared or
    // placed elsewhere.
    int y = 0;
    for (const Case& c : cases) {
        if (c.heavy) Give(wall, "重击强化", {c.heavy});
        Hero* a = Role("mace", Camp::Blue, {0, y}, 2);
        auto* stun = Give<game::skill::概率眩晕>(a, "概率眩晕", {c.heroChance, c.bossChance});
        Hero* e = Role("e", Camp::Red, {4, y++}, 100, {c.tag});
        int told = 0;
        auto heard = game::skill::CombatSignals::OnStunned().Connect([&](Hero* h) { told += h == e; });
        auto shot = AttackOf(a)->Attack(e);
        EXPECT_EQ(stun->_isDeal, c.stunned) << c.tag;
        // The stun is in force as soon as Attack returns, before the shot lands. A cooldown of 2
        // costs one round: the next step leaves 1, the one after it 0.
        EXPECT_EQ(AttackOf(e)->Cooldown(), c.stunned ? 2 : 0) << c.tag;
        // Drops the tips shown so far, so that Shown below can only find one raised by the
        // landing.
        tips.clear();
        EXPECT_EQ(told, 0);  // the board learns of it when the blow lands
        Land(shot);
        EXPECT_EQ(Shown("概率眩晕"), c.stunned) << c.tag;
        EXPECT_EQ(told, c.stunned ? 1 : 0) << c.tag;
        if (c.heavy) wall->skill->Get("重击强化")->Delete();
        Frames(1);
    }
}

// In these rows the second parameter is the reload, and 快速装填 takes its own number off it. The
// crossbow's 2 loses two rounds and fires in the third; shortened to 1 it loses one, fires, and
// reloads again in the third. A splash reload of 1 shortened to 0 fires every round.
TEST_F(Hooks, ReloadsCoolTheAttackDownAndQuickReloadShortensThem) {
    struct Case {
        const char* type;
        std::vector<std::string> params;
        const char* quick;  // 快速装填 on the role, or null
        std::vector<bool> acts;  // the rounds after the first shot
    };
    const Case cases[] = {
        {"弩箭", {"1", "2"}, nullptr, {false, false, true}},
        {"弩箭", {"1", "2"}, "1", {false, true, false}},
        {"溅射", {"1", "1"}, nullptr, {false, true, false}},
        {"溅射", {"1", "1"}, "1", {true, true, true}},
        {"准备", {"0.5", "1"}, nullptr, {false, true, false}},
    };
    int y = 0;
    for (const Case& c : cases) {
        Hero* a = Role("bow", Camp::Blue, {0, y}, 4);
        Give(a, c.type, c.params);
        if (c.quick) Give(a, "快速装填", {c.quick});
        // Up to four shots hit this target in a case, so its attack of 1000 keeps it standing and
        // a false round can only come from the reload.
        Role("target", Camp::Red, {4, y++}, 1000);
        ASSERT_TRUE(Round(a)) << c.type;
        std::vector<bool> acts;
        for (int round = 0; round < 3; ++round) acts.push_back(Round(a));
        EXPECT_EQ(acts, c.acts) << c.type << (c.quick ? " quick" : "");
        mgr->ClearRoles(Camp::Red);
        Frames(1);
    }
}

// The bonus is added after the blow, so it counts from the next shot on: 100 - 4 = 96, the bow
// rises to 4 + 3 = 7, then 96 - 7 = 89. The reload of 0 lets both rounds fire.
TEST_F(Hooks, ACrossbowAddsItsShotAttackAfterEachShot) {
    Hero* a = Role("bow", Camp::Blue, {0, 0}, 4);
    Give(a, "弩箭", {"3", "0"});
    Hero* e = Role("e", Camp::Red, {4, 0}, 100);
    ASSERT_TRUE(Round(a));
    EXPECT_EQ(Att(e), 96);  // the shot's damage came first
    EXPECT_EQ(Att(a), 7);
    ASSERT_TRUE(Round(a));
    EXPECT_EQ(Att(e), 89);
}

// A splash of range 1 from (0, 0) on `main` (0, 4): what main, its neighbour, the role two cells away and a
// player role lose, and how many splash hits show at the landing.
class Splash : public Hooks {
protected:
    // The losses in `lost` stand in the order main, next, two, mine, and a null `more` leaves the
    // splash at its own range. The damage is taken within Round; Land afterwards only runs the
    // display.
    void Check(const char* more, std::vector<int> lost) {
        if (more) Give(wall, "溅射增加", {more});
        Hero* a = Role("mage", Camp::Blue, {0, 0}, 5);
        auto* splash = Give<game::skill::溅射>(a, "溅射", {"1", "0"});
        Hero* main = Role("main", Camp::Red, {0, 4}, 50);
        Hero* next = Role("next", Camp::Red, {1, 4}, 50);
        Hero* two = Role("two", Camp::Red, {2, 4}, 50);
        Hero* mine = Role("mine", Camp::Blue, {1, 1}, 50);
        // Pins the target, so the expected losses do not depend on how the attack would choose
        // among three enemies.
        AttackOf(a)->targetFunc = [main] { return main; };
        ASSERT_TRUE(Round(a));
        EXPECT_EQ(std::vector<int>({50 - Att(main), 50 - Att(next), 50 - Att(two), 50 - Att(mine)}), lost);
        // The splash hits show (and reach their cells) when the main shot lands.
        std::vector<const Hero*> reached;
        auto heard = game::skill::CombatSignals::OnReached().Connect([&](Hero*, Hero* h) { reached.push_back(h); });
        EXPECT_TRUE(reached.empty());
        Land(AttackOf(a)->bulletData());
        // Each splash hit keeps one entry in _bullets and must raise OnReached once as the main
        // shot lands.
        EXPECT_EQ(reached.size(), splash->_bullets.size());
    }
};

TEST_F(Splash, ReachesItsRange) { Check(nullptr, {5, 5, 0, 0}); }
// The increase of 1 turns range 1 into 2, which takes in the role at (2, 4), two cells from the
// target at (0, 4).
TEST_F(Splash, ReachesFurtherWithSplashIncrease) { Check("1", {5, 5, 5, 0}); }

TEST_F(Hooks, PierceHitsTheRoleBehindTheTarget) {
    // Against enemies "behind" is one row up; against the player's roles one row down.
    Hero* a = Role("spear", Camp::Blue, {2, 0}, 6);
    Give(a, "穿透");
    Hero* front = Role("front", Camp::Red, {2, 2}, 20);
    Hero* behind = Role("behind", Camp::Red, {2, 3}, 20);
    Hero* below = Role("below", Camp::Red, {2, 1}, 20);
    // The role in row 1 is nearer to the spear than the target, so it would show a pierce that
    // went the wrong way.
    AttackOf(a)->targetFunc = [front] { return front; };
    ASSERT_TRUE(Round(a));
    EXPECT_EQ(Att(front), 14);
    EXPECT_EQ(Att(behind), 14);
    EXPECT_EQ(Att(below), 20);

    Hero* orc = Role("orc", Camp::Red, {0, 4}, 5);
    Give(orc, "穿透");
    Hero* mine = Role("mine", Camp::Blue, {0, 2}, 20);
    Hero* back = Role("back", Camp::Blue, {0, 1}, 20);
    AttackOf(orc)->targetFunc = [mine] { return mine; };
    ASSERT_TRUE(Round(orc));
    EXPECT_EQ(Att(back), 15);
}

// Both skills set the attack's single dealFunc, so the one given last replaces the other's step.
// The order of the two Give calls is therefore what this test rests on.
TEST_F(Hooks, TheLaterOfSplashAndPierceOwnsTheAttacksSteps) {
    Hero* a = Role("both", Camp::Blue, {2, 0}, 6);
    Give(a, "溅射", {"1", "0"});
    Give(a, "穿透");
    Hero* front = Role("front", Camp::Red, {2, 2}, 20);
    Hero* side = Role("side", Camp::Red, {1, 2}, 20);
    Hero* behind = Role("behind", Camp::Red, {2, 3}, 20);
    AttackOf(a)->targetFunc = [front] { return front; };
    ASSERT_TRUE(Round(a));
    EXPECT_EQ(Att(behind), 14);
    EXPECT_EQ(Att(side), 20);  // the splash has no step left
    a->skill->Get("穿透")->Delete();
    EXPECT_FALSE(AttackOf(a)->dealFunc);  // deleting either empties the field
}

TEST_F(Hooks, GloryBoostsOnlyAgainstAStrongerTarget) {
    const std::pair<int, int> cases[] = {{5, 10}, {10, 10}, {10, 5}};  // owner, target attack
    int y = 0;
    for (auto [mine, theirs] : cases) {
        Hero* a = Role("glory", Camp::Blue, {0, y}, mine);
        Give(a, "荣耀", {"0.5"});
        Hero* e = Role("e", Camp::Red, {4, y++}, theirs);
        // The comparison is strict, so equal attacks get no boost. For 5 against 10 the damage is
        // 5 × 1.5 = 7.5, cut to 7.
        const int expected = mine < theirs ? static_cast<int>(mine * 1.5f) : mine;
        EXPECT_EQ(AttackOf(a)->GetDamage(e), expected) << mine << " vs " << theirs;
    }
}

// No targetFunc is set here, so the choice is the skill's own: it passes over the weak role in the
// hero's column. Between the two roles with 9, the one created first is taken, and the other keeps
// its full attack.
TEST_F(Hooks, HerosDestinyAimsAtTheStrongestEnemy) {
    Hero* a = Role("hero", Camp::Blue, {0, 0}, 5);
    Give(a, "勇者宿命");
    Role("weak", Camp::Red, {0, 4}, 3);
    Hero* strong = Role("strong", Camp::Red, {1, 4}, 9);
    Hero* equal = Role("equal", Camp::Red, {2, 4}, 9);
    ASSERT_TRUE(Round(a));
    EXPECT_EQ(AttackOf(a)->target.Get(), strong);  // the earliest among equals
    EXPECT_EQ(Att(equal), 9);
}

}  // namespace
