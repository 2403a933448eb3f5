// The board level-up view: the numbers of the current and the next level, the colours of the shop
// chances, the grey confirm when coins are short, and the block of the battle while it is open.
#include <gtest/gtest.h>

#include <memory>

#include "data/Camp.h"
#include "data/run/RunModel.h"
#include "data/TableDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "ui/battle/levelup/Upgrade1View.h"
#include "ui/battle/result/Register.h"
#include "kit/UiFixture.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace {

using game::Upgrade1View;

// Every test starts from board level 2 with 100 coins in a three-level table, so the view has both
// a current and a next row to show. One level-up costs 20 and leaves 80.
class Upgrade1ViewTest : public wktest::UiTest {
protected:
    // UiMgr::Root() is used only after UiTest::SetUp(), and the run is made current before
    // RunModel::Current() is asked for coins. Keep that order when adding to the setup.
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        // The hp column is per level: the view multiplies it by the level of its row. The price is
        // read from the row being left, so going from 2 to 3 costs 20, not 35.
        tables->Write("MapData", R"({"MapData": [
            {"id": "m1", "int_level": 1, "hp": 25, "price": 10, "string_produce": 3, "string_field": 6, "string_shop": "s1"},
            {"id": "m2", "int_level": 2, "hp": 30, "price": 20, "string_produce": 4, "string_field": 10, "string_shop": "s2"},
            {"id": "m3", "int_level": 3, "hp": 40, "price": 35, "string_produce": 5, "string_field": 15, "string_shop": "s3"}]})");
        // The weights of s2 and s3 add up to 60 and 65, not 100. The view prints them as they
        // stand: 30 of 60 is expected as "30%", not "50%".
        tables->Write("ShopData", R"({"ShopData": [
            {"id": "s1", "map_rare": {"1": 70, "2": 25, "3": 5, "4": 0, "5": 0}},
            {"id": "s2", "map_rare": {"1": 30, "2": 20, "3": 10, "4": 0, "5": 0}},
            {"id": "s3", "map_rare": {"1": 20, "2": 30, "3": 10, "4": 5, "5": 0}}]})");
        // These titles are what TheRowsExplainThemselves looks for after pressing the price,
        // income, cell and health rows.
        tables->Write("DesData", R"({"DesData": [
            {"id": "des_5", "string_name": "价格", "string_des": "升级所需的银币。"},
            {"id": "des_11", "string_name": "城墙产出", "string_des": "产出"},
            {"id": "des_12", "string_name": "格子", "string_des": "格子"},
            {"id": "des_13", "string_name": "城墙生命", "string_des": "生命"}]})");
        tables->Load();
        UiTest::SetUp();
        game::RegisterResultPanels();
        // The flag is static and outlives a fixture, so it is cleared here and again in TearDown.
        // A value left by one test would otherwise block the bar in the next.
        game::BottomView::isNotClick = false;
        run.MakeCurrent();
        bar = platform::GameObject::Create("Bottom", game::UiMgr::Root())->AddComponent<game::BottomView>();
        bar->SetMapLevel(game::Camp::Blue, 2);
        game::data::RunModel::Current()->SetCoin(100);
        Frames(1);
    }
    void TearDown() override {
        game::BottomView::isNotClick = false;
        UiTest::TearDown();
        // The tables go last, after the base fixture has taken the interface down.
        tables.reset();
    }
    static std::string Text(const Upgrade1View::Label& label) { return label ? label->text : "<none>"; }
    // A short message with `text` is up under the interface root.
    static bool TipShown(const std::string& text) {
        platform::Transform* root = game::UiMgr::Root();
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            // Destroyed objects stay among the children until the frame ends, so a tip that is
            // already going must not count as shown.
            if (child.name != "TipView" || child.IsDestroying()) continue;
            if (const platform::Text* t = game::FirstText(child); t && t->text == text) return true;
        }
        return false;
    }
    std::unique_ptr<game::data::test::TableDir> tables;
    game::data::RunModel run;  // the bar draws it
    // Not owned here: the bar belongs to its game object.
    game::BottomView* bar = nullptr;
};

TEST_F(Upgrade1ViewTest, AtLevelTwoShowsRowsTwoAndThree) {
    Upgrade1View* view = game::TipView::CreateUpgrade1View();
    ASSERT_NE(view, nullptr);
    // Only the current row's price is shown, as the next row's 35 would be paid at level 3.
    EXPECT_EQ(Text(view->goldText), "20");
    EXPECT_EQ(Text(view->levelText1), "等级2");
    EXPECT_EQ(Text(view->levelText2), "等级3");
    EXPECT_EQ(Text(view->coinText1), "4");
    EXPECT_EQ(Text(view->coinText2), "5");
    EXPECT_EQ(Text(view->cardText1), "10");
    EXPECT_EQ(Text(view->cardText2), "15");
    EXPECT_EQ(Text(view->hpText1), "60");   // 30 x level 2
    EXPECT_EQ(Text(view->hpText2), "120");  // 40 x level 3
}

