// The economy on the smallest board: harvesters wear down the resources beside them and pay silver
// with flying coins; coin skills raise this production's yield; the herder crops wool; the moat-clearer's
// resource comes back whole at the end of the battle; and the markers that change their numbers.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "skills/works/Wool.h"
#include "skills/economy/CoinBoost.h"
#include "skills/economy/Harvest.h"
#include "skills/economy/Herding.h"

using game::Camp;
using game::Hero;
using game::TipType;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

// ---- the harvest family ---------------------------------------------------------------------

struct HarvestCase {
    const char* name;
    const char* type;             // 伐木 or 挖矿
    const char* resource;         // the resource's role id (also parameter 3)
    const char* wallMarker;       // a marker on the player's wall, or ""
    int wornTo;                   // the resource's durability after the harvest
    int paid;                     // silver paid
};

class Harvest : public EconomyTest, public ::testing::WithParamInterface<HarvestCase> {};

TEST_P(Harvest, WearsTheResourceBesideItAndPaysWhenTheCoinLands) {
    const HarvestCase& c = GetParam();
    if (*c.wallMarker) Give(wall, c.wallMarker, {}, 0, ESkillTrigger::All);
    Hero* worker = Card(Shipped::Spearman, Cell(0));
    Hero* resource = Card(c.resource, Cell(1));
    Hero* far = Card(c.resource, Cell(2));  // two cells away: out of range 1
    const int farBefore = Durability(far);
    // Parameter 2 is the silver for one durability taken, parameter 3 picks the resource by role
    // id, and the closing 1 is the range: Cell(1) is beside the worker at Cell(0), while Cell(2)
    // is two columns off.
    Give(worker, c.type, {"", "3", c.resource}, 1);
    ASSERT_TRUE(Fire(worker, ESkillTrigger::Count));
    // Both checks must come before the next frame runs. The wear belongs to the trigger itself,
    // but the pay travels with the coin tip and lands after RunUntil has advanced the frames.
    EXPECT_EQ(Durability(resource), c.wornTo) << "worn at once, when the trigger fires";
    EXPECT_EQ(gold, 0) << "the silver waits for the coin";
    ASSERT_TRUE(RunUntil([&] { return gold == c.paid; })) << "paid " << gold;
    EXPECT_EQ(Durability(far), farBefore);
    // The untouched far resource still has its full durability, so it serves as the starting
    // value: a mine of 4 worn to 2 gives 2 taken and the single tip "-2".
    const int taken = Durability(far) - c.wornTo;
    EXPECT_EQ(TipsOf(TipType::Durable), std::vector<std::string>{std::to_string(-taken)});
}

