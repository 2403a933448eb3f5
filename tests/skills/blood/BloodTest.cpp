// The vampires on the smallest board: drinking from blood prey with the strength gap (and the professional
// hunter's scale), the vampire's and the blood slave's durability, marking and converting the prey with
// their cooldowns, the blood plague, the blood pool, growth, frailty and blood manipulation.
#include <gtest/gtest.h>

#include <algorithm>

#include "skills/blood/BloodTags.h"
#include "skills/blood/Conversion.h"
#include "skills/blood/Drain.h"
#include "skills/blood/Manipulation.h"
#include "skills/economy/EconomyFixture.h"

using game::Camp;
using game::Hero;
using game::TipType;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

namespace Blood {
inline constexpr const char* Servant = "r_15_1_1";    // 仆从: blood prey, attack 2, durability 4, upgrade
inline constexpr const char* Attendant = "r_15_1_2";  // 血侍: blood prey and blood slave, durability 5
inline constexpr const char* Fledgling = "r_15_2_1";  // 雏血鬼: vampire, 吸血 1
inline constexpr const char* Bat = "r_6_1_1";         // 蝙蝠: night, upgrade in 3
inline constexpr const char* Prey = "blood_prey";
inline constexpr const char* Slave = "blood slave";
}  // namespace Blood

// Shared helpers for the blood skills. Most tests place a drinker next to a prey, fire the
// trigger, check the records at once, and only then run the displays and check the tips.
class BloodTest : public EconomyTest {
protected:
    // A drinker of attack `att` with `full` durability of which `missing` is worn.
    Hero* Drinker(game::Vector2Int cell, int att, int full = 5, int missing = 0) {
        // Any card would do: attack and durability are overwritten, so the spearman's own numbers
        // play no part in the strength gap.
        Hero* h = Card(Shipped::Spearman, cell);
        h->data->int_att = att;
        h->data->int_durability = full;
        // Wear is kept as an offset at or below zero from the full value: full 4 with 3 missing is
        // stored as -3 and leaves 1.
        h->data->durability = -missing;
        return h;
    }

