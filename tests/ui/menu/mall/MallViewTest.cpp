// The mall: prices, limits and cool-downs (across a day change), the free chest and its advert, the reward
// panels of a purchase, the countdown labels and the chooser of the raised card group.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "data/records/MallData.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/MyButton.h"
#include "kit/framework/OpenPanels.h"
#include "kit/framework/UiBasePop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/battle/result/Reward1View.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/main/MainView.h"
#include "ui/menu/mall/ListChoose.h"
#include "ui/menu/mall/ListChooseItem.h"
#include "ui/menu/mall/MallRules.h"
#include "ui/menu/mall/MallView.h"

namespace {

using game::MallRules;
using game::MallView;
using Time = MallRules::Time;
using namespace std::chrono_literals;

// 3 March 2026 at a time of day, or the next day with `day` 4.
Time At(std::chrono::minutes timeOfDay, unsigned day = 3) {
    // sys_days is midnight of the date, so the minutes count from there. At(23h + 45min) and
    // At(5min, 4) are 20 minutes apart and lie on different days, which is what the day-change
    // test needs.
    return std::chrono::sys_days(std::chrono::year(2026) / std::chrono::March / std::chrono::day(day)) + timeOfDay;
}

// Runs the mall on small tables of its own, with a clock that moves only when a test sets now, and
// with adverts that are noted instead of played. The mall reads the time through MallView::clock,
// so cool-downs of half an hour can be checked without waiting.
class MallViewTest : public wktest::MenuTest {
protected:
    void WriteTables(const game::data::test::TableDir& dir) override {
        // Two cards of the same rarity, one in each group below, so that a group stands for
        // exactly one card.
        dir.Write("RoleData", R"({"RoleData": [{"id": "r1", "string_name": "骑士", "int_rare": 1},
            {"id": "r2", "string_name": "农夫", "int_rare": 1}]})");
        dir.Write("ListData", R"({"ListData": [
            {"id": "g1", "string_name": "王国", "help_num1": 1, "map_role": {"1": "r1"}},
            {"id": "g2", "string_name": "田园", "help_num1": 2, "map_role": {"1": "r2"}}]})");
        // cr_c draws from g1 alone. cr_0_2 and cr_0_3 list both groups and carry a raised group,
        // which the daily and the chosen chest use.
        dir.Write("CardRollData", R"({"CardRollData": [
            {"id": "cr_c", "int_num": 1, "map_rare": {"1": 100}, "map_list": {"g1": 1}, "string_up": ""},
            {"id": "cr_0_2", "int_num": 2, "map_rare": {"1": 100}, "map_list": {"g1": 1, "g2": 1}, "string_up": "1"},
            {"id": "cr_0_3", "int_num": 2, "map_rare": {"1": 100}, "map_list": {"g1": 1, "g2": 1}, "string_up": "1"}]})");
        // The cycle of the daily raised group: g1 is followed by g2.
        dir.Write("UpRandomData", R"({"UpRandomData": [{"id": "up", "map_list": {"1": "g1", "2": "g2"}}]})");
        // int_cd is in seconds, so 1800 shows as 30:00, and an int_limit of -1 means no limit. The
        // prices and limits here are the source of the numbers expected in the tests below.
        dir.Write("MallData", R"({"MallData": [
            {"id": "chest", "string_name": "免费宝箱", "int_limit": 5, "int_cd": 1800, "map_cost": {"gold": 0},
             "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "cr_c"}},
            {"id": "gold2", "string_name": "每日精选宝箱", "int_limit": 3, "int_cd": 0, "map_cost": {"gold": 300},
             "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "cr_0_2"}},
            {"id": "gold3", "string_name": "自选宝箱", "int_limit": 3, "int_cd": 0, "map_cost": {"gold": 600},
             "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "cr_0_3"}},
            {"id": "gold4", "string_name": "一袋金币", "int_limit": 2, "int_cd": 1800, "map_cost": {"diamond": 20},
             "map_reward": {"gold": 500, "diamond": 0, "cardRoll": ""}},
            {"id": "diamond1", "string_name": "钻石宝箱", "int_limit": -1, "int_cd": 0, "map_cost": {"diamond": 60},
             "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "cr_c"}},
            {"id": "diamond2", "string_name": "传说宝箱", "int_limit": 3, "int_cd": 0,
             "map_cost": {"gold": 100, "diamond": 150}, "map_reward": {"gold": 0, "diamond": 0, "cardRoll": "cr_c"}}]})");
    }
    void SetUp() override {
        MenuTest::SetUp();
        // The clock is set before the view is opened, so the view's first Init already sees 3
        // March, 10:00, and a later change of now is the only passing of time.
        now = At(10h);
        MallView::clock = [this] { return now; };
        // Notes the kind of advert asked for and grants nothing. A test has to report the reward
        // itself through Callback.
        game::AndroidCall::host = [this](const std::string&, int kind) { adverts.push_back(kind); };
        // The starting balance for the expected 100 - 20 * bought in the limit test.
        profile().diamond = 100;
        view = Open<MallView>(game::kMallPanelTemplate);
        ASSERT_NE(view, nullptr);
        view->Init();
    }
    void TearDown() override {
        // The clock is static and the function set in SetUp holds this fixture's address, so it
        // must be replaced before the fixture is destroyed.
        MallView::clock = [] { return std::chrono::system_clock::now(); };
        MenuTest::TearDown();
    }
    // Returns the entry in the profile itself, so tests use it both to read a purchase and to set
    // one up.
    game::data::MallItemData& Item(const std::string& key) { return (*profile().malls)[key]; }
    std::string Label(const std::string& key, const char* path) const {
        platform::Transform* t = view->Row(key) ? view->Row(key)->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<platform::Text>()->text : "<none>";
    }
    // Removes the tips and panels a step left, so the next step sees only its own.
    static void ClearScreen() {
        platform::Transform* root = game::UiMgr::Root();
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            if (child.name == "TipView" || child.name == "Reward" || child.name == "Reward 1")
                platform::GameObject::Destroy(&child);
        }
    }

    // The time MallView::clock returns; it is read at each call, so assigning it is enough to move
    // the mall's time.
    Time now;
    MallView* view = nullptr;
    // The kinds of the adverts asked for, in order.
    std::vector<int> adverts;
};

