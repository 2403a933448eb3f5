// Role views: the tip queue and its pace, the HP and durability bars, coin tips.
#include <gmock/gmock.h>

#include <sstream>

#include "platform/Animator.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/WorldText.h"
#include "roles/RoleTemplate.h"
#include "roles/Wall.h"
#include "roles/states/StateFixture.h"
#include "roles/views/DpBar.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleTipView.h"
#include "roles/views/RoleViewController.h"
#include "roles/views/RoleViews.h"
#include "kit/framework/BaseUi.h"

using game::Camp;
using game::Hero;
using game::TipType;

namespace {

// Each test runs on the world that StateTest builds, with the role views installed on it, so a
// hero from Knight() already carries its tip controller and its bars. The tests then either call a
// view directly and read its fields, or let Frames() and RunUntil() move the clock when pace,
// flight or pooling is the point.
class RoleViewsTest : public wktest::StateTest {
protected:
    // The base set-up has to come first, because both later calls work on the inherited root.
    void SetUp() override {
        StateTest::SetUp();
        game::RoleViews::Install(*root);
        game::UiMgr::CreateRoot(&root->transform());
    }
    // The tests that measure the HP bar against a maximum of 6 pass 6 here, so that the hero's own
    // attack agrees with the numbers they give ShowBar.
    Hero* Knight(int att = 3) {
        auto d = Record("knight", "soldier", att);
        return game::Hero::Create(d, Camp::Blue, {7, 5});
    }
};

// No frame is run in this test, so whatever AddTip queued is still in tips and can be read by
// index in the order it was added.
TEST_F(RoleViewsTest, NumberTipsAreFormattedByKindAndNoughtQueuesNothing) {
    Hero* h = Knight();
    game::RoleViewController* v = h->views.Get();
    ASSERT_NE(v, nullptr);
    v->AddTip(0, TipType::Coin, 1);
    EXPECT_TRUE(v->tips.empty());
    // The three calls cover the three looks: a loss is red and keeps its own minus sign, a coin
    // gain is green with a plus, and an attack gain has a plus but no colour. The nought before
    // them left no entry, hence three in all.
    v->AddTip(-3, TipType::None, 0);
    v->AddTip(4, TipType::Coin, 1);
    v->AddTip(5, TipType::Attack, 0);
    ASSERT_EQ(v->tips.size(), 3u);
    EXPECT_EQ(v->tips[0].msg, "<color=red>-3</color>");
    EXPECT_EQ(v->tips[1].msg, "<color=#00FF00>+4</color>");
    EXPECT_EQ(v->tips[2].msg, "+5");
    EXPECT_EQ(v->tips[1].type, TipType::Coin);
}

// The queue is watched from outside: whenever tips gets shorter between two frames, one tip has
// just been shown, and that moment is noted relative to the time of queuing.
TEST_F(RoleViewsTest, ThreeTipsQueuedAtOnceAreShownThreeTenthsOfASecondApart) {
    Hero* h = Knight();
    game::RoleViewController* v = h->views.Get();
    Frames(2);
    for (int i = 1; i <= 3; ++i) v->AddTip(i, TipType::None, 0);
    std::vector<double> shownAt;
    const double start = engine->time();
    size_t left = v->tips.size();
    // The cap of 120 frames is two seconds at 60 frames a second, while the three tips need only
    // about 0.6 s. A queue that gets stuck therefore ends in a failed assertion and not in an
    // endless loop.
    for (int f = 0; f < 120 && shownAt.size() < 3; ++f) {
        Frames(1);
        if (v->tips.size() < left) {
            left = v->tips.size();
            shownAt.push_back(engine->time() - start);
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    const double frame = 1.0 / 60.0;
    // The queue is looked at once a frame, so a moment is known only to within a frame. The first
    // tip is noted one frame after the start, 0.017 s, which fits the tolerance of 0.025 s; a gap
    // of 0.3 s is 18 frames.
    EXPECT_NEAR(shownAt[0], 0.0, 1.5 * frame);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 0.3, 1.5 * frame);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 0.3, 1.5 * frame);
}

TEST_F(RoleViewsTest, TipsWaitWhileTheGameIsPausedAndFollowAfterwards) {
    Hero* h = Knight();
    game::RoleViewController* v = h->views.Get();
    game::GameMgr::GetMe()->SetPause(true);
    v->AddTip("甲", TipType::None, 0);
    v->AddTip("乙", TipType::None, 0);
    // Sixty frames are a full second, more than three times the gap between tips, so both would be
    // gone by now if the pause did not hold them.
    Frames(60);
    EXPECT_EQ(v->tips.size(), 2u);
    EXPECT_FALSE(v->OnTipRepeat(1.0f));  // the queue's own test refuses too
    EXPECT_EQ(v->tips.size(), 2u);
    game::GameMgr::GetMe()->SetPause(false);
    // Two frames after the pause ends just one tip has left, so the waiting time has not piled up
    // into a burst. The 20 frames that follow outlast the 18 frames of the gap and let the second
    // one go.
    Frames(2);
    EXPECT_EQ(v->tips.size(), 1u);
    Frames(20);
    EXPECT_TRUE(v->tips.empty());
}

// ShowBar gets the current attack, the full attack and the shield. A hero's bar appears as soon as
// it is damaged or shielded, whereas a wall's bar appears for a shield alone.
TEST_F(RoleViewsTest, HpBarIsHiddenAtFullAttackShownWhenDamagedAndAWallsOnlyWithAShield) {
    Hero* h = Knight(6);
    game::HpBar* bar = h->hpBar.Get();
    ASSERT_NE(bar, nullptr);
    bar->ShowBar(6, 6, 0);
    EXPECT_FALSE(bar->IsShown());
    bar->ShowBar(5, 6, 0);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FLOAT_EQ(game::HpBar::Fill(bar->attackBar.Get()), 5.0f / 6.0f);
    // The shield of 2 stretches the whole bar to 6 + 2 = 8, so the attack part fills 6 / 8 = 0.75
    // and the bar behind it fills completely.
    bar->ShowBar(6, 6, 2);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FLOAT_EQ(game::HpBar::Fill(bar->attackBar.Get()), 0.75f);
    EXPECT_FLOAT_EQ(game::HpBar::Fill(bar->healthBar.Get()), 1.0f);

    auto* wallObject = platform::GameObject::Create("Wall", &root->transform());
    auto* wall = wallObject->AddComponent<game::Wall>();
    wall->data = Record("wall", "", 20);
    // This wall is put together by hand, so its views have to be attached explicitly; the next
    // line already needs the hpBar that Attach leaves on it.
    game::RoleViews::Attach(*wall);
    // Half its strength is gone, which would show a hero's bar, and yet the wall's bar stays
    // hidden until the shield of 3 comes in the next call.
    wall->hpBar->ShowBar(10, 20, 0);
    EXPECT_FALSE(wall->hpBar->IsShown());
    wall->hpBar->ShowBar(10, 20, 3);
    EXPECT_TRUE(wall->hpBar->IsShown());
}

TEST_F(RoleViewsTest, BarSizeFollowsTheRolesStrength) {
    // The scale starts at 0.9 and grows by 0.05 at each power of three from 3 to 2187. Pairs such
    // as 2 and 3, 8 and 9 or 2186 and 2187 pin the exact step: 2186 still gives 1.2, 2187 gives
    // 1.25.
    const std::pair<int, float> rows[] = {{0, 0.9f},   {2, 0.9f},    {3, 0.95f},  {8, 0.95f},   {9, 1.0f},
                                          {26, 1.0f},  {27, 1.05f},  {81, 1.1f},  {243, 1.15f}, {729, 1.2f},
                                          {2186, 1.2f}, {2187, 1.25f}};
    for (auto [size, scale] : rows) EXPECT_FLOAT_EQ(game::HpBar::SizeScale(size), scale) << size;
}

TEST_F(RoleViewsTest, ARoleWithoutDurabilityShowsNoHpBarThroughTheDurabilityBar) {
    Hero* h = Knight(6);
    // The HP bar is first made visible with a damaged 2 of 6, so that its vanishing afterwards can
    // only come from the durability bar's ShowBar.
    h->hpBar->ShowBar(2, 6, 0);
    ASSERT_TRUE(h->hpBar->IsShown());
    h->dpBar->ShowBar();
    EXPECT_FALSE(h->hpBar->IsShown());
    EXPECT_FALSE(h->dpBar->IsShown());
}

// Death by wear takes two steps. DropHp only marks the bar itself as dead when nothing is left,
// and the next ShowBar passes that on to the role and moves it to its Death state.
TEST_F(RoleViewsTest, UsedUpDurabilityKillsTheRoleAtTheNextRedraw) {
    Hero* h = Knight();
    h->data->int_durability = 2;
    h->dpBar->ShowBar();
    EXPECT_FALSE(h->dpBar->IsShown());  // full
    h->dpBar->DropHp(1);
    h->dpBar->ShowBar();
    EXPECT_TRUE(h->dpBar->IsShown());
    EXPECT_FALSE(h->isDead);
    // This uses up the second of the 2 points. The bar's isDead and the hero's isDead differ from
    // here until the redraw below.
    h->dpBar->DropHp(1);
    EXPECT_TRUE(h->dpBar->isDead);
    EXPECT_FALSE(h->isDead);
    h->dpBar->ShowBar();
    EXPECT_TRUE(h->isDead);
    EXPECT_EQ(StateOf(h), "Death");
}

// DropHp gets the loss, the attack left, the full attack and the shield. With 1 of 3 left and the
// hero not marked, it only queues the red loss tip.
TEST_F(RoleViewsTest, DropHpShowsTheLossAndKillsAHeroMarkedDeadWithNoAttackLeft) {
    Hero* h = Knight(3);
    h->hpBar->DropHp(2, 1, 3, 0);
    EXPECT_FALSE(h->isDead);
    ASSERT_EQ(h->views->tips.size(), 1u);
    EXPECT_EQ(h->views->tips[0].msg, "<color=red>-2</color>");
    // The mark is set by the test before the call, since DropHp reads it: a marked hero with -3
    // left goes to Death and its bar is hidden.
    h->isDead = true;
    h->hpBar->DropHp(4, -3, 3, 0);
    EXPECT_EQ(StateOf(h), "Death");
    EXPECT_FALSE(h->hpBar->IsShown());
}

TEST_F(RoleViewsTest, CoinSizeFollowsTheAmount) {
    // The index is the exponent of the largest power of three that fits in the amount: 81 is 3 to
    // the 4th and gives 4, 300 lies between 243 and 729 and gives 5. Amounts below 3 give 0.
    const std::pair<int, int> rows[] = {{0, 0}, {2, 0}, {3, 1}, {8, 1}, {9, 2}, {27, 3}, {81, 4}, {243, 5}, {300, 5}};
    for (auto [amount, index] : rows) EXPECT_EQ(game::RoleTipView::CoinIndex(amount), index) << amount;
}

TEST_F(RoleViewsTest, ACoinTipFliesItsCoinToTheGoldCounterAndPaysOnLanding) {
    // The flight needs both ends: a camera to place the card on the screen and an object named
    // goldText to fly to. Both exist before the tip is queued.
    auto* cameraObject = platform::GameObject::Create("Main Camera", &root->transform());
    cameraObject->AddComponent<platform::Camera>();
    auto* gold = platform::GameObject::Create("goldText", game::UiMgr::Root());
    gold->transform().SetPosition({600, 1200, 0});
    Hero* h = Knight();
    int paid = 0;
    h->views->AddTip("300", TipType::CoinPop, 1, [&] { ++paid; });
    Frames(2);
    game::RoleTipView* tip = h->views->curTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->index(), 5);
    // The coin leaves at the tip's coin event (0.3 s) and lands 0.8 / 1.5 + 0.1 seconds later.
    Frames(30);
    // 32 frames have passed since queuing, about 0.53 s. The coin left at 0.3 s and lands near
    // 0.93 s, so it must exist in the scene while nothing has been paid yet.
    EXPECT_EQ(paid, 0);
    platform::GameObject* coin = platform::GameObject::Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->transform().localScale.x, 1.3f);
    // This brings the total to 72 frames, 1.2 s, safely past the landing. The count must be
    // exactly 1, so a second call of the callback would fail as well.
    Frames(40);
    EXPECT_EQ(paid, 1);
}

