// The adventure tab: which stage it shows, the progress it draws, its arrows and its two chests.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/ChestButton.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/adventure/AdventureView.h"

namespace {

using game::AdventureView;

// The two stage ids a profile keeps, then the stage the tab has to pick from them.
struct ShownCase {
    const char* cur;
    const char* adventure;
    const char* shown;
};

// ShownStage reads nothing but the profile passed in, so these cases need no engine, tables or
// view.
class ShownStageTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownStageTest, ReplacesTheArenaStageAndAnEmptyChoice) {
    game::data::GameData profile;
    profile.curSceneLevel = GetParam().cur;
    profile.adventureLevel = GetParam().adventure;
    EXPECT_EQ(AdventureView::ShownStage(profile), GetParam().shown);
}

// An empty current stage falls back to sl_1 even when L2 is remembered. The arena stage s2_1 gives
// way to the remembered stage, and an adventure stage such as L3 stands although L2 is remembered.
INSTANTIATE_TEST_SUITE_P(Stages, ShownStageTest,
                         ::testing::Values(ShownCase{"", "", "sl_1"}, ShownCase{"", "L2", "sl_1"},
                                           ShownCase{"s2_1", "L2", "L2"}, ShownCase{"L3", "L2", "L3"}));

// A stage's level and count with its number of waves, then the bar's scale (0 to 1) and the number
// of stars lit.
struct ProgressCase {
    int level;
    int count;
    int waves;
    float scale;
    int stars;
};

class ProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// ProgressOf takes the wave count as an argument, so the cases can pair a stage record with any
// number of waves, zero included.
TEST_P(ProgressTest, FollowsTheStageLevel) {
    game::data::SceneLevelItemData item;
    item.level = GetParam().level;
    item.count = GetParam().count;
    const auto progress = AdventureView::ProgressOf(item, GetParam().waves);
    EXPECT_FLOAT_EQ(progress.scale, GetParam().scale);
    EXPECT_EQ(progress.stars, GetParam().stars);
}

// At level 0 the count decides the bar: 5 of 10 gives 0.33 and 0 gives an empty one. Zero waves
// must give 0 and not a division by zero. Levels 1, 2 and 3 stand at 0.33, 0.66 and 1.0 with 1, 3
// and 6 stars.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressTest,
                         ::testing::Values(ProgressCase{0, 5, 10, 0.33f, 0}, ProgressCase{0, 0, 10, 0, 0},
                                           ProgressCase{0, 3, 0, 0, 0},  // a stage without waves
                                           ProgressCase{1, 9, 10, 0.33f, 1}, ProgressCase{2, 0, 10, 0.66f, 3},
                                           ProgressCase{3, 0, 10, 1.0f, 6}));

class AdventureViewTest : public wktest::MenuTest {
protected:
    // The profile has to be set up before this call, because Init picks the stage and draws it.
    // The hook goes in before Init so that the first drawing already reports to tabFocus.
    AdventureView* OpenAdventure() {
        AdventureView* view = Open<AdventureView>("Prefabs/Ui/AdventureView");
        view->showFocus = [this](bool on) { tabFocus = on; };
        view->Init();
        return view;
    }
    // Returns a reference into the profile. A write through it changes the rules at once, but the
    // drawn tab follows only when the view redraws.
    game::data::SceneLevelItemData& Stage(const char* id) { return (*profile().scenes)[id]; }
    bool tabFocus = false;
};

// The arena stage is current and L2 is remembered, so Init has to choose L2 and also write it back
// to the profile, where the arrows and the battle start read it.
TEST_F(AdventureViewTest, ShowsTheRememberedStageAfterAnArenaBattle) {
    profile().curSceneLevel = "s2_1";
    profile().adventureLevel = "L2";
    Stage("L2").isLock = false;
    AdventureView* view = OpenAdventure();
    EXPECT_EQ(profile().curSceneLevel, "L2");
    EXPECT_EQ(view->titleText->text, "第二章");
    EXPECT_EQ(view->desText->text, "构筑防线");
    EXPECT_TRUE(view->preButton->gameObject().activeSelf());
    EXPECT_FALSE(view->nextButton->gameObject().activeSelf());  // L3 is still locked
}

TEST_F(AdventureViewTest, TheArrowsWalkTheChainUpToTheLockedStage) {
    profile().curSceneLevel = "";
    AdventureView* view = OpenAdventure();
    EXPECT_EQ(profile().curSceneLevel, "sl_1");
    EXPECT_FALSE(view->preButton->gameObject().activeSelf());
    EXPECT_FALSE(view->nextButton->gameObject().activeSelf());
    // This changes the profile without a redraw, so the arrow stays hidden while OnNext already
    // sees the open stage.
    Stage("L2").isLock = false;
    view->OnNext();  // the next button is hidden, but the rule is the lock
    EXPECT_EQ(profile().curSceneLevel, "L2");
    // L3 is still locked, so the second step must leave the current stage where it is.
    view->OnNext();
    EXPECT_EQ(profile().curSceneLevel, "L2");
    view->OnPre();
    EXPECT_EQ(profile().curSceneLevel, "sl_1");
}