// ---- prices, limits and cool-downs -----------------------------------------------------------------------------

struct BuyStep {
    Time at;
    const char* tip;  // empty: bought
    int count;        // purchases of the day afterwards
};

// Follows one item over midnight. At 23:59 the last purchase is 14 minutes old, so both rules
// forbid buying and the expected tip shows that the limit is checked first. At 00:05 the count is
// 0 again, yet 20 of the 30 minutes have passed; at 00:16 it is 31 minutes and the purchase goes
// through.
TEST_F(MallViewTest, AnItemsLimitResetsAtTheDayChangeButItsCoolDownRunsOn) {
    // gold4: two a day, 30 minutes apart, for 20 diamonds.
    const BuyStep steps[] = {
        {At(23h), "", 1},
        {At(23h + 10min), "未冷却!", 1},
        {At(23h + 45min), "", 2},
        {At(23h + 59min), "今日已达上限!", 2},
        {At(5min, 4), "未冷却!", 0},  // a new day: the count is reset, the last purchase was 20 minutes ago
        {At(16min, 4), "", 1},
    };
    // Counts the purchases that went through, so that the balances follow from it: after all
    // three, 100 - 60 = 40 diamonds and 1000 + 1500 = 2500 gold. A refused step must leave both as
    // they were.
    int bought = 0;
    for (const BuyStep& step : steps) {
        ClearScreen();
        now = step.at;
        // Has to run after now is moved: a refused purchase on the new day still expects a count
        // of 0, not the 2 of the day before.
        view->Init();  // the menu shows the mall
        view->OnBuy("gold4");
        const std::string tip = step.tip;
        // Adds the time of the step to a failure message, as the steps share the same checks.
        SCOPED_TRACE(game::data::FormatInvariantTime(step.at));
        if (tip.empty()) {
            ++bought;
            EXPECT_EQ(Item("gold4").date, game::data::FormatInvariantTime(step.at));
            // Exactly one panel is expected, which holds only because ClearScreen took away the
            // panel of the purchase before.
            const auto panels = game::OpenPanels::FindAll<game::RewardView>();
            ASSERT_EQ(panels.size(), 1u);
            EXPECT_EQ(panels[0]->_state, game::RewardView::Gold);
            EXPECT_EQ(panels[0]->_gold, 500);
        } else {
            EXPECT_TRUE(TipShown(tip));
        }
        EXPECT_EQ(Item("gold4").count, step.count);
        EXPECT_EQ(profile().diamond, 100 - 20 * bought);
        EXPECT_EQ(profile().gold, 1000 + 500 * bought);
        // The label shows what is left, not what was bought: a count of 1 gives "1/2", 0 gives
        // "2/2", and at 2 the zero turns red.
        EXPECT_EQ(Label("gold4", "Num"), step.count == 2 ? "<color=red>0</color>/2" : std::to_string(2 - step.count) + "/2");
    }
}

