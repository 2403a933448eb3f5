// The per-battle allowances, the markers and what the shop reads of the wall.
#include <gmock/gmock.h>

#include "ArtifactFixture.h"
#include "skills/artifact/Allowances.h"
#include "skills/artifact/Markers.h"
#include "skills/artifact/ShopPassives.h"
#include "ui/battle/ShopRules.h"

using game::Camp;
using game::WallShopSkills;

namespace {

using wktest::ArtifactTest;

// The parameter is the name of a skill class, so one test body checks the same contract for each
// allowance listed below.
class Allowances : public ArtifactTest, public ::testing::WithParamInterface<const char*> {};

// Every allowance starts at parameter 1 and is full again after the battle, however much was spent.
TEST_P(Allowances, StartFullAndRefillAtBattleEnd) {
    const std::string type = GetParam();
    game::Wall* wall = MakeWall(Camp::Blue);
    game::skill::BaseSkill* skill = Give(wall, type, {"2"});
    ASSERT_NE(skill, nullptr) << type;
    EXPECT_EQ(skill->intValue, 2);
    // The shop's count is looked up by name on the wall and has to agree with the skill's own
    // intValue.
    EXPECT_EQ(WallShopSkills::Count(type), 2);
    // Writing 0 stands for spending everything, which keeps the test independent of how each
    // allowance is used up.
    skill->intValue = 0;
    wall->skill->BattleEnd();
    EXPECT_EQ(skill->intValue, 2);
}

INSTANTIATE_TEST_SUITE_P(Artifacts, Allowances,
                         ::testing::Values("免费刷新", "免费购买", "免费移除", "免费神器", "更多神器", "命运卡牌"));

// Use() takes one from the allowance and tells whether there was one to take. The second round
// shows that BattleEnd brings back both refreshes after the allowance had run dry.
TEST_F(ArtifactTest, TwoFreeRefreshesEveryBattleThenTheyArePaid) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Give(wall, "免费刷新", {"2"});
    for (int battle = 0; battle < 2; ++battle) {
        EXPECT_TRUE(WallShopSkills::Use("免费刷新")) << battle;
        EXPECT_TRUE(WallShopSkills::Use("免费刷新")) << battle;
        EXPECT_FALSE(WallShopSkills::Use("免费刷新")) << "the third refresh is paid, battle " << battle;
        wall->skill->BattleEnd();
    }
}

TEST_F(ArtifactTest, DestinyCardsAreReadNotSpent) {
    game::Wall* wall = MakeWall(Camp::Blue);
    EXPECT_EQ(WallShopSkills::DestinyCopies(), 0);
    Give(wall, "命运卡牌", {"2"});
    EXPECT_EQ(WallShopSkills::DestinyCopies(), 2);
    // The same read again gives 2, so asking for the copies takes nothing away, unlike Use().
    EXPECT_EQ(WallShopSkills::DestinyCopies(), 2);
}

TEST_F(ArtifactTest, MarkersAreFoundByClassAndRefreshSurchargeIsParameterOne) {
    game::Wall* wall = MakeWall(Camp::Blue);
    EXPECT_EQ(WallShopSkills::RefreshSurcharge(), 0);
    EXPECT_EQ(WallShopSkills::Find("神器刷新"), nullptr);
    Give<game::skill::商店刷新>(wall, "商店刷新", {"3"});
    auto* marker = Give<game::skill::神器刷新>(wall, "神器刷新");
    // Give() casts to the requested class, so a non-null result proves that the name created a
    // skill of that very type.
    ASSERT_NE(Give<game::skill::冒险禁令>(wall, "冒险禁令", {"a", "b"}), nullptr);
    EXPECT_EQ(WallShopSkills::RefreshSurcharge(), 3);
    EXPECT_EQ(WallShopSkills::Find("神器刷新"), marker);
    // 2 * 5 = 10 plus the surcharge of 3 makes 13.
    EXPECT_EQ(game::RefreshPrice(2, 5, WallShopSkills::RefreshSurcharge()), 13);
}