TEST_F(Upgrade1ViewTest, ASecondColumnChanceIsWhiteUnlessItRises) {
    Upgrade1View* view = game::TipView::CreateUpgrade1View();
    // Chances takes the column, 1 for the current level and 2 for the next. Index 0 of the result
    // is rarity 1.
    const auto now = view->Chances(1);
    const auto next = view->Chances(2);
    struct Row {
        const char* now;
        const char* next;
        bool white;
    };
    // Rarity 1 falls, 2 rises, 3 stays, 4 rises from nothing, 5 stays at nothing.
    const Row rows[] = {{"30%", "20%", true}, {"20%", "30%", false}, {"10%", "10%", true},
                        {"0%", "5%", false},  {"0%", "0%", true}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("rarity " + std::to_string(i + 1));
        ASSERT_NE(now[i], nullptr);
        ASSERT_NE(next[i], nullptr);
        EXPECT_EQ(now[i]->text, rows[i].now);
        EXPECT_EQ(next[i]->text, rows[i].next);
        // Comparing two booleans tests both directions: rarity 2 goes from 20% to 30% and must not
        // be white, while rarity 1 falls to 20% and must be.
        EXPECT_EQ(next[i]->color == Upgrade1View::kNotRising, rows[i].white);
    }
}

TEST_F(Upgrade1ViewTest, ShortOfCoinsTheConfirmIsGreyRefusesAndCloses) {
    // One coin below the price of 20, the nearest value that must be refused.
    game::data::RunModel::Current()->SetCoin(19);
    Upgrade1View* view = game::TipView::CreateUpgrade1View();
    // The Ref turns false once the view is destroyed. The raw pointer can't tell, so it must not
    // be used after the closing wait.
    platform::Ref<Upgrade1View> ref(view);
    auto* face = view->button->gameObject().GetComponent<platform::Image>();
    EXPECT_TRUE(face->gray);
    // Grey is only a look here. The button has to stay pressable, since the press is what brings
    // up the tip and closes the view.
    EXPECT_TRUE(view->button->interactable);
    view->button->onClick.Invoke();
    EXPECT_TRUE(TipShown(game::NoCoinTip));
    EXPECT_EQ(bar->GetMapLevel(game::Camp::Blue), 2);
    EXPECT_EQ(bar->coin(), 19);
    // The view is destroyed when the animation ends, and the pause and the click block are
    // released with it.
    Seconds(0.5f);  // the closing animation
    EXPECT_FALSE(ref);
    EXPECT_FALSE(mgr->isPause);
    EXPECT_FALSE(game::BottomView::isNotClick);
}

TEST_F(Upgrade1ViewTest, ConfirmRaisesTheBoardOnceAndCloses) {
    Upgrade1View* view = game::TipView::CreateUpgrade1View();
    platform::Ref<Upgrade1View> ref(view);
    EXPECT_FALSE(view->button->gameObject().GetComponent<platform::Image>()->gray);
    view->button->onClick.Invoke();
    view->button->onClick.Invoke();  // a second press while the view closes buys nothing more
    EXPECT_EQ(bar->GetMapLevel(game::Camp::Blue), 3);
    // One purchase: 100 - 20 = 80. A second one would show as fewer coins or a level above 3.
    EXPECT_EQ(bar->coin(), 80);
    Seconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(Upgrade1ViewTest, TheViewBlocksTheBattleUntilItIsDestroyed) {
    Upgrade1View* view = game::TipView::CreateUpgrade1View();
    // The block is in place as soon as the view is created, with no frame in between.
    EXPECT_TRUE(mgr->isPause);
    EXPECT_TRUE(game::BottomView::isNotClick);
    EXPECT_TRUE(bar->IsSelect());
    Frames(2);
    EXPECT_TRUE(mgr->isPause);
    // Destroying the object directly goes round both buttons' closing path, which shows that the
    // release hangs on the destruction itself.
    platform::GameObject::Destroy(&view->gameObject());
    Frames(1);
    EXPECT_FALSE(mgr->isPause);
    EXPECT_FALSE(game::BottomView::isNotClick);
}

TEST_F(Upgrade1ViewTest, TheRowsExplainThemselves) {
    Upgrade1View* view = game::TipView::CreateUpgrade1View();
    struct Case {
        const Upgrade1View::Label* label;
        const char* title;
    };
    for (const Case& c : {Case{&view->goldText, "价格"}, Case{&view->coinText2, "城墙产出"},
                          Case{&view->cardText1, "格子"}, Case{&view->hpText2, "城墙生命"}}) {
        SCOPED_TRACE(c.title);
        // The button sits on the parent of the label, not on the label, so the press goes through
        // the holder.
        platform::GameObject* holder = (*c.label)->gameObject().parentObject();
        ASSERT_NE(holder, nullptr);
        holder->GetComponent<platform::Button>()->onClick.Invoke();
        game::TagDes* des = nullptr;
        platform::Transform* root = game::UiMgr::Root();
        // Searching from the last child finds the newest panel first.
        for (int i = root->childCount() - 1; i >= 0 && !des; --i)
            des = root->GetChild(i)->gameObject().GetComponent<game::TagDes>();
        ASSERT_NE(des, nullptr);
        EXPECT_EQ(des->text->text, c.title);
        // The panel must be gone before the next case, or the search could find the old title.
        // Destruction needs the frame to finish.
        platform::GameObject::Destroy(&des->gameObject());
        Frames(1);
    }
}

}  // namespace