// A tip rises from the top of the card's name (its letters, or the band they sit on) or higher, at any board size (camera height), at the view
// controller and at the pop-up anchor alike: the name stays readable.
TEST_F(RoleViewsTest, NumberTipsStartAboveTheCardsNameAtEveryBoardSize) {
    auto* cameraObject = platform::GameObject::Create("Main Camera", &root->transform());
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    Hero* h = Knight();
    // One hero serves all six pairs of board size and state, so the tips queue up behind each
    // other and each round has to wait for its own.
    for (float boardSize : {5.0f, 9.0f, 14.0f})
        for (int state : {0, 1}) {
            camera->orthographicSize = boardSize;
            game::RoleTipView* before = h->views->curTip();
            h->views->AddTip(1, TipType::Attack, state);
            // The pace of the queue can hold the new tip back for 0.3 s. The loop stops at the
            // first frame with a different current tip, so its position is read before it has
            // risen far.
            for (int f = 0; f < 60 && h->views->curTip() == before; ++f) Frames(1);
            game::RoleTipView* tip = h->views->curTip();
            ASSERT_NE(tip, before) << boardSize;
            const platform::Transform& card = h->picture->transform();
            // The offset is in the card's own units, so it is scaled to world units first and then
            // projected, because the tip's position is compared in screen units.
            const float bandTop =
                camera->WorldToScreenPoint(card.position() + platform::Vec3{0, game::NameBandTop * card.lossyScale().y, 0}).y;
            // The name's letters, centred on the band, rise a little above it.
            const platform::Transform& name = h->nameText->transform();
            const float letters =
                camera->WorldToScreenPoint(name.position() + platform::Vec3{0, game::NameLineHalf * name.lossyScale().y, 0}).y;
            const float nameTop = std::max(bandTop, letters);
            EXPECT_GT(letters, bandTop);
            // The position is the tip's centre, so its lower edge lies half its scaled height
            // below. The absolute value keeps that distance positive even under a negative scale.
            const float foot = tip->transform().position().y -
                               game::RoleTipView::Height * 0.5f * std::fabs(tip->transform().lossyScale().y);
            EXPECT_GE(foot, nameTop - 0.5f) << "board size " << boardSize << ", state " << state;
        }
}