// The shop only takes what can act now: a wall skill that cannot act is passed over, as Get<T> does.
TEST_F(ArtifactTest, ShopLookupsPassOverSkillsThatCannotAct) {
    game::Wall* wall = MakeWall(Camp::Blue);
    // The blocked skill is added first and holds the larger number, so a lookup that ignored can
    // would return it and count 4.
    auto* off = Add(wall, "off");
    off->can = false;
    off->intValue = 4;
    auto* on = Add(wall, "on");
    on->intValue = 1;
    EXPECT_EQ(WallShopSkills::Find("Probe"), on);
    EXPECT_EQ(WallShopSkills::Count("Probe"), 1);
    EXPECT_TRUE(WallShopSkills::Use("Probe"));
    // The one use of the working skill is gone, and the 4 of the blocked one must not be drawn on
    // instead.
    EXPECT_FALSE(WallShopSkills::Use("Probe"));
    EXPECT_EQ(off->intValue, 4);
    // Has() does not look at can, so it returns the first skill of the class, the blocked one.
    EXPECT_EQ(wall->skill->Has<game::skill::Probe>(), off);
}

// With no wall on the board the lookups have to answer null, false and 0, so the shop can ask at
// any time.
TEST_F(ArtifactTest, NoWallNoArtifacts) {
    EXPECT_EQ(WallShopSkills::Find("免费刷新"), nullptr);
    EXPECT_FALSE(WallShopSkills::Use("免费刷新"));
    EXPECT_EQ(WallShopSkills::Discount(), 0);
}

// ---- 打折 ------------------------------------------------------------------------------------

struct DiscountCase {
    const char* what;
    int cost;
    int price;
    // The whole text with its markup is compared: the old cost, then the saving in small green
    // figures, or the bare cost if nothing is saved.
    const char* label;
};

class Discounts : public ArtifactTest, public ::testing::WithParamInterface<DiscountCase> {};

// Parameter 1 = 3 and two merchants on the board: every offer is 6 cheaper, never below 0, saving in green.
TEST_P(Discounts, ThreePerMerchant) {
    const DiscountCase& c = GetParam();
    game::Wall* wall = MakeWall(Camp::Blue);
    // Two blue merchants at 3 each make 6; the farmer has the wrong name and the merchant below
    // belongs to the other side.
    for (const char* name : {"merchant", "farmer", "merchant"}) MakeRole(Camp::Blue)->data->string_name = name;
    MakeRole(Camp::Red)->data->string_name = "merchant";  // not the player's
    auto* discount = Give<game::skill::打折>(wall, "打折", {"3", "merchant"});
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->GetCount(), 6);
    const game::OfferPrice offer = game::PriceOffer(c.cost, WallShopSkills::Discount(), false);
    EXPECT_EQ(offer.price, c.price) << c.what;
    EXPECT_EQ(offer.label, c.label) << c.what;
}

// The label shows what is really saved, not the full discount: a cost of 4 less 6 stops at 0, so
// it reads -4. An offer of 10 falls to 4 and reads -6.
INSTANTIATE_TEST_SUITE_P(
    Artifacts, Discounts,
    ::testing::Values(DiscountCase{"a dear offer", 10, 4, "10<size=20><color=#00ff00>(-6)</color></size>"},
                      DiscountCase{"an offer cheaper than the discount", 4, 0,
                                   "4<size=20><color=#00ff00>(-4)</color></size>"},
                      DiscountCase{"a free offer saves nothing", 0, 0, "0"}));

TEST_F(ArtifactTest, DiscountWithoutTheNamedRoleIsZero) {
    game::Wall* wall = MakeWall(Camp::Blue);
    MakeRole(Camp::Blue)->data->string_name = "farmer";
    // The artifact is there but finds no merchant, so the price label stays plain, without an
    // empty saving behind it.
    Give(wall, "打折", {"3", "merchant"});
    EXPECT_EQ(WallShopSkills::Discount(), 0);
    EXPECT_EQ(game::PriceOffer(7, WallShopSkills::Discount(), false).label, "7");
}

}  // namespace