// Pay is the durability taken times 3: a tree going from 3 to 2 pays 3, and a mine going from 4 to
// 2 under 高效开采 pays 6. The generator turns the name field into the test's suffix, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Economy, Harvest,
                         ::testing::Values(HarvestCase{"Logging", "伐木", Shipped::Tree, "", 2, 3},
                                           HarvestCase{"Mining", "挖矿", Shipped::Mine, "", 3, 3},
                                           HarvestCase{"EfficientMiningTakesTwiceAndPaysTwice", "挖矿",
                                                       Shipped::Mine, "高效开采", 2, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tree has 1 left and the marker takes 2, so its durability ends at -1 and is not held at 0.
// The pay follows the 2 taken at 2 silver apiece, giving 4, not the 1 that was left.
TEST_F(EconomyTest, AWornOutResourceLeavesTheBoardAndTheRunButStillPays) {
    Give(wall, "高效开采", {}, 0, ESkillTrigger::All);
    Hero* miner = Card(Shipped::Spearman, Cell(0));
    Hero* tree = Card(Shipped::Tree, Cell(1));
    tree->data->durability = -2;  // 1 left
    Give(miner, "挖矿", {"", "2", Shipped::Tree}, 1);
    ASSERT_TRUE(Fire(miner, ESkillTrigger::Count));
    EXPECT_EQ(Durability(tree), -1);
    // Ref reads as null once its object is destroyed, so the check after the frames can ask it
    // where the raw tree pointer could already dangle.
    const platform::Ref<Hero> stump(tree);  // the tree's object goes once it has died
    ASSERT_TRUE(RunUntil([&] { return gold == 4; }));
    EXPECT_TRUE(!stump || stump->isDead) << "left when its bar was redrawn";
    EXPECT_EQ(InRoster(Shipped::Tree), 0);
}

TEST_F(EconomyTest, AnOldHandLosesNoDurabilityAndStillPays) {
    Hero* cutter = Card(Shipped::Woodcutter, Cell(0));  // 伐木: 2 silver a tree
    Hero* tree = Card(Shipped::Tree, Cell(1));
    Give(tree, "老油条", {"1"}, 0, ESkillTrigger::All);
    ASSERT_TRUE(Fire(cutter, ESkillTrigger::Count));
    EXPECT_EQ(Durability(tree), 3);
    ASSERT_TRUE(RunUntil([&] { return gold == 2; }));
}

TEST_F(EconomyTest, OnlyResourcesWithDurabilityLeftAreHarvestedAndEnemiesNeverMine) {
    Hero* cutter = Card(Shipped::Woodcutter, Cell(0));
    Hero* tree = Card(Shipped::Tree, Cell(1));
    Give(tree, "清理壕沟", {}, 0, ESkillTrigger::All);  // stays on the board at 0
    // 3 - 3 = 0. The tree is still beside the cutter, so Fire returning false comes from the empty
    // durability and not from a missing target.
    tree->data->durability = -3;
    EXPECT_FALSE(Fire(cutter, ESkillTrigger::Count));

    Hero* enemy = Card(Shipped::Foreman, {6, 8}, Camp::Red);  // 挖矿 on mines
    Card(Shipped::Mine, {7, 8}, Camp::Red);
    EXPECT_FALSE(Fire(enemy, ESkillTrigger::Count));
}

TEST_F(EconomyTest, AMineThatRanDryIsWholeAgainAtTheBattlesEnd) {
    Hero* miner = Card(Shipped::Foreman, Cell(0));  // 挖矿: 3 silver a durability
    Hero* mine = Card(Shipped::Mine, Cell(1));      // holds 矿道清理 (清理壕沟)
    mine->data->durability = -3;
    ASSERT_TRUE(Fire(miner, ESkillTrigger::Count));
    ASSERT_TRUE(RunUntil([&] { return gold == 3; }));
    EXPECT_EQ(Durability(mine), 0);
    EXPECT_FALSE(mine->isDead) << "the moat-clearer keeps it on the board";
    tips.clear();
    mine->skill->BattleEnd();
    EXPECT_EQ(Durability(mine), 4);
    EXPECT_EQ(TipsOf(TipType::Durable), std::vector<std::string>{"4"});
}

// The tip is the total after refilling, not the amount regained: the mine is still at 4 of 4,
// gains 0 and shows "4". A role without durability that holds the same skill shows nothing.
TEST_F(EconomyTest, ClearingTheMoatShowsTheFullDurabilityEvenWhenNothingWasLost) {
    Hero* mine = Card(Shipped::Mine, Cell(1));
    mine->skill->BattleEnd();
    EXPECT_EQ(TipsOf(TipType::Durable), std::vector<std::string>{"4"});
    Hero* plain = Card(Shipped::Farmer, Cell(2));
    Give(plain, "清理壕沟", {}, 0, ESkillTrigger::All);
    tips.clear();
    plain->skill->BattleEnd();
    EXPECT_TRUE(TipsOf(TipType::Durable).empty()) << "no durability, no tip";
}

TEST_F(EconomyTest, ATrainedHunterGainsAttackForEveryPreyFarEnoughBelowIt) {
    // 猎鹰人: rarity 3, 狩猎 (3 silver a prey at least 1 rarity below), tagged "trained" (狩猎训练 1).
    Hero* hunter = Card("r_11_4_1", Cell(0));
    Hero* hare = Card(Shipped::Hare, Cell(1));  // rarity 1
    Hero* hare2 = Card(Shipped::Hare, Cell(3));
    // Read before firing, because the training raises it during the trigger: 1 for each of the two
    // hares. The 2 × 3 silver follows later with the coins.
    const int attack = hunter->data->GetAttack();
    ASSERT_TRUE(Fire(hunter, ESkillTrigger::Count));
    EXPECT_EQ(Durability(hare), 1);
    EXPECT_EQ(Durability(hare2), 1);
    EXPECT_EQ(hunter->data->GetAttack(), attack + 2);
    ASSERT_TRUE(RunUntil([&] { return gold == 6; }));

    // A gap of 2 rarities is more than these prey are below a knight.
    Hero* picky = Card(Shipped::Knight, Cell(5));
    // Parameter 3 is the smallest rarity gap. The knight has rarity 2 and the hares rarity 1, a
    // gap of 1 where 2 is asked.
    Give(picky, "狩猎", {"", "3", "2", "beast", "prey"}, 1);
    EXPECT_FALSE(Fire(picky, ESkillTrigger::Count));
}

// ---- tax and the levy -----------------------------------------------------------------------

struct TaxCase {
    const char* name;
    bool levy;       // the collector holds 强征 {1, -1}
    bool numbness;   // the player's wall holds 麻木
    int tax;         // the collector's coin of this production
    int attackLoss;  // each taxed worker's attack change
};

class Tax : public EconomyTest, public ::testing::WithParamInterface<TaxCase> {};

// The collector at (7, 5) has a farmer on either side. Plain tax is 1 × 2 = 2; 强征 adds 1 per taxed
// role, (1 + 1) × 2 = 4, and costs the farmers 1 attack each. 麻木 on the wall cancels that loss but
// leaves the tax at 4.
TEST_P(Tax, CollectsFromEveryTaggedRoleInRange) {
    const TaxCase& c = GetParam();
    if (c.numbness) Give(wall, "麻木", {}, 0, ESkillTrigger::All);
    Hero* collector = Card(Shipped::Knight, Cell(1));
    Hero* left = Card(Shipped::Farmer, Cell(0));
    Hero* right = Card(Shipped::Farmer, Cell(2));
    Card(Shipped::Spearman, Cell(4));  // no worker: not taxed
    if (c.levy) Give(collector, "强征", {"1", "-1"}, 0, ESkillTrigger::All);
    Give(collector, "收税", {"1", "worker"}, 1);
    const int before = left->data->GetAttack();
    ASSERT_TRUE(Fire(collector, ESkillTrigger::Count));
    EXPECT_EQ(collector->data->GetCoin(), c.tax);
    EXPECT_EQ(left->data->GetAttack(), before + c.attackLoss);
    EXPECT_EQ(right->data->GetAttack(), before + c.attackLoss);
    // The numbers change within the trigger, but the tips come from queued displays, so the queues
    // must run empty before the tips are counted.
    ASSERT_TRUE(ShowsDone());
    const std::vector<std::string> attackTips = TipsOf(TipType::Attack);
    EXPECT_EQ(attackTips.size(), c.attackLoss == 0 ? 0u : 2u) << "an attack tip per taxed role, only with a loss";
    EXPECT_EQ(TipsOf(TipType::Coin), std::vector<std::string>{std::to_string(c.tax)});
}

INSTANTIATE_TEST_SUITE_P(Economy, Tax,
                         ::testing::Values(TaxCase{"Plain", false, false, 2, 0},
                                           TaxCase{"ForcedLevy", true, false, 4, -1},
                                           TaxCase{"ForcedLevyOnANumbWall", true, true, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, EnemiesCollectNoTax) {
    Hero* collector = Card(Shipped::Knight, {7, 8}, Camp::Red);
    Card(Shipped::Farmer, {6, 8}, Camp::Red);
    Give(collector, "收税", {"1", "worker"}, 1);
    EXPECT_FALSE(Fire(collector, ESkillTrigger::Count));
}

// ---- coin for this production ---------------------------------------------------------------

struct FaithCase {
    int coin;   // the believer's coin
    int bonus;  // what 信仰 with factor 0.5 gives it
};

class Faith : public EconomyTest, public ::testing::WithParamInterface<FaithCase> {};

// The product is truncated toward zero, then raised to at least 1: 3 × 0.5 = 1.5 gives 1, 5 gives
// 2, 0 gives 1, and -4, whose half is -2, gives 1 as well.
TEST_P(Faith, GivesHalfTheBelieversCoinTruncatedButAtLeastOne) {
    Hero* priest = Card(Shipped::Spearman, Cell(0));
    Hero* believer = Card("r_4_2_1", Cell(1));  // 牧师, church
    believer->data->int_coin = GetParam().coin;
    Give(priest, "信仰", {"0.5", "church"}, 1);
    ASSERT_TRUE(Fire(priest, ESkillTrigger::Count));
    EXPECT_EQ(believer->data->coinBuff, GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Economy, Faith,
                         ::testing::Values(FaithCase{3, 1}, FaithCase{5, 2}, FaithCase{0, 1}, FaithCase{-4, 1}));

TEST_F(EconomyTest, AHarvestOfNoCoinAddsNothingAndShowsNoCoin) {
    Hero* poor = Card(Shipped::Spearman, Cell(0));
    Hero* rich = Card(Shipped::Farmer, Cell(2));
    Give(poor, "丰收", {"1", "1"});
    Give(rich, "丰收", {"1", "2"});
    // Both triggers report success, even the one whose gain is 0. The difference shows in the
    // tips: a single "2" and no "0".
    ASSERT_TRUE(Fire(poor, ESkillTrigger::Count));
    ASSERT_TRUE(Fire(rich, ESkillTrigger::Count));
    EXPECT_EQ(poor->data->coinBuff, 0);
    EXPECT_EQ(rich->data->coinBuff, 2);
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(TipsOf(TipType::Coin), std::vector<std::string>{"2"});
}

TEST_F(EconomyTest, CirculationCountsRolesByTheirDisplayName) {
    Hero* bank = Card(Shipped::Spearman, Cell(1));
    Hero* merchant = Card(Shipped::Merchant, Cell(0));
    Hero* lookalike = Card(Shipped::Farmer, Cell(2));
    // Counting by id would find one merchant and give 2; with the farmer renamed, two roles match
    // and give 2 × 2 = 4.
    lookalike->data->string_name = merchant->data->string_name;  // another id, the same name
    Give(bank, "流通", {"2", merchant->data->string_name}, 1);
    ASSERT_TRUE(Fire(bank, ESkillTrigger::Count));
    EXPECT_EQ(bank->data->coinBuff, 4);
}

TEST_F(EconomyTest, TradeAndFarmingReachOnlyTheirPartners) {
    Hero* trader = Card(Shipped::Spearman, Cell(1));
    Hero* farmer = Card(Shipped::Farmer, Cell(0));    // worker + upgrade: a partner
    Hero* merchant = Card(Shipped::Merchant, Cell(2));  // worker only
    // Both tags are required: the merchant is in range and a worker but lacks "upgrade", so it
    // gets nothing.
    Give(trader, "贸易", {"2", "worker", "upgrade"}, 1);
    ASSERT_TRUE(Fire(trader, ESkillTrigger::Count));
    EXPECT_EQ(farmer->data->coinBuff, 2);
    EXPECT_EQ(merchant->data->coinBuff, 0);

    Hero* settler = Card(Shipped::Knight, Cell(3));
    // 耕作 picks its partner by role id and adds to coin, whereas 贸易 adds to coinBuff, the part that
    // counts for this production.
    Give(settler, "耕作", {"1", Shipped::Farmer}, 1);
    ASSERT_TRUE(Fire(settler, ESkillTrigger::Count));
    EXPECT_EQ(farmer->data->coin, 1) << "for good, not only this production";
    EXPECT_EQ(merchant->data->coin, 0);
}

// ---- wool and the herder --------------------------------------------------------------------

TEST_F(EconomyTest, TheHerderCropsAllTheWoolAndTheSheepStartsAgainFromNothing) {
    Hero* sheep = Card(Shipped::Sheep, Cell(1));  // 白羊: 羊毛, coin 1
    Hero* bare = Card(Shipped::Sheep, Cell(3));   // no wool yet
    auto* wool = sheep->skill->Get<game::skill::羊毛>();
    ASSERT_NE(wool, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Fire(sheep, ESkillTrigger::Count));
    EXPECT_EQ(wool->Stored(), 3);
    Hero* shepherd = Card("r_11_2_1", Cell(0));  // 牧羊人: 放牧 at the production
    ASSERT_TRUE(Fire(shepherd, ESkillTrigger::Produce));
    // Both sheep are next to the shepherd, at (7, 5) and (6, 6); the stored wool is what separates
    // them.
    ASSERT_EQ(shepherd->skill->Has<game::skill::放牧>()->targets.size(), 1u) << "the bare sheep is left alone";
    (void)bare;
    ASSERT_TRUE(RunUntil([&] { return gold == 3; }));
    EXPECT_EQ(wool->Stored(), 0);
    // With the first sheep cropped and the second still without wool, no sheep in range has a
    // store, so the skill can't start again.
    EXPECT_FALSE(shepherd->skill->Has<game::skill::放牧>()->CanDeal()) << "nothing left to crop";
}

}  // namespace
}  // namespace wktest