// The chest flag of L2 is 1 (claimable) while the tab shows sl_1. The mark therefore has to come
// from looking at the neighbour, not at the stage on screen.
TEST_F(AdventureViewTest, ANeighbourWithAChestToClaimMarksItsArrowAndTheTab) {
    Stage("L2").isLock = false;
    Stage("L2").through = 1;
    AdventureView* view = OpenAdventure();
    EXPECT_TRUE(view->nextButton->gameObject().activeSelf());
    EXPECT_TRUE(view->nextFocus->activeSelf());
    EXPECT_TRUE(tabFocus);
    Stage("L2").through = 2;
    // Init runs again on the same view and has to switch off marks it lit earlier, not just light
    // new ones.
    view->Init();
    EXPECT_FALSE(view->nextFocus->activeSelf());
    EXPECT_FALSE(tabFocus);
}

TEST_F(AdventureViewTest, TheBarAndStarsFollowTheProgress) {
    Stage("sl_1").level = 2;
    AdventureView* view = OpenAdventure();
    EXPECT_FLOAT_EQ(view->bar->transform().localScale.x, 0.66f);
    // Level 2 earns 3 stars, so indexes 0 to 2 are lit and the rest are dark. The streamed index
    // names the star that fails.
    for (size_t i = 0; i < view->stars.size(); ++i) EXPECT_EQ(view->stars[i]->activeSelf(), i < 3) << i;
}

// A chest's state is 0 for not earned, 1 for claimable and 2 for claimed. The closed picture
// belongs to both 0 and 1.
struct AdventureChestCase {
    int state;
    bool focus, claimed, closed;
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChestLookTest : public AdventureViewTest, public ::testing::WithParamInterface<AdventureChestCase> {};

TEST_P(ChestLookTest, ShowsTheChestsState) {
    // The first chest reads through and the second reads perfect. Both get the same state so that
    // the loop can hold them to one expectation.
    Stage("sl_1").through = GetParam().state;
    Stage("sl_1").perfect = GetParam().state;
    AdventureView* view = OpenAdventure();
    for (game::ChestButton* chest : {view->chest1.Get(), view->chest2.Get()}) {
        EXPECT_EQ(chest->focus->activeSelf(), GetParam().focus);
        EXPECT_EQ(chest->claimedImage->activeSelf(), GetParam().claimed);
        EXPECT_EQ(chest->closedImage->activeSelf(), GetParam().closed);
        EXPECT_EQ(chest->animator->CurrentState(), GetParam().state == 1 ? "wobble" : "rest");
    }
    EXPECT_EQ(tabFocus, GetParam().state == 1);
}

INSTANTIATE_TEST_SUITE_P(States, ChestLookTest,
                         ::testing::Values(AdventureChestCase{0, false, false, true}, AdventureChestCase{1, true, false, true},
                                           AdventureChestCase{2, false, true, false}));

TEST_F(AdventureViewTest, AChestNotEarnedIsDescribed) {
    AdventureView* view = OpenAdventure();
    // Taken before the click, so the check holds whatever gold a new profile starts with.
    const int gold = profile().gold;
    view->OnReward1();
    EXPECT_TRUE(Shown("RewardDes"));
    EXPECT_EQ(Stage("sl_1").through, 0);
    EXPECT_EQ(profile().gold, gold);
}

TEST_F(AdventureViewTest, AnEarnedChestIsClaimedOnceIntoTheRewardPanel) {
    Stage("sl_1").through = 1;
    Stage("sl_1").perfect = 1;
    AdventureView* view = OpenAdventure();
    const int gold = profile().gold, diamond = profile().diamond;
    // Claiming moves through from 1 to 2, pays 200 gold, redraws the chest and saves, all within
    // this one call.
    view->OnReward1();
    EXPECT_EQ(Stage("sl_1").through, 2);
    EXPECT_TRUE(view->chest1->claimedImage->activeSelf());
    ASSERT_TRUE(IsOpen<game::RewardView>());
    EXPECT_EQ(game::OpenPanels::Find<game::RewardView>()->_state, game::RewardView::StageChest);
    EXPECT_EQ(profile().gold, gold + 200);
    EXPECT_TRUE(Saved());

    // The second chest has its own flag and pays 50 diamonds, whether or not the first has been
    // claimed.
    view->OnReward2();
    EXPECT_EQ(Stage("sl_1").perfect, 2);
    EXPECT_EQ(profile().diamond, diamond + 50);

    view->OnReward1();  // claimed: only a tip
    EXPECT_TRUE(Shown("TipView"));
    EXPECT_EQ(profile().gold, gold + 200);
}

TEST_F(AdventureViewTest, StartingSavesAndClosesTheCurtainForTheBattle) {
    AdventureView* view = OpenAdventure();
    // Set as if an arena battle came before; starting an adventure battle has to clear it.
    mgr->isPvp = true;
    view->OnButton();
    EXPECT_FALSE(mgr->isPvp);
    // With the button off, a second tap cannot start the battle again while the curtain closes.
    EXPECT_FALSE(view->button->interactable);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(CurtainCloses());
}

}  // namespace
