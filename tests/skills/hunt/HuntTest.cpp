// The hunters on the smallest board: the stronger hunt compares attacks (a professional counts
// more and takes twice), the blood hunt hands the strength of worn-out prey to the hunter, the
// battue spares the excluded prey and gains attack when shown, penning kills animals for good for
// coin, healing reaches the healer too, and the company of three catches up with the best companion.
#include <gtest/gtest.h>

#include "../economy/EconomyFixture.h"
#include "skills/hunt/Company.h"

using game::Hero;
using game::TipType;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

class HuntTest : public EconomyTest {
protected:
    // A prey (野兔: beast, prey) with the given unbuffed attack and full durability.
    Hero* Prey(int cell, int attack, int durability) {
        Hero* prey = Card(Shipped::Hare, Cell(cell));
        prey->data->int_att = attack;
        prey->data->int_durability = durability;
        return prey;
    }
    // A hunter with the given unbuffed attack (枪兵, soldier, rarity 1).
    Hero* Hunter(int cell, int attack) {
        Hero* hunter = Card(Shipped::Spearman, Cell(cell));
        hunter->data->int_att = attack;
        return hunter;
    }
};

// ---- 狩猎2 ----------------------------------------------------------------------------------------

struct Hunt2Case {
    const char* name;
    int hunterAttack;
    bool professional;  // the hunter holds 专业猎手 {1.5}
    int preyAttack;
    bool hunts;
    int wornTo;  // of 5
    int paid;    // 3 silver per durability taken
};

class Hunt2 : public HuntTest, public ::testing::WithParamInterface<Hunt2Case> {};

// The hunter needs a gap of 3 in attack. 6 against 3 just meets it and 4 against 3 does not; the
// professional's 4 counts as 4 * 1.5 = 6, which meets it against 3 but leaves only 2 against 4.
TEST_P(Hunt2, ComparesAttacksAndAProfessionalCountsMoreAndTakesTwice) {
    const Hunt2Case& c = GetParam();
    Hero* hunter = Hunter(1, c.hunterAttack);
    Hero* prey = Prey(0, c.preyAttack, 5);
    if (c.professional) Give(hunter, "专业猎手", {"1.5"}, 0, ESkillTrigger::All);
    Give(hunter, "狩猎2", {"", "3", "3", "prey"}, 1);
    ASSERT_EQ(Fire(hunter, ESkillTrigger::Count), c.hunts);
    EXPECT_EQ(Durability(prey), c.wornTo);
    if (!c.hunts) return;
    // Payment arrives after the hunt itself, so the test waits for the total instead of reading
    // gold at once.
    ASSERT_TRUE(RunUntil([&] { return gold == c.paid; })) << "paid " << gold;
    // One tip carries the whole change: the professional's two points show as a single -2, since 3
    // - 5 = -2, and not as two tips of -1.
    EXPECT_EQ(TipsOf(TipType::Durable), std::vector<std::string>{std::to_string(c.wornTo - 5)});
}

