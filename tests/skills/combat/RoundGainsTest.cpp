// Attack for the round (bonuses, auras, wildness) and the revival of fallen roles.
#include <gmock/gmock.h>

#include "CombatFixture.h"
#include "skills/combat/Auras.h"
#include "skills/combat/Intimidation.h"
#include "skills/combat/LastStand2.h"
#include "skills/combat/Revival.h"
#include "skills/combat/Wild.h"

using game::Camp;
using game::Hero;

namespace {

using RoundGains = wktest::CombatTest;

// The expected gains, with fractions cut off: 强壮 gives 7 × 0.5 = 3.5, so 3, while 1 × 0.5 comes to
// 0 and StartDeal returns false. 背水一战 follows the wall's lost share (30 of 100 gives 10 × 0.3 =
// 3), 血战 the share that is left (50 of 100 gives 5). 列阵 and 魔法阵 take name and amount in opposite
// order and multiply by the two roles in range: 2 × 2 = 4 and 3 × 2 = 6.
TEST_F(RoundGains, OwnBonusesFollowTheirNumbersAndAZeroBonusDoesNotFire) {
    struct Case {
        const char* type;
        std::vector<std::string> params;
        int attack;
        int wallLost;  // of the wall's 100
        int gain;       // 0: does not fire
    };
    const Case cases[] = {
        {"强壮", {"0.5"}, 1, 0, 0},     {"强壮", {"0.5"}, 7, 0, 3},
        {"背水一战", {}, 10, 0, 0},     {"背水一战", {}, 10, 30, 3},
        {"血战", {}, 10, 50, 5},        {"血战", {}, 10, 0, 10},
        {"列阵", {"枪兵", "2"}, 5, 0, 4},  // two 枪兵 in range
        {"魔法阵", {"3", "枪兵"}, 5, 0, 6},
        {"抱团", {"1", "soldier", "kingdom"}, 5, 0, 1},  // one neighbour carries both tags
    };
    for (const Case& c : cases) {
        // Damage to the wall is a negative offset on its attack of 100. Setting it in every case
        // also heals the wall after a case that lowered it.
        wall->data->attack = -c.wallLost;
        Hero* owner = Role("owner", Camp::Blue, {2, 2}, c.attack);
        Role("枪兵", Camp::Blue, {1, 2}, 1, {"soldier", "kingdom"});
        Role("枪兵", Camp::Blue, {3, 2}, 1, {"soldier"});
        Role("枪兵", Camp::Blue, {0, 0}, 1, {"soldier", "kingdom"});  // out of range
        // The area of 1 covers the ring around (2, 2): both side neighbours are in, and the role
        // at (0, 0), two rings out, is not.
        auto* skill = Give(owner, c.type, c.params, 1);
        const bool fired = skill->StartDeal(0);
        EXPECT_EQ(fired, c.gain > 0) << c.type << " " << c.attack;
        EXPECT_EQ(Att(owner), c.attack + c.gain) << c.type;
        // The next case puts its roles on the same cells, so these have to go first.
        mgr->ClearRoles(Camp::Blue);
        Frames(1);
    }
}

// The bonus is a share of each receiver's own attack, not of the captain's: 10 × 0.3 = 3 for the
// archer. For the weak role 1 × 0.3 is cut to 0 and raised to 1. The captain lacks the tag and
// gains nothing from its own aura.
TEST_F(RoundGains, AurasGiveToTaggedRolesInRange) {
    Hero* captain = Role("captain", Camp::Blue, {2, 2}, 4);
    Hero* archer = Role("archer", Camp::Blue, {1, 2}, 10, {"ranged"});
    Hero* weak = Role("weak", Camp::Blue, {3, 2}, 1, {"ranged"});
    Hero* foot = Role("foot", Camp::Blue, {2, 1}, 10, {"soldier"});
    Hero* far = Role("far", Camp::Blue, {0, 0}, 10, {"ranged"});
    auto* aura = Give(captain, "增伤光环", {"0.3", "ranged"}, 1);
    ASSERT_TRUE(aura->StartDeal(0));
    EXPECT_EQ(Att(archer), 13);
    EXPECT_EQ(Att(weak), 2);  // at least 1
    EXPECT_EQ(Att(foot), 10);
    EXPECT_EQ(Att(far), 10);
    EXPECT_EQ(Att(captain), 4);
}

// The liquor on the wall adds its 2 to the courage's 3, so each target goes from 5 to 10. The
// drummer carries the soldier tag too, by the fixture's default, but the two liquor tips show that
// it is not a target of its own skill.
TEST_F(RoundGains, CourageGivesMoreWithStrongLiquorAndNamesIt) {
    Hero* drummer = Role("drummer", Camp::Blue, {2, 2}, 4);
    Hero* a = Role("a", Camp::Blue, {1, 2}, 5, {"soldier"});
    Hero* b = Role("b", Camp::Blue, {3, 2}, 5, {"soldier"});
    Give(wall, "烈酒", {"2"});
    auto* courage = Give(drummer, "壮胆", {"3", "soldier"}, 1);
    ASSERT_TRUE(courage->StartDeal(0));
    EXPECT_EQ(Att(a), 10);
    EXPECT_EQ(Att(b), 10);
    // The attack is already raised by StartDeal; the tips come with Show, so they must be read
    // after it.
    courage->Show();
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "烈酒"), 2);  // one per target
}

