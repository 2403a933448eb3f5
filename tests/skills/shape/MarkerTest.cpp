// Markers and modifiers: every marker is made by its class name and found by its reader's lookup; the gem
// pays only the player and with the ore's extra chance; the old hand saves durability by its chance; the
// durability gain; rage stacking changes nothing.
#include <gtest/gtest.h>

#include "ShapeFixture.h"
#include "skills/framework/Prophecy.h"
#include "skills/marker/Markers.h"
#include "skills/marker/Modifiers.h"

using game::Camp;
using game::Hero;
using game::TipType;

namespace wktest {
namespace {

// Adds nothing to ShapeTest but a suite name of its own. The parameterised suites below derive
// from it, so each case gets a fresh fixture with its own tables and run.
class MarkerTest : public ShapeTest {};

class MarkerLookups : public MarkerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MarkerLookups, AreMadeByNameAndFoundByTheirClass) {
    Hero* hero = MakeRole(Camp::Blue, {7, 5});
    // Give passes the one string as both the record's name and its class, so the same parameter
    // serves for the object's name and for the lookup below.
    game::skill::BaseSkill* marker = Give(hero, GetParam(), {"1", "1"});
    ASSERT_NE(marker, nullptr) << GetParam();
    EXPECT_EQ(marker->gameObject().name, GetParam());
    // Compares pointers, so the lookup has to return the very instance just created, not merely
    // some skill of that class.
    EXPECT_EQ(hero->skill->GetClass({GetParam()}), marker);
}

INSTANTIATE_TEST_SUITE_P(Skills, MarkerLookups,
                         ::testing::Values("毕业", "毕业强化", "无限升级", "升级强化", "补位", "优质矿", "怒火叠加",
                                           "狼强化"));

// Runs the battle hooks in order and then checks that the attack is still the 4 passed to
// MakeRole, that no range was added and that no tip appeared.
TEST_F(MarkerTest, RageStackingChangesNothing) {
    Hero* hero = MakeRole(Camp::Blue, {7, 5}, 4);
    ASSERT_NE(Give(hero, "怒火叠加", {"3"}), nullptr);
    hero->skill->BarrierStart();
    hero->skill->RoundStart();
    hero->skill->AttackStart();
    hero->skill->AttackEnd();
    EXPECT_EQ(hero->data->GetAttack(), 4);
    EXPECT_EQ(hero->skill->GetRange(), 0);
    EXPECT_TRUE(tips.empty());
}

struct GemCase {
    const char* what;
    Camp camp;
    std::string chance;
    std::string ore;  // parameter 1 of the wall's 优质矿, none when empty
    bool pays;
};

class Gems : public MarkerTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(Gems, PayTheirSilverByChance) {
    const GemCase& c = GetParam();
    game::Wall* wall = MakeWall(Camp::Blue);
    // An empty string means no ore is created at all. In the ore case the gem's -1 is lifted by 2
    // to 1, the same chance as the sure gem.
    if (!c.ore.empty()) Give(wall, "优质矿", {c.ore});
    Hero* hero = MakeRole(c.camp, {7, 5});
    auto* gem = Give<game::skill::宝石>(hero, "宝石", {c.chance, "3"});
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->CanDeal(), c.pays) << c.what;
    if (!c.pays) return;
    // Zeroing the coin and dropping earlier tips makes the checks below measure Show alone: tips
    // are counted from index 0 and the coin equals the payout.
    run.SetCoin(0);
    tips.clear();
    gem->Show();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1].text, "3");
    EXPECT_EQ(tips[1].type, TipType::CoinPop);
    EXPECT_EQ(run.Coin(), 3) << "the gem's coin pays 3 silver";
}

INSTANTIATE_TEST_SUITE_P(Skills, Gems,
                         ::testing::Values(GemCase{"a sure gem", Camp::Blue, "1", "", true},
                                           GemCase{"no chance", Camp::Blue, "-1", "", false},
                                           GemCase{"the ore lifts it", Camp::Blue, "-1", "2", true},
                                           GemCase{"an enemy's gem never pays", Camp::Red, "1", "", false}));

struct OldHandCase {
    std::string chance;
    bool saves;
};

class OldHands : public MarkerTest, public ::testing::WithParamInterface<OldHandCase> {};

TEST_P(OldHands, SaveDurabilityByTheirChance) {
    Hero* hero = MakeRole(Camp::Blue, {7, 5});
    auto* oldHand = Give(hero, "老油条", {GetParam().chance});
    ASSERT_NE(oldHand, nullptr);
    // The lookup itself draws the chance and shows the tip, so five lookups give five tips at
    // chance 1 and none at chance 0. An extra GetClass call here would change the count checked
    // below.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hero->skill->GetClass({"老油条"}) != nullptr, GetParam().saves);
    EXPECT_EQ(tips.size(), GetParam().saves ? 5u : 0u) << "each save shows the name";
}

INSTANTIATE_TEST_SUITE_P(Skills, OldHands, ::testing::Values(OldHandCase{"0", false}, OldHandCase{"1", true}));

TEST_F(MarkerTest, DurabilityUpGrowsTheRecordWithATip) {
    Hero* hero = MakeRole(Camp::Blue, {7, 5});
    // Has to be set before Give, because the gain is applied while the skill is being created: 2 +
    // 3 = 5, with no hook fired.
    hero->data->int_durability = 2;
    ASSERT_NE(Give(hero, "耐久增加", {"3"}), nullptr);
    EXPECT_EQ(hero->data->GetDurability(), 5);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, "3");
    EXPECT_EQ(tips[0].type, TipType::Durable);
}

}  // namespace
}  // namespace wktest
