// Buildings and support roles on the smallest board: the wall's repair with and without 加固, the forge
// with 精品, the school's guidance with 教育强化, the pillar, growth, farm-and-war, atonement, taming,
// the chest and the brave.
#include <gtest/gtest.h>

#include "../economy/EconomyFixture.h"
#include "skills/works/Building.h"
#include "skills/works/Chest.h"
#include "platform/view/WorldText.h"
#include "skills/works/Wool.h"
#include "skills/income/Upgrade.h"

using game::Camp;
using game::Hero;
using game::TipType;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

// ---- 修理 -----------------------------------------------------------------------------------

struct MasonCase {
    const char* name;
    int damage;         // the wall's run-time attack before (0 or below)
    int reinforcement;  // parameter 1 of a 加固 on the wall, 0 for none
    int after;          // the wall's damage after one repair of 3
    int maximumGain;    // growth of the wall's maximum
};

class Repair : public EconomyTest, public ::testing::WithParamInterface<MasonCase> {};

// Damage is stored as a negative number with 0 meaning full, so a repair adds 3 plus the
// reinforcement and stops at 0: -20 + 3 + 2 = -15, while -4 + 3 + 2 would be 1 and becomes 0.
TEST_P(Repair, HealsItsAmountNeverAboveFull) {
    const MasonCase& c = GetParam();
    if (c.reinforcement) Give(wall, "加固", {std::to_string(c.reinforcement)}, 0, ESkillTrigger::All);
    wall->data->attack = c.damage;
    Hero* mason = Card(Shipped::Spearman, Cell(0));
    Give(mason, "修理", {"3"});
    ASSERT_TRUE(Fire(mason, ESkillTrigger::Count));
    EXPECT_EQ(wall->data->attack, c.after);
    // The maximum grows by the reinforcement alone, whether or not the heal was capped.
    EXPECT_EQ(wall->data->attackExtra, c.maximumGain);
    ASSERT_TRUE(ShowsDone());
    // The tip shows the amount offered, not the amount healed: the wall at -1 gains only 1, yet
    // the text is still 3. It is read after the displays have finished, while the wall's values
    // are already final when Fire returns.
    EXPECT_EQ(TipsOf(TipType::Blood), std::vector<std::string>{std::to_string(3 + c.reinforcement)});
}

