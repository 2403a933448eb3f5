// The main menu: the tab it opens on, the locked arena, the purse labels and their refresh after a reward.
#include <gtest/gtest.h>

#include "data/profile/DamagedSaves.h"
#include "kit/framework/UiBasePop.h"
#include "kit/sound/SettingsView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/adventure/AdventureView.h"
#include "ui/menu/arena/BattleView.h"
#include "ui/menu/main/MainView.h"

namespace {

using game::MainView;

// The menu is opened from its prefab and driven through its own tabs, so the tests see what a
// player would. The profile has to be filled before OpenMenu when a test is about the first
// drawing of the menu.
class MainViewTest : public wktest::MenuTest {
protected:
    MainView* OpenMenu() { return Open<MainView>("Prefabs/Ui/MainView"); }
    // Sends a default pointer event through the toggle's click handler instead of setting the tab,
    // so a refused tab gets the chance to push the toggle back.
    static void Tap(const platform::Ref<platform::Toggle>& tab) { tab->OnPointerClick(platform::PointerEvent{}); }
};

// One way of arriving at the menu. arenaOpen is copied into the profile's isLockPvp, where true
// means the arena is open: the icon is expected to be gray when the value is false.
struct OpeningCase {
    bool isPvp;
    bool arenaOpen;
    MainView::Tab tab;
};

class MainViewOpeningTest : public MainViewTest, public ::testing::WithParamInterface<OpeningCase> {};

// The tab and the open page are checked apart, since the menu could name one tab and show the page
// of another. The gray icon depends on arenaOpen alone, not on the battle just played.
TEST_P(MainViewOpeningTest, OpensOnTheArenaAfterAnArenaBattle) {
    mgr->isPvp = GetParam().isPvp;
    profile().isLockPvp = GetParam().arenaOpen;
    MainView* menu = OpenMenu();
    EXPECT_EQ(menu->CurrentTab(), GetParam().tab);
    EXPECT_EQ(IsOpen<game::BattleView>(), GetParam().tab == MainView::Arena);
    EXPECT_EQ(IsOpen<game::AdventureView>(), GetParam().tab == MainView::Adventure);
    EXPECT_EQ(menu->arenaIcon->gray, !GetParam().arenaOpen);
}

// The second case shows that an open arena is not enough to open on it: without an arena battle
// before, {false, true} still expects the adventure.
INSTANTIATE_TEST_SUITE_P(Tabs, MainViewOpeningTest,
                         ::testing::Values(OpeningCase{false, false, MainView::Adventure},
                                           OpeningCase{false, true, MainView::Adventure},
                                           OpeningCase{true, true, MainView::Arena}));

TEST_F(MainViewTest, TheLockedArenaTabOnlyTips) {
    MainView* menu = OpenMenu();
    Tap(menu->toggles[MainView::Arena]);
    EXPECT_EQ(menu->CurrentTab(), MainView::Adventure);
    EXPECT_TRUE(IsOpen<game::AdventureView>());
    EXPECT_TRUE(Shown("TipView"));
    // The press reaches the Arena toggle first, so after the refusal the Adventure toggle has to
    // be on again, or the tab bar would disagree with the page shown.
    EXPECT_TRUE(menu->toggles[MainView::Adventure]->isOn());
}

TEST_F(MainViewTest, ATabWithoutItsTemplateShowsAnEmptyPage) {
    // The deck's template builds nothing here (the fixture registers the real one again for the next test).
    platform::Prefabs::Register(game::kDeckPanelTemplate, [](platform::Transform*) -> platform::GameObject* { return nullptr; });
    MainView* menu = OpenMenu();
    Tap(menu->toggles[MainView::Deck]);
    EXPECT_EQ(menu->CurrentTab(), MainView::Deck);
    EXPECT_FALSE(IsOpen<game::AdventureView>());
    // PanelOf gives the view built from the template, null here, while panels holds the page
    // around it. That page must still exist and be active, so the tab switches to an empty page
    // instead of staying on the adventure.
    EXPECT_EQ(menu->PanelOf(MainView::Deck), nullptr);
    ASSERT_TRUE(menu->panels[MainView::Deck]);
    EXPECT_TRUE(menu->panels[MainView::Deck]->activeSelf());
    // Leaving the empty page must work as well: a tab with no view may not block the way back.
    Tap(menu->toggles[MainView::Adventure]);
    EXPECT_TRUE(IsOpen<game::AdventureView>());
}

TEST_F(MainViewTest, ARewardRefreshesThePurse) {
    profile().gold = 120;
    profile().diamond = 7;
    MainView* menu = OpenMenu();
    EXPECT_EQ(menu->goldText->text, "120");
    EXPECT_EQ(menu->diamondText->text, "7");
    auto* reward = Open<game::RewardView>("Prefabs/Ui/Reward");
    // Init alone has to move the menu's label from 120 to 120 + 80 = 200; nothing here asks the
    // menu to redraw.
    reward->Init(game::RewardView::Gold, "金币", "", 80, false, 0, 0);
    EXPECT_EQ(menu->goldText->text, "200");
}

TEST_F(MainViewTest, ACardThatCanLevelUpMarksTheDeckTab) {
    profile().groups = std::vector<std::vector<std::string>>{{"g1"}};
    profile().curGroupId = 0;
    // A reference into the profile, so the later change of count is seen by the menu without being
    // stored again.
    game::data::CardData& card = (*profile().cards)["r1"];
    card.level = 1;
    card.count = 1;
    MainView* menu = OpenMenu();
    EXPECT_FALSE(menu->deckFocus->activeSelf());
    card.count = 2;  // as many copies as level 2 needs
    // The mark is worked out again when the menu is shown; the changed count is followed by Show
    // for that reason.
    menu->Show();
    EXPECT_TRUE(menu->deckFocus->activeSelf());
}

TEST_F(MainViewTest, TheAdventureAndTheArenaOpenTheSettings) {
    // True opens the arena, so both pages belong to a player who can reach them.
    profile().isLockPvp = true;
    MainView* menu = OpenMenu();
    auto* adventure = dynamic_cast<game::AdventureView*>(menu->PanelOf(MainView::Adventure));
    auto* arena = dynamic_cast<game::BattleView*>(menu->PanelOf(MainView::Arena));
    ASSERT_TRUE(adventure && arena);
    for (const platform::Ref<platform::Button>& settings : {adventure->settingsButton, arena->settingsButton}) {
        ASSERT_TRUE(settings);
        settings->onClick.Invoke();
        auto* panel = game::OpenPanels::Find<game::SettingsView>();
        ASSERT_NE(panel, nullptr);
        platform::GameObject::Destroy(&panel->gameObject());
        // The panel is removed and a frame is run before the next button, so that a panel found in
        // the second round was opened by the arena's button and not left over from the
        // adventure's.
        Frames(1);
    }
}

TEST_F(MainViewTest, AClaimableChestMarksTheAdventureTab) {
    (*profile().scenes)["sl_1"].through = 1;
    // The cleared stage is in the profile before the menu opens, so the mark has to be right from
    // the first drawing, with no tap or refresh.
    MainView* menu = OpenMenu();
    EXPECT_TRUE(menu->adventureFocus->activeSelf());
}

}  // namespace

namespace {

TEST_F(MainViewTest, ASaveThatFailedToLoadIsToldOnceInAMessageBox) {
    // The record of damaged saves is static and outlives a test. It is cleared here and again at
    // the end, so no message passes from one test to another.
    game::data::DamagedSaves::Reset();
    game::data::DamagedSaves::Handle("Save", "进度", true, "cannot read Save.save: Permission denied");
    OpenMenu();
    ASSERT_TRUE(Shown("MessageBox"));
    platform::Transform* root = game::UiMgr::Root();
    // Looks through the direct children of the UI root and stops at the first box. The box is
    // needed as an object, to read its text and to remove it before the menu opens a second time.
    game::MessageBox* box = nullptr;
    for (int i = 0; i < root->childCount() && !box; ++i)
        if (root->GetChild(i)->gameObject().name == "MessageBox")
            box = root->GetChild(i)->gameObject().GetComponent<game::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text->text.find("进度存档无法读取"), std::string::npos) << box->text->text;

    platform::GameObject::Destroy(&box->gameObject());
    OpenMenu();  // back from a battle: the menu is built again and says nothing more
    EXPECT_FALSE(Shown("MessageBox"));
    game::data::DamagedSaves::Reset();
}

}  // namespace
