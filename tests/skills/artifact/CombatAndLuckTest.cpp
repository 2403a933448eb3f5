// Critical multipliers in the attack damage, and the luck of the player's side.
#include <gmock/gmock.h>

#include "ArtifactFixture.h"
#include "skills/attack/Attack.h"

using game::Camp;

namespace {

using wktest::ArtifactTest;

// An empty parameter list means that the skill is not given at all, which differs from a skill
// whose draw fails.
struct CritCase {
    const char* what;
    int attack;
    std::vector<std::string> chance;  // 概率暴击's parameters; empty: none
    std::vector<std::string> corner;  // 角落暴击's parameters; empty: none
    int damage;
};

class Criticals : public ArtifactTest, public ::testing::WithParamInterface<CritCase> {};

TEST_P(Criticals, MultiplyTheAttackDamage) {
    const CritCase& c = GetParam();
    // The hero stands at {0, 0}, a corner of the board, which the corner critical depends on.
    game::Hero* hero = MakeRole(Camp::Blue, {0, 0}, c.attack);
    auto* attack = dynamic_cast<game::skill::攻击*>(
        hero->skill->Create(Record("攻击", "", game::skill::ESkillTrigger::All)));
    ASSERT_NE(attack, nullptr);
    if (!c.chance.empty()) Give(hero, "概率暴击", c.chance);
    if (!c.corner.empty()) Give(hero, "角落暴击", c.corner);
    // The damage is asked for without a target, so only the attacker's own numbers go into it.
    EXPECT_EQ(attack->GetDamageAttack(nullptr), c.damage) << c.what;
}

// Each critical multiplies by 1 plus its bonus, and the two factors are multiplied, not added: 7 *
// 2 * 1.5 = 21. The result is cut down to a whole number: 5 * 2 * 1.25 = 12.5 gives 12, and 7 *
// 1.5 = 10.5 gives 10. A chance of 1 always passes and -1 never does.
INSTANTIATE_TEST_SUITE_P(
    Artifacts, Criticals,
    ::testing::Values(CritCase{"both, chance passed: 3 times", 7, {"1", "1.0"}, {"0.5"}, 21},
                      CritCase{"both, truncated", 5, {"1", "1.0"}, {"0.25"}, 12},
                      CritCase{"chance failed: the corner alone, truncated", 7, {"-1", "1.0"}, {"0.5"}, 10},
                      CritCase{"chance alone", 7, {"1", "0.5"}, {}, 10},
                      CritCase{"no criticals", 7, {}, {}, 7},
                      CritCase{"no attack left: nothing to multiply", 0, {"1", "1.0"}, {"0.5"}, 0}));

TEST_F(ArtifactTest, CriticalsDoNotActWithoutAttack) {
    game::Hero* hero = MakeRole(Camp::Blue, {0, 0}, 3);
    auto* chance = Give(hero, "概率暴击", {"1", "1"});
    auto* corner = Give(hero, "角落暴击", {"0.5"});
    EXPECT_TRUE(chance->CanDeal());
    EXPECT_TRUE(corner->CanDeal());
    // The run-time change cancels the base attack of 3, so nothing is left and neither critical
    // may act.
    hero->data->attack = -3;
    EXPECT_FALSE(chance->CanDeal());
    EXPECT_FALSE(corner->CanDeal());
}

TEST_F(ArtifactTest, ChanceIsDrawnAtEveryBlow) {
    game::Hero* hero = MakeRole(Camp::Blue, {0, 0}, 10);
    auto* attack = dynamic_cast<game::skill::攻击*>(
        hero->skill->Create(Record("攻击", "", game::skill::ESkillTrigger::All)));
    Give(hero, "概率暴击", {"0.5", "1"});
    int crits = 0;
    // A critical doubles the attack of 10 to 20. If the draw were made once and kept, the count
    // would be 0 or 200.
    for (int i = 0; i < 200; ++i) crits += attack->GetDamageAttack(nullptr) == 20;
    // About 100 of 200 blows are expected, with a standard deviation near 7, so limits 40 away on
    // either side leave practically no room for a chance failure.
    EXPECT_GT(crits, 60);
    EXPECT_LT(crits, 140);
}

// ---- luck -----------------------------------------------------------------------------------

TEST_F(ArtifactTest, LuckIsZeroWithoutLuckSkills) {
    MakeWall(Camp::Blue);
    MakeRole(Camp::Blue);
    EXPECT_EQ(game::skill::ArtifactAnswers::Luck(), 0.0f);
    // The binding is checked first, because the next line reaches the luck through it.
    ASSERT_TRUE(game::data::DataMgr::battle);
    EXPECT_EQ(game::data::DataMgr::Battle().Luck(), 0.0f);
}

TEST_F(ArtifactTest, LuckAddsTheWallAndThePlayersRoles) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Give(wall, "幸运增加", {"10"});
    Give(MakeRole(Camp::Blue), "幸运增加", {"5"});
    Give(MakeRole(Camp::Blue), "幸运增加", {"5"});
    // The enemy's 100 must not count: 10 from the wall and twice 5 from the blue roles make 20.
    Give(MakeRole(Camp::Red), "幸运增加", {"100"});
    EXPECT_EQ(game::data::DataMgr::Battle().Luck(), 20.0f);
}

// Rarity 1 weighs 100 and rarity 3 weighs 1; a luck of 990 divides rarity 1 by 100, so both rolls land on 3
// about half the time instead of about once in a hundred.
TEST_F(ArtifactTest, LuckTiltsTheShopAndTheArtifactRolls) {
    const char* weights = R"({"1": 100, "2": 0, "3": 1, "4": 0, "5": 0})";
    tables->Write("Shop", std::string(R"({"ShopData": [{"id": "s", "map_rare": )") + weights + "}]}");
    tables->Write("Rolls", std::string(R"({"RollData": [{"id": "a", "map_rare": )") + weights + "}]}");
    // The fixture loaded the catalog before these two tables were written, so it has to be loaded
    // again for the rolls to find them.
    game::data::test::TableDir::Load();
    game::Wall* wall = MakeWall(Camp::Blue);
    // Both rolls have the same signature, so one counter serves the shop and the artifacts: how
    // many of 400 rolls give rarity 3.
    const auto threes = [](int (*roll)(std::string_view), const char* id) {
        int n = 0;
        for (int i = 0; i < 400; ++i) n += roll(id) == 3;
        return n;
    };
    using game::data::DataMgr;
    // A weight of 1 in 101 makes about 4 of 400, well under 30. With the luck given below the
    // weights are 1 to 1, about 200 of 400, well over 120.
    EXPECT_LT(threes(&DataMgr::GetShopRare, "s"), 30);
    EXPECT_LT(threes(&DataMgr::GetArtifactRare, "a"), 30);
    Give(wall, "幸运增加", {"990"});
    EXPECT_GT(threes(&DataMgr::GetShopRare, "s"), 120);
    EXPECT_GT(threes(&DataMgr::GetArtifactRare, "a"), 120);
}

}  // namespace