TEST_F(RoleViewsTest, ACoinTipWithNowhereToFlyStillPays) {
    Hero* h = Knight();
    int paid = 0;
    h->views->AddTip("5", TipType::CoinPop, 1, [&] { ++paid; });
    // Forty frames, 0.67 s, include the coin event at 0.3 s but end before a flight could land at
    // 0.93 s, so the payment here did not wait for one.
    Frames(40);
    EXPECT_EQ(paid, 1);
}

// No frame runs between the call and the checks: AddTipOut goes round the queue and its pace, and
// leaves tips empty.
TEST_F(RoleViewsTest, TheOutTipIsShownAtOnce) {
    Hero* h = Knight();
    h->views->AddTipOut();
    ASSERT_NE(h->views->curTip(), nullptr);
    EXPECT_TRUE(h->views->tips.empty());
    EXPECT_TRUE(h->views->curTip()->icon->gameObject().activeSelf());
}

// What a tip shows and where its animation stands.
std::string Look(game::RoleTipView& tip) {
    // Everything goes into a single string, so one comparison covers it all and a mismatch prints
    // both tips in full. A missing animator is written as false, an empty state and -1.
    std::ostringstream s;
    const platform::Animator* a = tip.animator.Get();
    s << tip.text->text << " | image " << tip.image->gameObject().activeSelf() << ' ' << tip.image->sprite << " | icon "
      << tip.icon->gameObject().activeSelf() << " | scale " << tip.transform().localScale.x << ',' << tip.transform().localScale.y
      << " turn " << tip.transform().localEulerAngles.z << " | animator " << (a ? a->enabled() : false) << ' '
      << (a ? a->CurrentState() : "") << ' ' << (a ? a->NormalizedTime() : -1) << " | timer " << tip.timer() << ' '
      << tip.endTime() << " | coin size " << tip.index() << " dead " << tip.isDead;
    return s.str();
}

