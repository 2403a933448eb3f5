// The arena tab: stars on their arcs, the tier shown, the tier and season chests, and an arena battle's start.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "data/records/ArenaData.h"
#include "kit/framework/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/ChestButton.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/arena/ArenaTrial.h"
#include "ui/menu/arena/BattleView.h"

namespace {

using game::BattleView;

// The number of stars and the degrees between them, then the angles of the first and last star.
// -90 points straight down.
struct ArcCase {
    int max, interval;
    int firstAngle, lastAngle;
};

class StarArcTest : public ::testing::TestWithParam<ArcCase> {};

// The arc has radius 150 around the point (0, 100). Only its two ends are compared.
TEST_P(StarArcTest, SpreadsTheStarsEvenlyAroundTheBottom) {
    const ArcCase c = GetParam();
    const auto at = BattleView::StarPositions(c.max, 150, c.interval, 0, 100);
    // Stops the test on a wrong size, since front() and back() are undefined on an empty list.
    ASSERT_EQ(at.size(), static_cast<size_t>(c.max));
    auto expect = [](int degrees) {
        const double rad = degrees * std::numbers::pi / 180.0;
        return platform::Vec2{static_cast<float>(std::cos(rad) * 150), static_cast<float>(std::sin(rad) * 150 + 100)};
    };
    EXPECT_NEAR(at.front().x, expect(c.firstAngle).x, 1e-3);
    EXPECT_NEAR(at.front().y, expect(c.firstAngle).y, 1e-3);
    EXPECT_NEAR(at.back().x, expect(c.lastAngle).x, 1e-3);
    EXPECT_NEAR(at.back().y, expect(c.lastAngle).y, 1e-3);
}

// 8 stars at 20 degrees span 7 * 20 = 140, which centred on -90 runs from -160 to -20. 4 stars at
// 15 span 45; half of that is cut to 22, so the arc runs from -112 to -67 and sits half a degree
// off centre.
INSTANTIATE_TEST_SUITE_P(Arcs, StarArcTest,
                         ::testing::Values(ArcCase{8, 20, -160, -20}, ArcCase{3, 20, -110, -70},
                                           ArcCase{1, 20, -90, -90},
                                           ArcCase{4, 15, -112, -67}));  // 45 / -2 is -22 in whole degrees

// A count of 0 means an ordinary tier and leaves the name bare; from 1 on the number of the repeat
// is added.
TEST(TierTitleTest, NamesTheRepeatOfTheLastTier) {
    EXPECT_EQ(BattleView::TierTitle("青铜", 0), "青铜");
    EXPECT_EQ(BattleView::TierTitle("王者", 2), "王者2阶");
}

class BattleViewTest : public wktest::MenuTest {
protected:
    // Stars and claimed rewards have to be in the profile before this call, as Init draws from
    // them.
    BattleView* OpenArena() {
        BattleView* view = Open<BattleView>("Prefabs/Ui/BattleView");
        view->Init();
        return view;
    }
    // The live stars drawn, and how many of them are lit.
    static std::pair<int, int> Stars(const BattleView& view) {
        int all = 0, lit = 0;
        for (const auto& child : view.stars->children()) {
            // A redraw can leave old stars in the list until they are really destroyed; counting
            // them would give too many.
            if (child->IsDestroying()) continue;
            ++all;
            // A lit star differs from an unlit one by its text colour.
            if (child->GetComponent<platform::Text>()->color == game::UiPalette::Title()) ++lit;
        }
        return {all, lit};
    }
};

// The first tier takes 3 stars and its reward is marked claimed, so nothing holds the view back:
// it shows the last tier with 0 of 6 stars.
TEST_F(BattleViewTest, AtATierBoundaryTheNextTierShowsAnEmptyBar) {
    profile().rankStar = 3;
    (*profile().rankRewards)["t1"] = 1;
    BattleView* view = OpenArena();
    EXPECT_EQ(view->titleText->text, "王者1阶");
    EXPECT_FLOAT_EQ(view->bar->transform().localScale.x, 0.0f);
    EXPECT_EQ(Stars(*view), std::make_pair(6, 0));  // two rings of three
    EXPECT_EQ(view->tierChest->animator->CurrentState(), "rest");
}

// 4 stars are already 1 into the last tier, but the first tier's reward is unclaimed. The bar and
// the stars stay on that tier, full at 3 of 3, until the chest is taken.
TEST_F(BattleViewTest, AnEarnedTierRewardFillsTheBarAndIsClaimedOnce) {
    profile().rankStar = 4;
    BattleView* view = OpenArena();
    EXPECT_EQ(view->tierChest->animator->CurrentState(), "wobble");
    EXPECT_FLOAT_EQ(view->bar->transform().localScale.x, 1.0f);  // the claimable tier's stars
    EXPECT_EQ(Stars(*view), std::make_pair(3, 3));
    // OnReward2 is the tier chest and OnReward1 the season chest.
    view->OnReward2();
    EXPECT_EQ((*profile().rankRewards)["t1"], 1);
    ASSERT_TRUE(IsOpen<game::RewardView>());
    EXPECT_EQ(game::OpenPanels::Find<game::RewardView>()->_state, game::RewardView::CardRoll);
    // The claim redraws the view by itself; Init is not called again here.
    EXPECT_EQ(view->tierChest->animator->CurrentState(), "rest");
    EXPECT_TRUE(Saved());
}

// The stars the last season ended with, the state of its chest (1 claimable, 2 claimed), and
// whether a tap pays out.
struct BattleSeasonCase {
    int oldStar;
    int seasonReward;
    bool granted;
};

class SeasonChestTest : public BattleViewTest, public ::testing::WithParamInterface<BattleSeasonCase> {};

TEST_P(SeasonChestTest, GrantsOnlyAClaimableSeasonOfThreeStarsOrMore) {
    profile().oldStar = GetParam().oldStar;
    profile().seasonReward = GetParam().seasonReward;
    // Starting from 0, the stars found afterwards are exactly those the chest granted.
    profile().rankStar = 0;
    BattleView* view = OpenArena();
    view->OnReward1();
    EXPECT_EQ(IsOpen<game::RewardView>(), GetParam().granted);
    // A refused tap shows the chest's description instead and leaves its state as it was.
    EXPECT_EQ(Shown("RewardDes"), !GetParam().granted);
    EXPECT_EQ(profile().seasonReward, GetParam().granted ? 2 : GetParam().seasonReward);
    // 3 or 4 old stars pass the first tier (1 season star) and reach the first repeat of the last (4 more).
    EXPECT_EQ(profile().rankStar, GetParam().granted ? 5 : 0);
}

// 2 old stars are too few even with the chest claimable, and 4 old stars give nothing while its
// state is 0.
INSTANTIATE_TEST_SUITE_P(Seasons, SeasonChestTest,
                         ::testing::Values(BattleSeasonCase{2, 1, false}, BattleSeasonCase{3, 1, true}, BattleSeasonCase{4, 1, true},
                                           BattleSeasonCase{4, 0, false}));

TEST_F(BattleViewTest, ASeasonResetMovesTheStarsAndClosesTheTierChests) {
    profile().rankStar = 5;
    (*profile().rankRewards)["t1"] = 1;
    BattleView* view = OpenArena();
    // The current stars have to reach oldStar before they are zeroed, because the season chest
    // pays by oldStar.
    view->SeasonReset();
    EXPECT_EQ(profile().oldStar, 5);
    EXPECT_EQ(profile().rankStar, 0);
    EXPECT_EQ(profile().seasonReward, 1);
    // The claimed mark is cleared as well, so the tier's reward can be earned again in the new
    // season.
    EXPECT_EQ((*profile().rankRewards)["t1"], 0);
    EXPECT_EQ(view->seasonChest->animator->CurrentState(), "wobble");
}

TEST_F(BattleViewTest, TheTrialControlsAddThreeStarsAndStartASeason) {
    profile().rankStar = 5;
    BattleView* view = OpenArena();
    game::AddArenaTrialControls(*view);
    // The controls are found by object name and pressed through onClick, which also tests that
    // they are wired to the view.
    game::FindDeepComponent<platform::Button>(view->gameObject(), "AddStars")->onClick.Invoke();
    EXPECT_EQ(profile().rankStar, 8);
    // The title follows the star count even though the first tier's reward is still unclaimed.
    EXPECT_EQ(view->titleText->text, "王者1阶");  // 3 stars pass the first tier, 5 lie in the first repeat
    EXPECT_TRUE(Saved());
    game::FindDeepComponent<platform::Button>(view->gameObject(), "SeasonReset")->onClick.Invoke();
    EXPECT_EQ(profile().oldStar, 8);
    EXPECT_EQ(profile().rankStar, 0);
    EXPECT_EQ(profile().seasonReward, 1);
    EXPECT_EQ(view->titleText->text, "青铜");
    EXPECT_EQ(view->seasonChest->animator->CurrentState(), "wobble");
}

// The battle start moves the adventure stage into adventureLevel before the arena stage takes its
// place. ShownStage later reads it from there to bring the adventure tab back.
TEST_F(BattleViewTest, StartingRemembersTheAdventureStageAndTheTier) {
    profile().curSceneLevel = "L2";
    profile().rankStar = 4;
    BattleView* view = OpenArena();
    view->OnButton();
    EXPECT_EQ(profile().curSceneLevel, "s2_1");
    EXPECT_EQ(profile().adventureLevel, "L2");
    ASSERT_TRUE(mgr->arenaData);
    // 4 stars are 1 past the first tier's 3, so the battle gets the last tier's row.
    EXPECT_EQ(mgr->arenaData->id, "rank_7_1");
    EXPECT_TRUE(mgr->isPvp);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(CurtainCloses());
}

// The arena stage is already current here. Storing it as the remembered stage would lose L2 and
// leave the adventure tab with the arena stage.
TEST_F(BattleViewTest, ASecondArenaBattleKeepsTheRememberedStage) {
    profile().curSceneLevel = "s2_1";
    profile().adventureLevel = "L2";
    OpenArena()->OnButton();
    EXPECT_EQ(profile().adventureLevel, "L2");
}

}  // namespace