// The owner gains as well, although its tag is soldier: 4 + 2 = 6. The skill is given only the
// amount, so the tag it looks for is its own.
TEST_F(RoundGains, ValourGivesOnlyToRolesTaggedRole) {
    Hero* hero = Role("hero", Camp::Blue, {2, 2}, 4);
    Hero* person = Role("person", Camp::Blue, {1, 2}, 5, {"role"});
    Hero* beast = Role("beast", Camp::Blue, {3, 2}, 5, {"beast"});
    auto* valour = Give(hero, "英勇", {"2"}, 1);
    ASSERT_TRUE(valour->StartDeal(0));
    EXPECT_EQ(Att(hero), 6);
    EXPECT_EQ(Att(person), 7);
    EXPECT_EQ(Att(beast), 5);
}

// The order is Arm, StartDeal, then AttackStart, which disarms the skill again. The draw runs from
// 0 to the role's attack, both included, and replaces that attack; the checks hold for any draw,
// and a draw of 0 leaves the role unable to attack.
TEST_F(RoundGains, WildnessDrawsOnlyWhenArmedAndANeutralRolesAttackBecomesTheDraw) {
    Hero* wolf = Role("wolf", Camp::Blue, {2, 2}, 6, {"neutral"});
    auto* wild = Give<game::skill::野性>(wolf, "野性");
    EXPECT_FALSE(wild->CanDeal());
    EXPECT_FALSE(AttackOf(wolf)->CanDeal());  // a neutral role attacks only when wild
    wild->Arm();
    ASSERT_TRUE(wild->StartDeal(0));
    EXPECT_GE(wild->intValue, 0);
    EXPECT_LE(wild->intValue, 6);
    EXPECT_EQ(Att(wolf), wild->intValue);
    EXPECT_EQ(AttackOf(wolf)->CanDeal(), wild->intValue > 0);
    wild->AttackStart();
    EXPECT_FALSE(wild->CanDeal());

    // With an attack of 0 the only possible draw is 0, so this role never gets to attack however
    // often it is armed.
    Hero* pup = Role("pup", Camp::Blue, {0, 0}, 0, {"neutral"});
    auto* never = Give<game::skill::野性>(pup, "野性");
    for (int i = 0; i < 5; ++i) {
        never->Arm();
        never->StartDeal(0);
        EXPECT_EQ(never->intValue, 0);
        EXPECT_FALSE(AttackOf(pup)->CanDeal());
    }
}

// Two wolves in range at 2 each give 5 + 4 = 9. The alpha has the default soldier tag, so it does
// not count itself.
TEST_F(RoundGains, AWolfPackCountsItsKindInRange) {
    Hero* alpha = Role("alpha", Camp::Blue, {2, 2}, 5);
    Role("w1", Camp::Blue, {1, 2}, 1, {"wolf"});
    Role("w2", Camp::Blue, {3, 2}, 1, {"wolf"});
    auto* pack = Give<game::skill::狼群>(alpha, "狼群", {"2", "wolf"}, 1);
    EXPECT_FALSE(pack->CanDeal());  // not armed
    pack->Arm();
    ASSERT_TRUE(pack->StartDeal(0));
    EXPECT_EQ(Att(alpha), 9);
}

// An owner of rarity 3 can bring back rarity 1 but not 3, and an owner of rarity 2 not even rarity
// 1. The tear lifts this limit but not the tag: the beast stays in the graveyard in every case.
TEST_F(RoundGains, RevivalIsLimitedByRarityUnlessTheGoddesssTearIsOnTheWall) {
    struct Case {
        int ownerRare;
        bool tear;
        std::vector<std::string> revivable;
    };
    const Case cases[] = {{3, false, {"common"}}, {2, false, {}}, {2, true, {"common", "rare"}}};
    for (const Case& c : cases) {
        auto common = Record("common", 3, {{"1", "holy"}});
        common->int_rare = 1;
        auto rare = Record("rare", 3, {{"1", "holy"}});
        rare->int_rare = 3;
        auto beast = Record("beast", 3, {{"1", "beast"}});
        beast->int_rare = 1;
        run.graveyards = {common, rare, beast};
        if (c.tear) Give(wall, "女神之泪");
        Hero* priest = Role("priest", Camp::Blue, {2, 2}, 3, {"holy"}, c.ownerRare);
        auto* revival = Give<game::skill::复活>(priest, "复活", {"2", "holy"});
        std::vector<std::string> names;
        // No StartDeal is needed: the candidates are already in `heroes` once CanDeal has said
        // yes. If it says no, the names stay empty, as the second case expects.
        if (revival->CanDeal())
            for (const auto& r : revival->heroes) names.push_back(r->string_name);
        EXPECT_EQ(names, c.revivable) << c.ownerRare << (c.tear ? " with the tear" : "");
        mgr->ClearRoles(Camp::Blue);
        if (c.tear) wall->skill->Get("女神之泪")->Delete();
        Frames(1);
    }
}