TEST_F(RoleViewsTest, ATipUsedAgainFromTheBattlesPoolLooksAndActsAsANewOne) {
    auto* pool = platform::GameObject::Create("Pool", &root->transform())->AddComponent<platform::ObjectPool>();
    platform::GameObject::Create("Main Camera", &root->transform())->AddComponent<platform::Camera>();
    platform::GameObject::Create("goldText", game::UiMgr::Root())->transform().SetPosition({600, 1200, 0});
    Hero* h = Knight();
    int paid = 0;
    const char* path = game::RoleViewController::PopTipPath;
    // One retired tip under this path and no current one means the tip is back in the pool and
    // ready to be taken again. The count of exactly 1 also shows that no second tip was made
    // meanwhile.
    auto retiredOnce = [&] { return pool->RetiredCount(path) == 1 && !h->views->curTip(); };

    // A coin tip: its own picture, a coin flight, the animation played to its end.
    h->views->AddTip("300", TipType::CoinPop, 1, [&] { ++paid; });
    ASSERT_GE(RunUntil([&] { return h->views->curTip() != nullptr; }), 0);
    game::RoleTipView* first = h->views->curTip();
    // Payment and return to the pool are separate events, so both are awaited before the tip is
    // asked for again.
    ASSERT_GE(RunUntil([&] { return paid == 1 && retiredOnce(); }), 0);

    // Used again as the "out" tip, it is what a tip built from the template shows after the same Init.
    h->views->AddTipOut();
    game::RoleTipView* again = h->views->curTip();
    // Without this check the comparison below could pass on a newly built tip and prove nothing
    // about reuse.
    ASSERT_EQ(again, first);
    // The reference tip is built straight from the template, and no frame runs before the
    // comparison, so timers and animation of both tips stand at their start.
    auto* fresh = platform::Prefabs::Instantiate(path, game::UiMgr::Root())->GetComponent<game::RoleTipView>();
    fresh->Init(game::TipData{"", TipType::Back, 1, {}}, 0);
    EXPECT_EQ(Look(*again), Look(*fresh));
    platform::GameObject::Destroy(&fresh->gameObject());

    // And once more as a coin tip: its picture back, and its coin flies and pays.
    ASSERT_GE(RunUntil(retiredOnce), 0);
    h->views->AddTip("300", TipType::CoinPop, 1, [&] { ++paid; });
    ASSERT_GE(RunUntil([&] { return h->views->curTip() != nullptr; }), 0);
    game::RoleTipView* third = h->views->curTip();
    EXPECT_EQ(third, first);
    // The "out" tip had switched to the icon, so a coin tip has to undo this: picture on, icon
    // off, coin sprite set again.
    EXPECT_TRUE(third->image->gameObject().activeSelf());
    EXPECT_FALSE(third->icon->gameObject().activeSelf());
    EXPECT_EQ(third->image->sprite, third->coinSprite);
    // The counter is shared with the first coin tip, so 2 means that this flight paid exactly once
    // more.
    EXPECT_GE(RunUntil([&] { return paid == 2; }), 0);
}

}  // namespace