    // Index of the first tip with this text, or -1.
    int TipIndex(const std::string& text) const {
        // Tips are kept in the order they were shown, so comparing two indexes tells which display
        // came first.
        for (size_t i = 0; i < tips.size(); ++i)
            if (tips[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

// ---- the vampire's and the blood slave's durability -----------------------------------------------

struct VampireCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made only
    // of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    bool moat;     // the vampire holds 清理壕沟
    bool leaves;   // it leaves the board once worn out
};

class VampireTag : public BloodTest, public ::testing::WithParamInterface<VampireCase> {};

TEST_P(VampireTag, StartsWithMoreDurabilityAndLosesOnePerFiring) {
    Hero* v = Card(Shipped::Spearman, Cell(0));
    if (GetParam().moat) Give(v, "清理壕沟", {}, 0, ESkillTrigger::All);
    Give(v, "吸血鬼标签", {"3"});
    EXPECT_EQ(v->data->int_durability, 3);
    EXPECT_EQ(Durability(v), 3);
    // The parameter 3 is the full durability, and each firing wears off one: 2, 1, 0. Nothing is
    // checked about leaving until the displays have run.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(Fire(v, ESkillTrigger::Count));
        EXPECT_EQ(Durability(v), left);
    }
    // Taken before the displays run, because a worn-out vampire may be destroyed during them and
    // the plain pointer would then dangle.
    const platform::Ref<Hero> ref(v);
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(TipsOf(TipType::Durable), (std::vector<std::string>{"-1", "-1", "-1"}));
    // Having left shows either as a destroyed object, which empties the reference, or as a role
    // marked dead. The reference has to be tested first.
    EXPECT_EQ(!ref || ref->isDead, GetParam().leaves);
    EXPECT_EQ(InRoster(Shipped::Spearman), GetParam().leaves ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Blood, VampireTag,
                         ::testing::Values(VampireCase{"LeavesWhenWornOut", false, true},
                                           VampireCase{"StaysWithAClearedMoat", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BloodTest, ABloodSlaveRegainsOneDurabilityOnlyWhileWorn) {
    Hero* slave = Card(Blood::Attendant, Cell(0));  // the tag gives it s2_4_1
    ASSERT_NE(slave->skill->Has<game::skill::血奴标签>(), nullptr);
    // With nothing to restore the skill does not act, so firing the trigger reports false.
    EXPECT_FALSE(Fire(slave, ESkillTrigger::Count)) << "whole";
    // Worn by 2 of 5 leaves 3; one firing brings it to 4, not back to 5.
    slave->data->durability = -2;
    ASSERT_TRUE(Fire(slave, ESkillTrigger::Count));
    EXPECT_EQ(Durability(slave), 4);
    ASSERT_TRUE(ShowsDone());
    EXPECT_TRUE(HasTip("1", TipType::Durable));
}

// ---- 吸血 --------------------------------------------------------------------------------------

struct DrinkCase {
    const char* name;
    // Passed to the skill as its text parameter; it is both what the prey loses and the most the
    // drinker can regain.
    int drained;     // parameter 1
    int missing;     // durability the drinker lacks (of 4)
    int drinkerAfter;
    int preyAfter;   // of the servant's 4
};

class Drink : public BloodTest, public ::testing::WithParamInterface<DrinkCase> {};

TEST_P(Drink, TakesFromThePreyAndHealsTheDrinkerUpToFull) {
    const DrinkCase& c = GetParam();
    // The gap holds in each case: the servant's attack 2 plus the required 2 is 4, well under the
    // drinker's 9. Only the durability numbers vary.
    Hero* drinker = Drinker(Cell(0), 9, 4, c.missing);
    Hero* prey = Card(Blood::Servant, Cell(1));
    auto* drink = Give<game::skill::吸血>(drinker, "吸血", {std::to_string(c.drained), "2", Blood::Prey}, 1);
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    EXPECT_EQ(drink->Prey(), prey);
    EXPECT_EQ(Durability(drinker), c.drinkerAfter);
    EXPECT_EQ(Durability(prey), c.preyAfter);
    ASSERT_TRUE(ShowsDone());
    const auto durable = TipsOf(TipType::Durable);
    EXPECT_NE(std::find(durable.begin(), durable.end(), std::to_string(-c.drained)), durable.end());
    // The drinker's tip shows the full drained amount even when part of it was lost. In the first
    // case it regains only 1 but the tip reads 2.
    EXPECT_NE(std::find(durable.begin(), durable.end(), std::to_string(c.drained)), durable.end());
}

// With full durability 4: missing 1 and draining 2 gives 3 + 2, capped at 4; missing 3 and
// draining 1 gives 1 + 1 = 2. A whole drinker stays at 4, yet the prey still drops from 4 to 2.
INSTANTIATE_TEST_SUITE_P(Blood, Drink,
                         ::testing::Values(DrinkCase{"TheExcessIsLost", 2, 1, 4, 2},
                                           DrinkCase{"AWornDrinkerGainsAll", 1, 3, 2, 3},
                                           DrinkCase{"AWholeDrinkerStillDrinks", 2, 0, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The strength gap: 吸血 keeps a prey exactly its gap below, 血瘟 needs more than its gap; a professional
// hunter's attack counts its parameter 1 times.
struct GapCase {
    const char* name;
    const char* type;
    int drinker;           // the owner's attack
    int prey;              // the prey's attack
    // Kept as text because it is handed to the skill unchanged; an empty string means the prey
    // gets no such skill.
    const char* hunter;    // 专业猎手 parameter 1 on the prey, or ""
    // Decides which card stands in as prey: the servant has the tag, the spearman has not.
    bool tagged;           // the prey carries the prey tag
    bool acts;
};

class Gap : public BloodTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(Gap, DecidesWhoIsPrey) {
    const GapCase& c = GetParam();
    Hero* owner = Drinker(Cell(0), c.drinker);
    Hero* prey = Card(c.tagged ? Blood::Servant : Shipped::Spearman, Cell(1));
    // Overwrites the card's own attack, so the two possible prey cards differ for this test only
    // in their tag.
    prey->data->int_att = c.prey;
    if (*c.hunter) Give(prey, "专业猎手", {c.hunter}, 0, ESkillTrigger::All);
    if (std::string(c.type) == "吸血")
        Give(owner, "吸血", {"1", "3", Blood::Prey}, 1);
    else
        Give(owner, "血瘟", {Blood::Fledgling, Blood::Prey, "3", "4"}, 1, ESkillTrigger::Count, "sk_plague");
    // The return value of firing is the whole check: it is true only if the skill found a prey it
    // accepts.
    EXPECT_EQ(Fire(owner, ESkillTrigger::Count), c.acts);
}

// With gap 3 and prey attack 2 the threshold is 2 + 3 = 5: 吸血 accepts 5, 血瘟 needs 6. A hunter with
// parameter 2 raises it to 2 * 2 + 3 = 7, so 吸血 then accepts 7 but not 6, and 血瘟 refuses 7.
INSTANTIATE_TEST_SUITE_P(Blood, Gap,
                         ::testing::Values(GapCase{"DrainTakesTheGapItself", "吸血", 5, 2, "", true, true},
                                           GapCase{"DrainRefusesLess", "吸血", 4, 2, "", true, false},
                                           GapCase{"DrainNeedsThePreyTag", "吸血", 9, 1, "", false, false},
                                           GapCase{"PlagueRefusesTheGapItself", "血瘟", 5, 2, "", true, false},
                                           GapCase{"PlagueTakesMore", "血瘟", 6, 2, "", true, true},
                                           GapCase{"HunterCountsTwiceAndStillFits", "吸血", 7, 2, "2", true, true},
                                           GapCase{"HunterCountsTwiceOutOfReach", "吸血", 6, 2, "2", true, false},
                                           GapCase{"HunterAgainstThePlague", "血瘟", 7, 2, "2", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 吸血强化 on the wall: attack or coin, at most the drained amount and never more than the prey has.
struct StealCase {
    const char* name;
    int preyAttack, preyCoin, drained;
    // The choice between attack and coin is drawn at random, so each case gives the expected
    // amount for both outcomes and the test checks the one that happened.
    int attackTaken, coinTaken;  // in whichever branch the draw chose
};

class Steal : public BloodTest, public ::testing::WithParamInterface<StealCase> {};

TEST_P(Steal, TakesAttackOrCoinBoundedByBoth) {
    const StealCase& c = GetParam();
    Give(wall, "吸血强化", {}, 0, ESkillTrigger::All);
    // Attack 20 keeps the prey within reach in both cases; the highest threshold is 9 + 1 = 10.
    Hero* drinker = Drinker(Cell(0), 20);
    Hero* prey = Card(Blood::Servant, Cell(1));
    prey->data->int_att = c.preyAttack;
    prey->data->int_coin = c.preyCoin;
    auto* drink = Give<game::skill::吸血>(drinker, "吸血", {std::to_string(c.drained), "1", Blood::Prey}, 1);
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    const bool tookAttack = drink->StolenAttack() > 0;
    // Comparing the two conditions for inequality demands exactly one of them: it fails if both
    // kinds were stolen and also if neither was.
    EXPECT_NE(tookAttack, drink->StolenCoin() > 0) << "one kind a drink";
    if (tookAttack) {
        EXPECT_EQ(drink->StolenAttack(), c.attackTaken);
        EXPECT_EQ(prey->data->GetAttack(), c.preyAttack - c.attackTaken);
        EXPECT_EQ(drinker->data->attackExtra, c.attackTaken);
    } else {
        EXPECT_EQ(drink->StolenCoin(), c.coinTaken);
        EXPECT_EQ(prey->data->GetCoin(), c.preyCoin - c.coinTaken);
        EXPECT_EQ(drinker->data->coin, c.coinTaken);
    }
    ASSERT_TRUE(ShowsDone());
}

// The amount is the smaller of the drained number and what the prey owns: 2 of 9 in the first
// case, 1 in the second although 3 were drained.
INSTANTIATE_TEST_SUITE_P(Blood, Steal,
                         ::testing::Values(StealCase{"AtMostTheDrainedAmount", 9, 9, 2, 2, 2},
                                           StealCase{"NeverMoreThanThePreyHas", 1, 1, 3, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- marking and converting ---------------------------------------------------------------------------

TEST_F(BloodTest, ADrunkPreyIsFirstMarkedThenConvertedKeepingWhatItEarned) {
    Hero* drinker = Drinker(Cell(0), 9);
    Hero* prey = Card(Blood::Servant, Cell(1));
    // Earnings on top of the card's own values. They are set before the drink so the test can look
    // for them on the vampire that replaces the prey.
    prey->data->attackExtra = 3;
    prey->data->skillExtras.insert_or_assign("earned", 5);
    // Conversion puts another role on the cell, so the old record is held here to look for the
    // mark after the prey is gone.
    const game::data::RoleRecord before = prey->data;
    Give(drinker, "吸血", {"1", "2", Blood::Prey}, 1);
    // The last argument is the skill's id, and it is also the key under which the mark is written
    // into the prey's tags. The third parameter is the cooldown.
    auto* mark = Give<game::skill::血奴转化>(drinker, "血奴转化", {"", Blood::Slave, "2"}, 0, ESkillTrigger::All, "sk_mark");
    auto* turn = Give<game::skill::吸血鬼转化>(drinker, "吸血鬼转化", {"", Blood::Fledgling, "3"},
                                          0, ESkillTrigger::All, "sk_turn");
    // Only the drink answers this trigger directly; the marking and the conversion follow from it,
    // in that order.
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    ASSERT_TRUE(before->map_tag->contains("sk_mark")) << "marked first";
    EXPECT_EQ(*before->map_tag->Get("sk_mark"), Blood::Slave);
    const int marked = TipIndex("血奴转化");
    const int turned = TipIndex("吸血鬼转化");
    ASSERT_GE(marked, 0);
    EXPECT_GT(turned, marked);
    // The vampire is a new role, so it is looked up by its cell; the prey pointer must not be used
    // from here on.
    Hero* vampire = At(Cell(1));
    ASSERT_NE(vampire, nullptr);
    EXPECT_EQ(vampire->data->id, Blood::Fledgling);
    EXPECT_EQ(vampire->data->attackExtra, 3);
    EXPECT_EQ(*vampire->data->skillExtras.Get("earned"), 5);
    // One card left the roster and one joined it, so the conversion swaps the entry and does not
    // add a second one.
    EXPECT_EQ(InRoster(Blood::Servant), 0);
    EXPECT_EQ(InRoster(Blood::Fledgling), 1);
    EXPECT_EQ(mark->Left(), 2);
    EXPECT_EQ(turn->Left(), 3);
}

TEST_F(BloodTest, AMarkedPreyBecomesABloodSlaveOnceAndRegains) {
    Hero* drinker = Drinker(Cell(0), 9);
    Hero* prey = Card(Blood::Servant, Cell(1));
    Give(drinker, "吸血", {"1", "2", Blood::Prey}, 1);
    // A cooldown of 0 means waiting cannot be what stops the second marking; only the mark already
    // on the prey can.
    auto* mark = Give<game::skill::血奴转化>(drinker, "血奴转化", {"", Blood::Slave, "0"}, 0, ESkillTrigger::All, "sk_mark");
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_NE(prey->skill->Has<game::skill::血奴标签>(), nullptr) << "the tag row gives the slave's skill";
    // The drink took 1 durability from the prey, so its new skill has something to restore. On a
    // whole slave this would be false.
    EXPECT_TRUE(Fire(prey, ESkillTrigger::Count));
    // Tips from the first drink include the marking, so only those added after this point are
    // searched.
    const size_t named = tips.size();
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    for (size_t i = named; i < tips.size(); ++i) EXPECT_NE(tips[i].text, "血奴转化") << "marked once";
    EXPECT_LE(mark->Left(), 0);
}

TEST_F(BloodTest, AVampireIsNeitherMarkedNorConverted) {
    Hero* drinker = Drinker(Cell(0), 9);
    Hero* vampire = Card(Blood::Fledgling, Cell(1));
    // Without this tag and the low attack set below, the drinker would not drink from the vampire
    // at all and the test would prove nothing about marking. With them, 2 + 2 = 4 is within reach
    // of 9.
    vampire->AddTag("food", Blood::Prey);
    vampire->data->int_att = 2;
    Give(drinker, "吸血", {"1", "2", Blood::Prey}, 1);
    auto* mark = Give<game::skill::血奴转化>(drinker, "血奴转化", {"", Blood::Slave, "2"}, 0, ESkillTrigger::All, "sk_mark");
    auto* turn = Give<game::skill::吸血鬼转化>(drinker, "吸血鬼转化", {"", Blood::Fledgling, "3"},
                                          0, ESkillTrigger::All, "sk_turn");
    const game::data::RoleRecord before = vampire->data;
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(At(Cell(1)), vampire);
    EXPECT_FALSE(before->map_tag->contains("sk_mark"));
    // A refused target starts no cooldown, so both skills stay ready for the next prey.
    EXPECT_EQ(mark->Left(), 0);
    EXPECT_EQ(turn->Left(), 0);
}

TEST_F(BloodTest, TheConversionWaitsItsCooldownInPlacements) {
    Hero* drinker = Drinker(Cell(0), 9);
    Card(Blood::Servant, Cell(1));
    Give(drinker, "吸血", {"1", "2", Blood::Prey}, 1);
    auto* turn = Give<game::skill::吸血鬼转化>(drinker, "吸血鬼转化", {"", Blood::Fledgling, "2"},
                                          0, ESkillTrigger::All, "sk_turn");
    ASSERT_TRUE(Fire(drinker, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_FALSE(turn->CanDeal());
    EXPECT_EQ(*drinker->data->skillExtras.Get("sk_turn"), 2) << "kept on the owner's record";
    // Each ReInit counts as one placement and takes one off: 2 becomes 1, still waiting, then 0,
    // ready again.
    drinker->skill->ReInit();
    EXPECT_FALSE(turn->CanDeal());
    drinker->skill->ReInit();
    EXPECT_TRUE(turn->CanDeal());
}

TEST_F(BloodTest, ThePlagueConvertsEveryVictimInOneDisplayThenWaits) {
    Hero* lord = Drinker(Cell(1), 9);
    // These cells all touch the lord's cell. The servants' attack 2 plus the gap 3 is 5, strictly
    // below the lord's 9, so all three qualify.
    for (int i : {0, 2, 4}) Card(Blood::Servant, Cell(i));
    Hero* other = Card(Shipped::Spearman, Cell(5));  // not adjacent
    auto* plague = Give<game::skill::血瘟>(lord, "血瘟", {Blood::Fledgling, Blood::Prey, "3", "2"},
                                         1, ESkillTrigger::Count, "sk_plague");
    ASSERT_TRUE(Fire(lord, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    for (int i : {0, 2, 4}) {
        ASSERT_NE(At(Cell(i)), nullptr);
        EXPECT_EQ(At(Cell(i))->data->id, Blood::Fledgling) << i;
    }
    EXPECT_EQ(At(Cell(5)), other);
    EXPECT_EQ(InRoster(Blood::Fledgling), 3);
    // Three conversions in one firing start the cooldown once, at the full parameter value.
    EXPECT_EQ(plague->Left(), 2);
    // The first three are vampires by now. A fresh servant makes sure a victim is available, so
    // the refusal that follows comes from the cooldown.
    Card(Blood::Servant, {7, 4});  // a new victim on the lord's fourth side
    lord->skill->ReInit();
    EXPECT_FALSE(Fire(lord, ESkillTrigger::Count)) << "one placement left";
    lord->skill->ReInit();
    EXPECT_TRUE(Fire(lord, ESkillTrigger::Count));
}

// ---- the pool, growth, frailty, manipulation ------------------------------------------------------------

TEST_F(BloodTest, ThePoolMakesEveryTaggedNeighbourWholeAndShowsItsOwnFullDurability) {
    // Its full durability, 7, differs from the servants' 4, so the tips below show whose number is
    // displayed.
    Hero* pool = Drinker(Cell(1), 3, 7);
    Hero* a = Card(Blood::Servant, Cell(0));
    Hero* b = Card(Blood::Servant, Cell(2));
    // The two are worn by different amounts, 1 and 3, yet both must reach 4: the pool fills up and
    // does not add a fixed number.
    a->data->durability = -1;
    b->data->durability = -3;
    Give(pool, "血池", {"", Blood::Prey}, 1);
    ASSERT_TRUE(Fire(pool, ESkillTrigger::Count));
    EXPECT_EQ(Durability(a), 4);
    EXPECT_EQ(Durability(b), 4);
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(TipsOf(TipType::Durable), (std::vector<std::string>{"7", "7"}));
}

TEST_F(BloodTest, GrowthBringsAnUpgradingNightNeighbourCloser) {
    Hero* elder = Drinker(Cell(0), 9);
    Hero* bat = Card(Blood::Bat, Cell(1));
    Give(elder, "吸血成长", {"1", "night", "upgrade"}, 1);
    ASSERT_TRUE(Fire(elder, ESkillTrigger::Count));
    // The bat's remaining count is kept as text in its upgrade data, so the step from 3 to 2 is
    // compared as a string.
    ASSERT_TRUE(RunUntil([&] { return *bat->data->map_upgrade->Get("num") == "2"; }));
}

TEST_F(BloodTest, FrailtyIsReadFromTheCardEachTimeSoItNeverAddsUp) {
    Hero* servant = Card(Blood::Servant, Cell(0));
    Give(servant, "脆弱", {"-1", "2"}, 0, ESkillTrigger::All);
    // A second copy of the same skill shows whether the effect stacks: from the servant's
    // durability 4, one +2 gives 6, while adding both would give 8.
    Give(servant, "脆弱", {"-1", "2"}, 0, ESkillTrigger::All);
    EXPECT_EQ(servant->data->int_cost, 2);
    EXPECT_EQ(servant->data->int_durability, 6);
}

struct ManipulationCase {
    const char* name;
    bool marker;  // 血液强化 1 on the wall
    int each;     // attack taken from each monster
};

class Manipulation : public BloodTest, public ::testing::WithParamInterface<ManipulationCase> {};

TEST_P(Manipulation, TakesAttackFromEveryTaggedEnemyForTheOwner) {
    // The marker works from the wall, not from the prince, and its parameter is added to the
    // skill's own: 1 + 1 = 2 from each monster.
    if (GetParam().marker) Give(wall, "血液强化", {"1"}, 0, ESkillTrigger::All);
    Hero* prince = Card(Shipped::Spearman, Cell(0));
    // Both enemies belong to the other camp and carry the monster tag, which is all the skill
    // selects by here.
    Hero* slime = Card("e_1", {6, 4}, Camp::Red);
    Hero* goblin = Card("e_2", {7, 4}, Camp::Red);
    auto* manip = Give<game::skill::血液操纵>(prince, "血液操纵", {"1", "monster"}, 0, ESkillTrigger::AttCount);
    ASSERT_TRUE(Fire(prince, ESkillTrigger::AttCount));
    const int each = GetParam().each;
    EXPECT_EQ(slime->data->attackBuff, -each);
    EXPECT_EQ(goblin->data->attackBuff, -each);
    // What is taken from the monsters reaches the owner in full: 2 in the plain case, 4 with the
    // marker. It is kept in the attack buff, not in the permanent attack extra.
    EXPECT_EQ(prince->data->attackBuff, 2 * each);
    EXPECT_EQ(manip->Taken(), 2 * each);
    ASSERT_TRUE(ShowsDone());
    // The owner gets one tip with the total, not one for each monster.
    EXPECT_TRUE(HasTip(std::to_string(2 * each), TipType::Attack));
}

INSTANTIATE_TEST_SUITE_P(Blood, Manipulation,
                         ::testing::Values(ManipulationCase{"Plain", false, 1}, ManipulationCase{"Reinforced", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wktest