INSTANTIATE_TEST_SUITE_P(Building, Repair,
                         ::testing::Values(MasonCase{"WithoutReinforcementExactlyItsAmount", -10, 0, -7, 0},
                                           MasonCase{"CappedAtFull", -1, 0, 0, 0},
                                           MasonCase{"ReinforcedHealsMoreAndRaisesTheMaximum", -4, 2, 0, 2},
                                           MasonCase{"ReinforcedOnABadlyDamagedWall", -20, 2, -15, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, AnEnemyRepairsNothing) {
    wall->data->attack = -5;
    Hero* enemy = Card(Shipped::Spearman, {6, 8}, Camp::Red);
    Give(enemy, "修理", {"3"});
    // For an enemy owner the firing itself is refused, so the damage must stay exactly where it
    // was.
    EXPECT_FALSE(Fire(enemy, ESkillTrigger::Count));
    EXPECT_EQ(wall->data->attack, -5);
}

// ---- neighbours ------------------------------------------------------------------------------

TEST_F(EconomyTest, TheForgeArmsTheSoldiersBesideItMoreWithFineGoods) {
    Hero* forge = Card("r_9_3_1", Cell(1));  // 锻造 1 attack to soldiers in range 1
    Hero* soldier = Card(Shipped::Spearman, Cell(0));
    Hero* worker = Card(Shipped::Farmer, Cell(2));
    ASSERT_TRUE(Fire(forge, ESkillTrigger::Count));
    EXPECT_EQ(soldier->data->attackExtra, 1);
    EXPECT_EQ(worker->data->attackExtra, 0);
    // Given between the two firings, so the bonus is picked up by the second one only: 1 from the
    // first, then 1 + 2 from the second, 4 in all.
    Give(wall, "精品", {"2"}, 0, ESkillTrigger::All);
    ASSERT_TRUE(Fire(forge, ESkillTrigger::Count));
    EXPECT_EQ(soldier->data->attackExtra, 4);
}

struct GuidanceCase {
    const char* name;
    const char* schoolNames;  // the skill name an 教育强化 on the wall names, "" for none
    // The farmer starts at 3: plain guidance leaves 2, and a bonus of 1 that names this skill
    // leaves 1. A bonus naming another skill changes nothing.
    int stepsLeft;            // of the farmer's 3 after one guidance
};

class Guidance : public EconomyTest, public ::testing::WithParamInterface<GuidanceCase> {};

TEST_P(Guidance, BringsUpgradesCloser) {
    const GuidanceCase& c = GetParam();
    // Tests the first character, so an empty string skips the bonus. The field must not be null.
    if (*c.schoolNames) Give(wall, "教育强化", {"1", c.schoolNames}, 0, ESkillTrigger::All);
    Hero* school = Card("r_9_4_1", Cell(1));  // 指引 (named "指引"): 1 step to upgrading roles
    Hero* farmer = Card(Shipped::Farmer, Cell(0));
    ASSERT_TRUE(Fire(school, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    // The count is kept as text in the upgrade map, hence the conversion, and it is read once the
    // displays are done.
    EXPECT_EQ(*farmer->data->map_upgrade->Get("num"), std::to_string(c.stepsLeft));
}

INSTANTIATE_TEST_SUITE_P(Building, Guidance,
                         ::testing::Values(GuidanceCase{"Plain", "", 2}, GuidanceCase{"Education", "指引", 1},
                                           GuidanceCase{"EducationForAnotherSkill", "第一课", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, APillarGrowsOnlyWhileNoOtherOfItsNameStands) {
    Hero* castle = Card("r_9_5_1", Cell(0));  // 支柱: +2 attack while no other 城堡
    ASSERT_TRUE(Fire(castle, ESkillTrigger::Count));
    EXPECT_EQ(castle->data->attackExtra, 2);
    // A second card of the same id is enough to refuse the next firing; the first castle itself
    // does not count as another.
    Card("r_9_5_1", Cell(5));
    EXPECT_FALSE(Fire(castle, ESkillTrigger::Count));
}

TEST_F(EconomyTest, AWornTreeGrowsBackOneAtATimeUpToFull) {
    Hero* tree = Card(Shipped::Tree, Cell(0));  // 生长
    EXPECT_FALSE(Fire(tree, ESkillTrigger::Count)) << "whole: nothing to grow (扩张 is its level-3 skill)";
    // Durability is stored as an offset from full, so -2 on a tree of 3 leaves 1. Each firing adds
    // one, giving 2 and then 3, after which the offset is 0 and the firing is refused again.
    tree->data->durability = -2;
    ASSERT_TRUE(Fire(tree, ESkillTrigger::Count));
    EXPECT_EQ(Durability(tree), 2);
    ASSERT_TRUE(Fire(tree, ESkillTrigger::Count));
    EXPECT_EQ(Durability(tree), 3);
    EXPECT_FALSE(Fire(tree, ESkillTrigger::Count));
}

TEST_F(EconomyTest, FarmAndWarAndAtonementCountTheirNeighbours) {
    Hero* soldier = Card(Shipped::Spearman, Cell(1));
    Hero* farmer = Card(Shipped::Farmer, Cell(0));
    Card(Shipped::Farmer, Cell(2));
    // The farmer's name is taken from its record, so the parameter matches whatever name the
    // shipped table gives. The farmer receives the amount of 2 once, although a second farmer is
    // on the board.
    Give(soldier, "耕战", {farmer->data->string_name, "2"}, 1);
    ASSERT_TRUE(Fire(soldier, ESkillTrigger::Count));
    EXPECT_EQ(farmer->data->coin, 2);

    Hero* penitent = Card("r_13_3_1", Cell(4));  // 赎罪: 1 per church role in range
    // Neighbours are looked up at each firing, so the same skill that is refused here succeeds
    // once the two church cards are placed, and pays 1 + 1 = 2 to the penitent itself.
    EXPECT_FALSE(Fire(penitent, ESkillTrigger::Count)) << "no church role beside it";
    Card("r_4_2_1", Cell(3));
    Card("r_4_2_1", Cell(5));
    ASSERT_TRUE(Fire(penitent, ESkillTrigger::Count));
    EXPECT_EQ(penitent->data->coinBuff, 2);
}

TEST_F(EconomyTest, TamingTakesTheFirstTagAwayFromRolesWithBoth) {
    Hero* shepherd = Card(Shipped::Spearman, Cell(0));
    Hero* hare = Card(Shipped::Hare, Cell(1));
    Hero* sheep = Card(Shipped::Sheep, Cell(3));  // a beast, but no prey
    // The order of the tags matters: a role must hold both, and only the first is removed. The
    // hare therefore stays a beast, and no longer qualifies for the second firing below.
    Give(shepherd, "驯化", {"prey", "beast"}, 1);
    ASSERT_TRUE(Fire(shepherd, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_FALSE(hare->HasTag("prey"));
    EXPECT_TRUE(hare->HasTag("beast"));
    EXPECT_TRUE(sheep->HasTag("beast"));
    EXPECT_FALSE(Fire(shepherd, ESkillTrigger::Count)) << "nothing left to tame";
}

TEST_F(EconomyTest, TheBraveGrowsForGood) {
    Hero* brave = Card("r_13_1_1", Cell(0));  // 勇者: +1 attack a round
    ASSERT_TRUE(Fire(brave, ESkillTrigger::Count));
    ASSERT_TRUE(Fire(brave, ESkillTrigger::Count));
    // The gain adds up over firings, 1 + 1 = 2, and no coin comes with it.
    EXPECT_EQ(brave->data->attackExtra, 2);
    EXPECT_EQ(brave->data->coin, 0);
}

// ---- the chest ----------------------------------------------------------------------------------

TEST_F(EconomyTest, AChestGivesOneSoldierBesideItAttackOrCoinAndLeavesTheRun) {
    // The finder and the gift are drawn at random, so several seeds are tried. Reseeding at the
    // start of each pass makes a failure repeatable from the seed in the trace.
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        game::GameRandom::Init(seed);
        Hero* chest = Card("r_9_2_1", Cell(1));  // 开箱: soldiers, 1-5 attack or 1-3 coin
        Hero* left = Card(Shipped::Spearman, Cell(0));
        Hero* right = Card(Shipped::Knight, Cell(2));
        ASSERT_TRUE(Fire(chest, ESkillTrigger::Count));
        auto* open = chest->skill->Has<game::skill::开箱>();  // Get would ask CanDeal, which forgets the find
        ASSERT_NE(open, nullptr);
        Hero* finder = open->Finder();
        ASSERT_TRUE(finder == left || finder == right);
        const int attack = open->FoundAttack(), coin = open->FoundCoin();
        // Exactly one of the two gifts is nonzero, each within its own range.
        EXPECT_TRUE((attack >= 1 && attack <= 5 && coin == 0) || (coin >= 1 && coin <= 3 && attack == 0));
        // Both soldiers are new in this pass, so their extras start at zero and must equal what
        // the chest reports.
        EXPECT_EQ(finder->data->attackExtra, attack);
        EXPECT_EQ(finder->data->coin, coin);
        // The reference turns false once the object is destroyed, so the wait below tests it
        // before reading isDead. The raw chest and open pointers must not be used after that wait.
        const platform::Ref<Hero> opened(chest);  // its object goes once it has died
        ASSERT_TRUE(RunUntil([&] { return !opened || opened->isDead; }));
        EXPECT_EQ(InRoster("r_9_2_1"), 0);
        // Removes both soldiers, empties the roster and runs a frame, because the next seed places
        // its cards on the same three cells.
        for (Hero* h : {left, right}) h->Delete();
        roster.clear();
        Frames(1);
    }
}

// ---- wool -----------------------------------------------------------------------------------

TEST_F(EconomyTest, TheSheepsLabelShowsItsExactWoolAndHidesWhileThereIsNone) {
    Hero* sheep = Card(Shipped::Sheep, Cell(0));
    auto* wool = sheep->skill->Get<game::skill::羊毛>();
    ASSERT_NE(wool, nullptr);
    // Visibility is switched on the parent object of the text, so the check reads the parent's own
    // active flag, afresh at each call.
    auto labelShown = [&] { return sheep->coinText->transform().parent()->gameObject().activeSelf(); };
    EXPECT_FALSE(labelShown());
    // Sets what one firing yields: the store starts empty, so the label must then read exactly 2.
    sheep->data->int_coin = 2;
    ASSERT_TRUE(Fire(sheep, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_TRUE(labelShown());
    EXPECT_EQ(sheep->coinText->text, "2");
    // Cropping empties the store and hides the label at once, with no frames run in between.
    wool->Crop();
    EXPECT_FALSE(labelShown());
    EXPECT_EQ(wool->Stored(), 0);
}

}  // namespace
}  // namespace wktest
