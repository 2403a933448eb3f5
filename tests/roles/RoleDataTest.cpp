// The damage and bonus arithmetic of a role's record.
#include <gtest/gtest.h>

#include <limits>

#include "data/records/RoleData.h"

using game::data::RoleData;

namespace {

// The int_ values are the base; attack and health are the running changes on top, so damage is
// negative. Bonuses keep their defaults.
RoleData Make(int intAtt, int intHealth, int attack = 0, int health = 0) {
    RoleData d;
    d.int_att = intAtt;
    d.int_health = intHealth;
    d.attack = attack;
    d.health = health;
    return d;
}

TEST(RoleData, ValuesSumTheirParts) {
    RoleData d = Make(10, 4, -3, 1);
    d.attackBuff = 2;
    d.attackExtra = 5;
    d.int_coin = 3;
    d.coin = 2;
    d.coinBuff = 1;
    d.int_durability = 6;
    d.durability = -2;
    // 10 - 3 + 2 + 5 = 14. The maximum leaves out the damage, 10 + 2 + 5 = 17, and the value
    // without buff leaves out damage and buff alike, 10 + 5 = 15.
    EXPECT_EQ(d.GetAttack(), 14);
    EXPECT_EQ(d.GetMaxAttack(), 17);
    EXPECT_EQ(d.GetAttackNoBuff(), 15);
    EXPECT_EQ(d.GetHealth(), 5);
    EXPECT_EQ(d.GetAttackAndHealth(), 19);
    EXPECT_EQ(d.GetCoin(), 6);
    EXPECT_EQ(d.GetCoinNoBuff(), 5);
    EXPECT_EQ(d.GetDurability(), 4);
}

TEST(RoleData, SumsStopAtTheEndsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Each sum has to stop at the limit, since signed overflow is undefined. GetAttackAndHealth
    // adds two values already at the limit, so it needs its own stop.
    RoleData d = Make(kMax, kMax, 5, 5);
    d.attackExtra = kMax;
    d.int_coin = kMax;
    d.coin = 1;
    EXPECT_EQ(d.GetAttack(), kMax);
    EXPECT_EQ(d.GetMaxAttack(), kMax);
    EXPECT_EQ(d.GetAttackNoBuff(), kMax);
    EXPECT_EQ(d.GetHealth(), kMax);
    EXPECT_EQ(d.GetAttackAndHealth(), kMax);
    EXPECT_EQ(d.GetCoin(), kMax);
    RoleData low = Make(kMin, kMin, -5, -5);
    EXPECT_EQ(low.GetAttack(), kMin);
    EXPECT_EQ(low.GetAttackAndHealth(), kMin);
    RoleData grown = Make(1, 1);
    // Here the growth itself overflows: three times the largest int is out of range before the
    // base is even added.
    grown.int_att1 = kMax;
    grown.OnLevel(3);
    EXPECT_EQ(grown.int_att, kMax);
}

TEST(RoleData, OnLevelGrowsTheBaseValues) {
    RoleData d = Make(10, 4);
    d.int_coin = 1;
    d.int_att1 = 2;
    d.int_coin1 = 3;
    d.int_health1 = 1;
    // Growth is added once per level given: 10 + 3 * 2 = 16, 1 + 3 * 3 = 10 and 4 + 3 * 1 = 7. The
    // running change to attack stays at 0.
    d.OnLevel(3);
    EXPECT_EQ(d.int_att, 16);
    EXPECT_EQ(d.int_coin, 10);
    EXPECT_EQ(d.int_health, 7);
    EXPECT_EQ(d.attack, 0);
}

struct ClearCase {
    int attackBuff, attack, expectAttack;
};
class ClearBuffTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearBuffTest, BuffRepairsDamageButNeverAboveZero) {
    const ClearCase c = GetParam();
    RoleData d = Make(10, 0, c.attack);
    d.attackBuff = c.attackBuff;
    d.coinBuff = 4;
    // Damage of 5 with a buff of 3 becomes damage of 2, so the current attack is 8 before and
    // after. Damage of 1 would become +2 and stops at 0, and a negative buff does not deepen the
    // damage.
    d.ClearBuff();
    EXPECT_EQ(d.attack, c.expectAttack);
    EXPECT_EQ(d.attackBuff, 0);
    EXPECT_EQ(d.coinBuff, 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, ClearBuffTest,
                         ::testing::Values(ClearCase{3, -5, -2}, ClearCase{3, -1, 0}, ClearCase{3, 0, 0},
                                           ClearCase{0, -5, -5}, ClearCase{-2, -5, -5}));

struct DropCase {
    const char* name;
    int intHealth, health, attack, blow;
    int expectHealth, expectAttack;
    bool expectAlive;
};
class DropHpTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropHpTest, ShieldFirstThenAttack) {
    const DropCase c = GetParam();
    RoleData d = Make(5, c.intHealth, c.attack, c.health);
    // Attack is always based on 5. A blow of 6 on a shield of 4 uses up the shield and passes 2
    // on, leaving attack 3. The result is true only while attack stays above zero, so a blow of
    // exactly 5 without a shield kills.
    EXPECT_EQ(d.DropHp(c.blow), c.expectAlive) << c.name;
    EXPECT_EQ(d.health, c.expectHealth) << c.name;
    EXPECT_EQ(d.attack, c.expectAttack) << c.name;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, DropHpTest,
    ::testing::Values(
        // name, int_health, health, attack, blow -> health, attack, alive
        DropCase{"shield takes it", 4, 0, 0, 3, -3, 0, true},
        DropCase{"blow equal to shield", 4, 0, 0, 4, -4, 0, true},
        DropCase{"overflow lowers attack", 4, 0, 0, 6, -4, -2, true},
        DropCase{"no shield, whole blow on attack", 0, 0, 0, 3, 0, -3, true},
        DropCase{"attack reaches exactly zero", 0, 0, 0, 5, 0, -5, false},
        DropCase{"attack below zero", 0, 0, -1, 7, 0, -8, false},
        DropCase{"raised shield counts", 2, 3, 0, 5, -2, 0, true},
        DropCase{"negative blow raises shield", 1, 0, 0, -3, 3, 0, true},
        // A shield already below its base (a blow earlier) still only gives what is left.
        DropCase{"spent shield", 4, -4, 0, 2, -4, -2, true}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast matters
        // because isalnum is undefined for negative char values. Case names must still differ
        // after the replacement.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RoleData, SubCurHealthNeverTouchesAttack) {
    RoleData d = Make(5, 4, -1);
    // Returns the part of the blow the shield could not take: 4 - 3 leaves 1, so nothing is passed
    // on.
    EXPECT_EQ(d.SubCurHealth(3), 0);
    EXPECT_EQ(d.health, -3);
    EXPECT_EQ(d.attack, -1);
    // One left on the shield: a blow of 4 overflows by 3 and empties it.
    EXPECT_EQ(d.SubCurHealth(4), 3);
    EXPECT_EQ(d.health, -4);
    EXPECT_EQ(d.GetHealth(), 0);
    EXPECT_EQ(d.attack, -1);
}

TEST(RoleData, SubCurAttackReportsWhatIsLeft) {
    RoleData d = Make(5, 9);
    // Goes past the shield: 5 - 4 leaves 1 and returns true, one more leaves 0 and returns false,
    // and the 9 points of health are untouched.
    EXPECT_TRUE(d.SubCurAttack(4));
    EXPECT_EQ(d.attack, -4);
    EXPECT_FALSE(d.SubCurAttack(1));
    EXPECT_EQ(d.health, 0);
}

}  // namespace