// One purchase against the bare rules, without a view. A price of 0 means that the currency is not
// named in the item's cost at all.
struct PayCase {
    int limit, count;
    int gold, diamond;            // the price
    int haveGold, haveDiamond;    // the profile before
    MallRules::Refusal refusal;
    int goldAfter, diamondAfter;
};

TEST(MallRulesTest, APurchaseChecksTheLimitThenPaysGoldThenDiamonds) {
    using R = MallRules::Refusal;
    const PayCase cases[] = {
        {-1, 1000, 0, 60, 0, 60, R::None, 0, 0},         // no limit: never refused for its count
        {3, 3, 10, 0, 100, 0, R::Limit, 100, 0},         // sold out today
        {3, 0, 100, 0, 99, 10, R::Gold, 99, 10},         // nothing paid
        {3, 0, 100, 150, 1000, 50, R::Diamond, 900, 50}, // the gold stays spent
        {3, 2, 100, 150, 100, 150, R::None, 0, 0},
    };
    for (const PayCase& c : cases) {
        game::data::MallData config;
        config.int_limit = c.limit;
        // The cost is an optional map and has to be created before a price can be put into it.
        // With one currency left out, Pay must cope with a missing key.
        config.map_cost.emplace();
        if (c.gold) (*config.map_cost)["gold"] = c.gold;
        if (c.diamond) (*config.map_cost)["diamond"] = c.diamond;
        // Only the count is set. The date and the cool-down keep their defaults, so the outcome
        // depends on limit and price.
        game::data::MallItemData item;
        item.count = c.count;
        game::data::GameData profile;
        profile.gold = c.haveGold;
        profile.diamond = c.haveDiamond;
        EXPECT_EQ(MallRules::Pay(config, item, profile, At(10h)), c.refusal) << c.limit << "/" << c.count;
        EXPECT_EQ(profile.gold, c.goldAfter);
        EXPECT_EQ(profile.diamond, c.diamondAfter);
        // The label of purchases left is empty exactly for items without a limit, where there is
        // nothing to count down.
        EXPECT_EQ(MallRules::CountLabel(config, item).empty(), c.limit == -1);
    }
}

// ---- the free chest ----------------------------------------------------------------------------------------------

TEST_F(MallViewTest, TheFirstChestIsFreeTheNextOnesComeWithAWatchedAdvert) {
    EXPECT_TRUE(view->FreeChestAvailable());
    view->OnBuy("chest");
    auto* chest = game::OpenPanels::Find<game::Reward1View>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->_state, game::RewardView::CardRoll);
    EXPECT_EQ(chest->_id, "cr_c");
    EXPECT_EQ(Item("chest").count, 1);
    EXPECT_EQ(Item("chest").date, std::string(MallRules::kMinDate));  // no cool-down started
    // The free purchase leaves the date at its minimum, so the second chest can be had at once,
    // without the 30 minutes.
    EXPECT_TRUE(view->FreeChestAvailable());
    EXPECT_TRUE(Saved());

    // The second asks first; only the watched advert gives it.
    ClearScreen();
    view->OnBuy("chest");
    auto* box = game::OpenPanels::Find<game::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text->text, "是否观看广告获得奖励？");
    EXPECT_EQ(Item("chest").count, 1);
    // Agreeing only asks for the advert: the request is noted, but the count stays at 1 until the
    // reward is reported back.
    box->enter->onClick.Invoke();
    EXPECT_EQ(adverts, std::vector<int>{0});
    EXPECT_EQ(Item("chest").count, 1);
    game::AndroidCall::GetMe()->Callback("0_reward");
    EXPECT_EQ(Item("chest").count, 2);
    // This purchase stores the time, unlike the first, and so starts the cool-down of 1800
    // seconds.
    EXPECT_EQ(Item("chest").date, game::data::FormatInvariantTime(now));
    EXPECT_NE(game::OpenPanels::Find<game::Reward1View>(), nullptr);
    EXPECT_FALSE(view->FreeChestAvailable());

    // The countdown runs on the buy button, then offers the advert.
    view->UpdateTime();
    EXPECT_EQ(Label("chest", "Buy/Gold"), "30:00");
    // 1800 - 1799 leaves one second, shown as 00:01. One second later the chest is available, so
    // the cool-down ends at exactly 1800 seconds and not after it.
    now += 1799s;
    view->UpdateTime();
    EXPECT_EQ(Label("chest", "Buy/Gold"), "00:01");
    now += 1s;
    view->UpdateTime();
    EXPECT_EQ(Label("chest", "Buy/Gold"), "广告获得");
    EXPECT_TRUE(view->FreeChestAvailable());
}