TEST_F(RoundGains, ARevivedRoleLeavesTheGraveyardAndIsDealtBackOneFrameAfterTheDisplay) {
    auto fallen = Record("fallen", 4, {{"1", "holy"}});
    fallen->int_rare = 1;
    run.graveyards = {fallen};
    Hero* priest = Role("priest", Camp::Blue, {2, 2}, 3, {"holy"}, 3);
    auto* revival = Give<game::skill::复活>(priest, "复活", {"1", "holy"});
    ASSERT_TRUE(revival->StartDeal(0));
    revival->Show();
    // Show must not place the role itself; PlaceHero, which fills `placed`, is called in a later
    // frame.
    EXPECT_TRUE(placed.empty());
    Frames(2);
    EXPECT_TRUE(run.graveyards.empty());
    ASSERT_EQ(placed.size(), 1u);
    // The very record that fell is dealt back and rejoins the run's roles.
    EXPECT_EQ(placed[0], fallen);
    EXPECT_THAT(run.roles, ::testing::Contains(fallen));
    EXPECT_FALSE(revival->CanDeal());  // nobody is left to bring back
}

}  // namespace

namespace {

using RoundGains = wktest::CombatTest;

// A side's intimidation is elected by a frame, both after creation and after the acting one is
// deleted, so each CanDeal that expects a yes needs Frames(1) before it. No area is given, yet
// both enemies lose 2, and attack may drop below zero: 1 - 2 = -1.
TEST_F(RoundGains, OnlyOneIntimidationOfASideActsAndItLowersEveryEnemy) {
    Hero* dragon = Role("dragon", Camp::Blue, {2, 2}, 20);
    Hero* other = Role("other", Camp::Blue, {0, 0}, 20);
    auto* first = Give<game::skill::威压>(dragon, "威压", {"2"});
    auto* second = Give<game::skill::威压>(other, "威压", {"2"});
    Hero* near = Role("near", Camp::Red, {2, 4}, 5);
    Hero* far = Role("far", Camp::Red, {4, 4}, 1);
    EXPECT_FALSE(first->CanDeal());  // elected a frame after creation
    Frames(1);
    EXPECT_TRUE(first->CanDeal());
    EXPECT_FALSE(second->CanDeal());
    ASSERT_TRUE(first->StartDeal(0));
    EXPECT_EQ(Att(near), 3);
    EXPECT_EQ(Att(far), -1);  // wherever it stands
    first->Show();
    EXPECT_TRUE(Shown("-2"));
    first->Delete();
    Frames(1);
    EXPECT_TRUE(second->CanDeal());  // the other takes over
}

// One strike is due for each full share lost. A wall of 20 has shares of 0.25 × 20 = 5, so 11 lost
// gives 2 strikes and 20 lost gives 4. A share that truncates to 0 gives no strikes at all.
TEST_F(RoundGains, LastStandTwoStrikesFirstOnceForEveryLostShareOfTheWall) {
    struct Case {
        int wallAttack;
        int lost;
        int strikes;
    };
    const Case cases[] = {{20, 11, 2}, {20, 0, 0}, {20, 20, 4}, {3, 2, 0}};  // 0.25 × 3 truncates to 0
    for (const Case& c : cases) {
        wall->data->int_att = c.wallAttack;
        // The loss has to be set before the skill is given, since the strikes are read right after
        // its creation, with no StartDeal between.
        wall->data->attack = -c.lost;
        Hero* pope = Role("pope", Camp::Blue, {2, 2}, 5);
        auto* stand = Give<game::skill::背水一战2>(pope, "背水一战2", {"0.25"});
        EXPECT_EQ(stand->intValue, c.strikes) << c.lost << " of " << c.wallAttack;
        EXPECT_EQ(stand->CanDeal(), c.strikes > 0);
        mgr->ClearRoles(Camp::Blue);
        Frames(1);
    }
    Hero* orc = Role("orc", Camp::Red, {2, 4}, 5);
    wall->data->attack = -20;
    EXPECT_FALSE(Give<game::skill::背水一战2>(orc, "背水一战2", {"0.25"})->CanDeal());  // a player's skill only
}

}  // namespace