INSTANTIATE_TEST_SUITE_P(Hunt, Hunt2,
                         ::testing::Values(Hunt2Case{"GapMet", 6, false, 3, true, 4, 3},
                                           Hunt2Case{"GapMissed", 4, false, 3, false, 5, 0},
                                           Hunt2Case{"ProfessionalCountsFourAsSix", 4, true, 3, true, 3, 6},
                                           Hunt2Case{"ProfessionalStillShort", 4, true, 4, false, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HuntTest, TheSecondHuntLooksAtTheTagAndTheUnbuffedAttackOnly) {
    Hero* hunter = Hunter(1, 5);
    Hero* buffed = Prey(0, 1, 3);
    // The gap is 5 - 1 = 4, above both numbers in the parameters. Were the buff counted, the prey
    // would stand at 11 and the hunt would not fire.
    buffed->data->attackBuff = 10;  // this round only: still weak enough
    Hero* tame = Card(Shipped::Sheep, Cell(2));  // beast but no prey
    Give(hunter, "狩猎2", {"", "1", "2", "prey"}, 1);
    ASSERT_TRUE(Fire(hunter, ESkillTrigger::Count));
    auto* hunt = hunter->skill->Get("狩猎2");
    ASSERT_NE(hunt, nullptr);
    // The target list still holds the hunt's choice after firing; a size of 1 proves that the
    // sheep, also next to the hunter, was left out.
    ASSERT_EQ(hunt->targets.size(), 1u);
    EXPECT_EQ(hunt->targets[0].Get(), buffed);
    (void)tame;
}

struct BloodHuntCase {
    const char* name;
    int durabilityLeft;  // before the hunt
    bool bloodHunt;      // the player's wall holds 猎血强化
    int attackGain;
    int coinGain;
};

class BloodHunt : public HuntTest, public ::testing::WithParamInterface<BloodHuntCase> {};

// With 1 left, the hunt's single point brings the prey to 0, and its attack of 4 and coin of 2
// pass to the hunter if the wall holds the reinforcement. With 2 left it survives at 1 and gives
// nothing.
TEST_P(BloodHunt, OnlyPreyWornOutGivesItsStrengthAndOnlyWithTheReinforcement) {
    const BloodHuntCase& c = GetParam();
    if (c.bloodHunt) Give(wall, "猎血强化", {}, 0, ESkillTrigger::All);
    Hero* hunter = Hunter(1, 9);
    Hero* prey = Prey(0, 4, 3);
    prey->data->int_coin = 2;
    // The field is an offset from the full 3, so 1 left is written as -2.
    prey->data->durability = c.durabilityLeft - 3;
    Give(hunter, "狩猎2", {"", "1", "1", "prey"}, 1);
    // The worn-out prey may be destroyed while the shows run, so it is watched through a Ref; the
    // last check accepts either an empty Ref or one whose role is marked dead.
    const platform::Ref<Hero> preyRef(prey);
    ASSERT_TRUE(Fire(hunter, ESkillTrigger::Count));
    EXPECT_EQ(hunter->data->attackExtra, 0) << "the strength passes when the wear is shown";
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(hunter->data->attackExtra, c.attackGain);
    EXPECT_EQ(hunter->data->coin, c.coinGain);
    EXPECT_EQ(HasTip("4", TipType::Attack), c.attackGain > 0);
    EXPECT_EQ(!preyRef || preyRef->isDead, c.durabilityLeft == 1);
}

INSTANTIATE_TEST_SUITE_P(Hunt, BloodHunt,
                         ::testing::Values(BloodHuntCase{"WornOutWithTheReinforcement", 1, true, 4, 2},
                                           BloodHuntCase{"WornButAlive", 2, true, 0, 0},
                                           BloodHuntCase{"WornOutWithout", 1, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 围猎 -----------------------------------------------------------------------------------------

TEST_F(HuntTest, TheBattueSparesTheExcludedPreyAndGainsTheSumWhenShown) {
    Hero* pack = Hunter(1, 3);
    Hero* prey = Prey(0, 1, 4);
    Hero* other = Prey(4, 1, 4);
    Hero* spared = Prey(2, 1, 4);
    spared->data->map_tag->insert_or_assign("9", "spared");  // beast and prey, but spared
    // All three prey stand within range 1 and would lose 2 each; only the excluded tag keeps the
    // third at 4.
    Give(pack, "围猎", {"beast", "prey", "spared", "2"}, 1);
    ASSERT_TRUE(Fire(pack, ESkillTrigger::Count));
    EXPECT_EQ(Durability(prey), 2);
    EXPECT_EQ(Durability(other), 2);
    EXPECT_EQ(Durability(spared), 4);
    EXPECT_EQ(pack->data->attackExtra, 0) << "the gain comes with the display";
    ASSERT_TRUE(ShowsDone());
    // The gain is the durability taken, 2 + 2 = 4. The two prey have attack 1 each, so adding
    // their attacks would have given 2.
    EXPECT_EQ(pack->data->attackExtra, 4);
    EXPECT_TRUE(HasTip("4", TipType::Attack));
    EXPECT_EQ(TipsOf(TipType::Durable), (std::vector<std::string>{"-2", "-2"}));
}

// ---- 圈养 -----------------------------------------------------------------------------------------

struct PenCase {
    const char* name;
    bool reinforced;  // the player's wall holds 圈养强化 {1}
    int coin;         // of three animals
};

class Pen : public HuntTest, public ::testing::WithParamInterface<PenCase> {};

// Each animal pays 2, so three give 6; the reinforcement adds 1 per animal, giving 3 * 3 = 9. The
// knight's rarity 2 is one above the sheep's 1, which meets the gap of 1 asked for here.
TEST_P(Pen, ThreeAnimalsPayCoinForGoodAndLeaveTheRun) {
    const PenCase& c = GetParam();
    if (c.reinforced) Give(wall, "圈养强化", {"1"}, 0, ESkillTrigger::All);
    Hero* keeper = Card(Shipped::Knight, Cell(0));  // rarity 2
    std::vector<platform::Ref<Hero>> animals;
    for (int cell : {1, 3, 4}) animals.emplace_back(Card(Shipped::Sheep, Cell(cell)));  // rarity 1
    Hero* far = Card(Shipped::Sheep, Cell(2));  // two cells away: out of range 1
    Give(keeper, "圈养", {"beast", "beast", "2", "1"}, 1);
    ASSERT_TRUE(Fire(keeper, ESkillTrigger::Count));
    EXPECT_EQ(keeper->data->coin, c.coin) << "for good, at once";
    for (const auto& a : animals) EXPECT_TRUE(a->isDead) << "marked at once";
    // Marking and payment come with the firing, while the move from the deck to the graveyard is
    // checked after the shows have run.
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(InRoster(Shipped::Sheep), 1) << "only the far sheep is left in the deck";
    EXPECT_EQ(run.graveyards.size(), 3u);
    EXPECT_FALSE(far->isDead);
    EXPECT_TRUE(HasTip(std::to_string(c.coin), TipType::Coin));
}

INSTANTIATE_TEST_SUITE_P(Hunt, Pen,
                         ::testing::Values(PenCase{"Plain", false, 6}, PenCase{"Reinforced", true, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HuntTest, PenningWantsTheRarityGap) {
    Hero* keeper = Card(Shipped::Knight, Cell(1));   // rarity 2
    Card(Shipped::Sheep, Cell(0));                   // rarity 1
    // The last parameter asks for a gap of 2 and 2 - 1 is only 1, so the sheep next door is no
    // target and nothing is paid.
    Give(keeper, "圈养", {"beast", "beast", "2", "2"}, 1);
    EXPECT_FALSE(Fire(keeper, ESkillTrigger::Count));
    EXPECT_EQ(keeper->data->coin, 0);
}

// ---- 治疗 -----------------------------------------------------------------------------------------

TEST_F(HuntTest, HealingReachesTheTaggedNeighboursAndTheHealerButNeverAboveFull) {
    Hero* healer = Prey(1, 1, 4);  // carries the patients' tag
    // The healer has 4 - 3 = 1 left and rises by 2 to 3. The patient has 3 left and would reach 5,
    // so it stops at 4.
    healer->data->durability = -3;
    Hero* patient = Prey(0, 1, 4);
    patient->data->durability = -1;
    Hero* untagged = Card(Shipped::Sheep, Cell(2));
    Give(healer, "治疗", {"2", "prey"}, 1, ESkillTrigger::Produce);
    ASSERT_TRUE(Fire(healer, ESkillTrigger::Produce));
    EXPECT_EQ(Durability(healer), 3);
    EXPECT_EQ(Durability(patient), 4) << "the excess is lost";
    auto* heal = healer->skill->Get("治疗");
    ASSERT_NE(heal, nullptr);
    ASSERT_EQ(heal->targets.size(), 2u);
    EXPECT_EQ(heal->targets.back().Get(), healer) << "the healer comes last";
    ASSERT_TRUE(ShowsDone());
    // Both tips show the full 2, although the patient gained only 1 before reaching its limit.
    EXPECT_EQ(TipsOf(TipType::Durable), (std::vector<std::string>{"2", "2"}));
    (void)untagged;
}

// ---- 三人行 ---------------------------------------------------------------------------------------

struct CompanyCase {
    const char* name;
    bool reinforced;  // the player's wall holds 三人行强化
    int companionAttack, companionCoin;
    int attackGain, coinGain;
};

class Company : public HuntTest, public ::testing::WithParamInterface<CompanyCase> {};

// Without the reinforcement the owner gains a step of 1 in attack and in coin from a better
// companion. With it the owner gains the gap: 9 - 2 = 7 attack and 3 - 0 = 3 coin. An equal
// companion, 2 against 2 and no coin, gives nothing and the skill does not fire.
TEST_P(Company, AFixedStepWithoutTheReinforcementAndTheWholeGapWithIt) {
    const CompanyCase& c = GetParam();
    if (c.reinforced) Give(wall, "三人行强化", {}, 0, ESkillTrigger::All);
    Hero* owner = Hunter(1, 2);  // soldier, attack 2, coin 0
    Hero* best = Card(Shipped::Knight, Cell(0));
    best->data->int_att = c.companionAttack;
    best->data->int_coin = c.companionCoin;
    // A second soldier who has no attack to offer, so the gain shows which companion was measured.
    Hero* weaker = Card(Shipped::Knight, Cell(2));
    weaker->data->int_att = 1;
    Card(Shipped::Merchant, Cell(4));  // richer and stronger, but no soldier
    // The concrete type is asked for because AttackGain and CoinGain are read from it below; Give
    // returns null if the created skill is of another class.
    auto* company = Give<game::skill::三人行>(owner, "三人行", {"1", "soldier"}, 1);
    ASSERT_NE(company, nullptr);
    const bool fires = c.attackGain != 0 || c.coinGain != 0;
    ASSERT_EQ(Fire(owner, ESkillTrigger::Count), fires);
    // Unlike the battue's gain, this one is in the record as soon as the skill fires; the tips are
    // checked after the shows.
    EXPECT_EQ(owner->data->attackExtra, c.attackGain);
    EXPECT_EQ(owner->data->coin, c.coinGain);
    if (!fires) return;
    EXPECT_EQ(company->AttackGain(), c.attackGain);
    EXPECT_EQ(company->CoinGain(), c.coinGain);
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(HasTip(std::to_string(c.attackGain), TipType::Attack), c.attackGain > 0);
    EXPECT_EQ(HasTip(std::to_string(c.coinGain), TipType::Coin), c.coinGain > 0);
}

INSTANTIATE_TEST_SUITE_P(Hunt, Company,
                         ::testing::Values(CompanyCase{"FixedStep", false, 9, 3, 1, 1},
                                           CompanyCase{"CatchesUp", true, 9, 3, 7, 3},
                                           CompanyCase{"OnlyAttackIsBetter", true, 5, 0, 3, 0},
                                           CompanyCase{"NobodyBetter", false, 2, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wktest