TEST_F(MallViewTest, TheMenusFreeChestMarkersFollowTheChestAndItsButtonRefreshesThem) {
    auto* menu = Open<game::MainView>("Prefabs/Ui/MainView");
    ASSERT_NE(menu, nullptr);
    // The menu has a mall page of its own, apart from the view the fixture opened. The button must
    // be pressed on the menu's page, since its press is to reach the menu's markers.
    auto* mall = dynamic_cast<MallView*>(menu->PanelOf(game::MainView::Mall));
    ASSERT_NE(mall, nullptr);
    menu->FreeFocus();
    EXPECT_TRUE(menu->freeFocus[0]->activeSelf());
    EXPECT_TRUE(menu->freeFocus[1]->activeSelf());
    // The day's chests are taken: the chest's button says so and hides the markers at once.
    Item("chest").count = 5;
    // 5 is the chest's limit in the table, so the press is refused. The refusal must still refresh
    // both markers, as FreeFocus is not called here a second time.
    mall->gold1->onClick.Invoke();
    EXPECT_TRUE(TipShown("今日已达上限!"));
    EXPECT_FALSE(menu->freeFocus[0]->activeSelf());
    EXPECT_FALSE(menu->freeFocus[1]->activeSelf());
}

TEST_F(MallViewTest, TheCountdownPassStopsAtTheFirstSoldOutItem) {
    // In profile order: chest cooling down, gold2 sold out, gold4 cooling down.
    Item("chest") = {1, game::data::FormatInvariantTime(now - 60s)};
    Item("gold2") = {3, game::data::FormatInvariantTime(now - 60s)};
    Item("gold4") = {1, game::data::FormatInvariantTime(now - 60s)};
    // One pass goes over the profile's items and ends at gold2, which has reached its limit of 3.
    // gold4 was also bought 60 seconds ago and would read 29:00, but the pass does not get that
    // far and its label stays empty.
    view->UpdateTime();
    EXPECT_EQ(Label("chest", "Buy/Gold"), "29:00");
    EXPECT_EQ(Label("gold4", "Buy/Gold"), "");
}

// ---- raised card groups ------------------------------------------------------------------------------------------

TEST_F(MallViewTest, TheChooserRaisesTheGroupSwitchedOnAndTheDailyGroupRotates) {
    // A new day moves the daily roll's raised group to the next of the cycle.
    (*profile().cardsRateUp)["cr_0_2"] = "g1";
    // SetUp has already run Init on 3 March, so this Init meets a new day and moves the raised
    // group on by one, from g1 to g2, whose name the label then shows.
    now = At(10h, 4);
    view->Init();
    EXPECT_EQ(Label("gold2", "Up/List"), "田园");

    (*profile().cardsRateUp)["cr_0_3"] = "g2";
    // The day is the same as at the last Init, so this only draws the group stored for cr_0_3.
    view->Init();
    EXPECT_EQ(Label("gold3", "Up/List"), "田园");
    game::ListChoose* chooser = game::ListChoose::Create("cr_0_3");
    ASSERT_NE(chooser, nullptr);
    std::vector<game::ListChooseItem*> items;
    // The items come in the order of the groups, g1 first, so items[1] is the stored g2 and the
    // one switched on.
    chooser->gameObject().GetComponentsInChildren<game::ListChooseItem>(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]->toggle->isOn());
    EXPECT_TRUE(items[1]->toggle->isOn());
    // Switching one item on has three effects to check: the profile takes its group, the other
    // item goes off, and the mall's label changes without a call to Init.
    items[0]->toggle->SetIsOn(true);
    EXPECT_EQ((*profile().cardsRateUp)["cr_0_3"], "g1");
    EXPECT_FALSE(items[1]->toggle->isOn());
    EXPECT_EQ(Label("gold3", "Up/List"), "王国");
}

}  // namespace
