// The reward panels: the chest, card-roll and gold grants and their advert double, the chest variant's
// dealing, the dialogue's cards, the pause menu and the reward description.
#include <gtest/gtest.h>

#include "kit/framework/OpenPanels.h"
#include "kit/framework/UiBasePop.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "data/TableDir.h"
#include "data/profile/SaveData.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/result/CardView.h"
#include "ui/battle/result/ContinueView.h"
#include "ui/battle/result/Register.h"
#include "ui/battle/result/Reward1View.h"
#include "ui/battle/result/RewardDes.h"
#include "ui/battle/result/RewardView.h"
#include "ui/battle/result/WinView.h"
#include "kit/UiFixture.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "kit/sound/SettingsView.h"

namespace {

using game::RewardView;
using game::data::GameData;

// Opens the reward, pause and description panels on a headless interface and checks what they
// display against what they leave in the profile and on disk. SetUp loads small JSON tables and
// fills a profile by hand; a test then instantiates a panel, calls Init or a factory, fires button
// handlers directly and steps frames or seconds so that animations and destruction can run. Grants
// are read back through the profile and the save file, so a panel that looks right but stores
// nothing still fails. Static members of the panels are shared by the tests and are cleared before
// and after each one.
class RewardPanelsTest : public wktest::UiTest {
protected:
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        // Rarities 2 to 5 have one role each, r3 to r6, while r1 and r2 share rarity 1. Group g1
        // below holds the two commons and g2 the other four.
        tables->Write("RoleData", R"({"RoleData": [
            {"id": "r1", "string_name": "甲", "int_rare": 1}, {"id": "r2", "string_name": "乙", "int_rare": 1},
            {"id": "r3", "string_name": "丙", "int_rare": 2}, {"id": "r4", "string_name": "丁", "int_rare": 3},
            {"id": "r5", "string_name": "戊", "int_rare": 4}, {"id": "r6", "string_name": "己", "int_rare": 5}]})");
        tables->Write("ListData", R"({"ListData": [
            {"id": "g1", "string_name": "人族", "map_role": {"1": "r1", "2": "r2"}},
            {"id": "g2", "string_name": "兽族", "map_role": {"1": "r3", "2": "r4", "3": "r5", "4": "r6"}}]})");
        // roll1 puts its whole weight on rarity 1 and names g1 alone, so its three cards can be
        // nothing but r1 and r2. How they split is random, which is why tests check sums or
        // compare with the draw itself. rollAll takes both groups; rollSome lists g2 with weight
        // 0, which leaves it out of the description.
        tables->Write("CardRollData", R"({"CardRollData": [
            {"id": "roll1", "int_num": 3, "map_rare": {"1": 100}, "map_list": {"g1": 1}, "string_up": ""},
            {"id": "rollAll", "int_num": 5, "map_rare": {"1": 40, "2": 30, "3": 20, "4": 8, "5": 2},
             "map_list": {"g1": 1, "g2": 1}, "string_up": "1"},
            {"id": "rollSome", "int_num": 2, "map_rare": {"1": 60, "2": 40, "3": 0, "4": 0, "5": 0},
             "map_list": {"g1": 1, "g2": 0}, "string_up": ""}]})");
        // The two chests differ on purpose: map_chest1 holds just gold, map_chest2 diamonds and a
        // card roll, so a chest reading the wrong map fails on every row.
        tables->Write("SceneLevelData", R"({"SceneLevelData": [
            {"id": "L1", "string_des": "", "string_next": "", "int_max": 10,
             "map_win": {"gold": 200, "diamond": 5, "cardRoll": ""},
             "map_chest1": {"gold": 30, "diamond": 0, "cardRoll": ""},
             "map_chest2": {"gold": 0, "diamond": 7, "cardRoll": "roll1"}}]})");
        tables->Load();
        UiTest::SetUp();
        game::RegisterResultPanels();
        // An empty builder lets a change to "Main" find a registered scene without building a real
        // menu.
        platform::SceneManager::RegisterScene("Main", [](platform::Scene&) {});
        game::BottomView::isNotClick = false;
        RewardView::refreshMain = nullptr;
        GameData& p = profile();
        p.scenes.emplace();
        (*p.scenes)["L1"] = {};
        // The stage chests take their reward from this stage, since the tests pass Init no amount
        // or roll for them.
        p.curSceneLevel = "L1";
        p.cards.emplace();
        // Each card is entered with its group but no copies, so whatever Copies reports later was
        // granted during the test.
        for (const char* id : {"r1", "r2"}) (*p.cards)[id] = game::data::CardData("g1");
        for (const char* id : {"r3", "r4", "r5", "r6"}) (*p.cards)[id] = game::data::CardData("g2");
        // Present but empty: no roll has a raised group until a test enters one.
        p.cardsRateUp.emplace();
    }
    void TearDown() override {
        game::BottomView::isNotClick = false;
        // The refresh lambdas capture locals of the test body, which are gone by now, so the hook
        // is cleared before the fixture's own teardown can run panel code.
        RewardView::refreshMain = nullptr;
        UiTest::TearDown();
        // The tables go last, after the interface that may still read them.
        tables.reset();
    }
    GameData& profile() { return *mgr->GameData; }
    // Looks at the file's existence, not its content. To prove that a later step saves, a test has
    // to delete the file first.
    static bool Saved() { return std::filesystem::exists(game::data::SaveData::PathOf("Save")); }
    template <class T>
    T* Open(const char* path) {
        // Gives null when the template can't be instantiated or has no T on its top object.
        platform::GameObject* o = platform::Prefabs::Instantiate(path, game::UiMgr::Root());
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A row is switched on and off as a whole, so the label's parent is asked; the label's own
    // flag would not tell.
    static bool RowShown(const platform::Ref<platform::Text>& label) {
        return label->gameObject().parentObject()->activeSelf();
    }
    // The live tiles under a panel's card content, in order.
    static std::vector<game::CardView*> Tiles(const platform::Ref<platform::GameObject>& content) {
        std::vector<game::CardView*> out;
        // A destroyed object can stay among the children until the frame ends, so tiles on their
        // way out are skipped.
        for (const auto& child : content->children())
            if (!child->IsDestroying())
                if (auto* tile = child->GetComponent<game::CardView>()) out.push_back(tile);
        return out;
    }
    // Counts every copy ever granted, provided none has been spent. Three copies of a new card
    // leave it unlocked with a count of 2, and 2 + 1 gives 3.
    int Copies(const std::string& id) {
        const auto& card = (*profile().cards)[id];
        return card.count + (card.level > 0 ? 1 : 0);  // the first copy unlocks the card
    }
    std::unique_ptr<game::data::test::TableDir> tables;
};

// ---- RewardView -----------------------------------------------------------------------------------------------

TEST_F(RewardPanelsTest, ACardRollWithoutIdShowsAndSavesNothing) {
    RewardView* view = Open<RewardView>("Prefabs/Ui/Reward");
    int refreshed = 0;
    RewardView::refreshMain = [&] { ++refreshed; };
    // After the title come the roll id, the gold amount, whether the double is the daily one, the
    // extra cards and the stars. With an empty roll id nothing is drawn, so there is nothing to
    // save and no reason to refresh the main menu.
    view->Init(RewardView::CardRoll, "宝箱", "", 0, false, 0, 0);
    EXPECT_FALSE(RowShown(view->goldText));
    EXPECT_FALSE(RowShown(view->diamondText));
    EXPECT_FALSE(view->roleText->gameObject().activeSelf());
    EXPECT_FALSE(view->roleContent->activeSelf());
    EXPECT_TRUE(view->roleContent->children().empty());
    EXPECT_FALSE(Saved());
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(profile().gold, 0);
}

// Doubling must not draw again. _roles keeps the single draw, while the profile and the tiles move
// to twice its numbers.
TEST_F(RewardPanelsTest, DoublingACardRollGrantsTheSameCardsAgainShownTwice) {
    RewardView* view = Open<RewardView>("Prefabs/Ui/Reward");
    view->Init(RewardView::CardRoll, "宝箱", "roll1", 0, false, 1, 0);
    EXPECT_TRUE(Saved());
    // A copy, not a reference, so the comparison after the double would notice a changed draw.
    const auto drawn = view->_roles;
    int total = 0;
    for (const auto& [id, n] : drawn) {
        EXPECT_EQ(Copies(id), n) << id;
        total += n;
    }
    EXPECT_EQ(total, 4);  // the roll's 3 and 1 more
    // Init has already saved; without removing that file the next check would pass even if the
    // double saved nothing.
    std::filesystem::remove(game::data::SaveData::PathOf("Save"));
    view->AdCallback();
    EXPECT_TRUE(Saved());
    EXPECT_EQ(view->_roles, drawn);
    EXPECT_FALSE(view->adButton->gameObject().activeSelf());
    // Tiles are expected in the iteration order of _roles, so both can be walked with one index. A
    // role drawn 3 times must read "X6".
    const auto tiles = Tiles(view->roleContent);
    ASSERT_EQ(tiles.size(), drawn.size());
    size_t i = 0;
    for (const auto& [id, n] : drawn) {
        EXPECT_EQ(tiles[i]->roleId(), id);
        EXPECT_EQ(tiles[i]->countText->text, "X" + std::to_string(2 * n));
        ++i;
        EXPECT_EQ(Copies(id), 2 * n) << id;
    }
}

TEST_F(RewardPanelsTest, PlainGoldShowsTheGoldRowAloneAndDoublesOnce) {
    RewardView* view = Open<RewardView>("Prefabs/Ui/Reward");
    view->Init(RewardView::Gold, "金币", "", 50, false, 0, 0);
    EXPECT_EQ(profile().gold, 50);
    EXPECT_TRUE(RowShown(view->goldText));
    EXPECT_EQ(view->goldText->text, "+50");
    EXPECT_FALSE(RowShown(view->diamondText));
    EXPECT_FALSE(view->roleContent->activeSelf());
    EXPECT_FALSE(view->adButton->gameObject().activeSelf());
    // The handler is called directly, as if the advert had finished, so the hidden button doesn't
    // matter here: 50 is granted a second time and the label shows the sum.
    view->AdCallback();
    EXPECT_EQ(profile().gold, 100);
    EXPECT_EQ(view->goldText->text, "+100");
}

// One chest kind, passed to Init as its state, with the amounts of a single grant and whether the
// card area is expected to show.
struct ChestCase {
    int state;
    int gold, diamond;
    bool cards;
};
class ChestTest : public RewardPanelsTest, public ::testing::WithParamInterface<ChestCase> {};

// The perfect chest, for example, gives 7 diamonds and 3 cards on Init, then stands at 14 diamonds
// and 6 cards after the double. A currency of 0 must hide its row, and its total stays 0.
TEST_P(ChestTest, AChestGrantsItsStageRewardAndTheDoubleGrantsItAgain) {
    const ChestCase c = GetParam();
    RewardView* view = Open<RewardView>("Prefabs/Ui/Reward");
    view->Init(c.state, "宝箱", "", 0, false, 0, 0);
    EXPECT_EQ(profile().gold, c.gold);
    EXPECT_EQ(profile().diamond, c.diamond);
    EXPECT_EQ(RowShown(view->goldText), c.gold > 0);
    EXPECT_EQ(RowShown(view->diamondText), c.diamond > 0);
    EXPECT_EQ(view->roleContent->activeSelf(), c.cards);
    // One tile per different role, not per copy. For the chest without cards both sides are 0.
    EXPECT_EQ(Tiles(view->roleContent).size(), view->_roles.size());
    const auto drawn = view->_roles;
    view->AdCallback();
    EXPECT_EQ(profile().gold, 2 * c.gold);
    EXPECT_EQ(profile().diamond, 2 * c.diamond);
    if (c.gold > 0) {
        EXPECT_EQ(view->goldText->text, "+" + std::to_string(2 * c.gold));
    }
    if (c.diamond > 0) {
        EXPECT_EQ(view->diamondText->text, "+" + std::to_string(2 * c.diamond));
    }
    EXPECT_EQ(view->_roles, drawn);
    for (const auto& [id, n] : drawn) EXPECT_EQ(Copies(id), 2 * n) << id;
    for (game::CardView* tile : Tiles(view->roleContent)) EXPECT_EQ(tile->count(), 2 * *drawn.Get(tile->roleId()));
}
INSTANTIATE_TEST_SUITE_P(Cases, ChestTest,
                         ::testing::Values(ChestCase{RewardView::StageChest, 30, 0, false},
                                           ChestCase{RewardView::PerfectChest, 0, 7, true}));

// Taking the daily double sets a flag in the profile, which outlives the panel, so the second
// panel withholds its button. The fifth Init argument ties an offer to that flag; the third panel
// passes false and keeps its button although the flag is set.
TEST_F(RewardPanelsTest, TheDailyDoubleIsOfferedOnceADay) {
    RewardView* first = Open<RewardView>("Prefabs/Ui/Reward");
    first->Init(RewardView::StageChest, "宝箱", "", 0, true, 0, 0);
    EXPECT_TRUE(first->adImage->activeSelf());
    EXPECT_TRUE(first->adButton->gameObject().activeSelf());
    first->AdCallback();
    EXPECT_TRUE(profile().isRewardDouble);
    RewardView* second = Open<RewardView>("Prefabs/Ui/Reward");
    second->Init(RewardView::StageChest, "宝箱", "", 0, true, 0, 0);
    EXPECT_FALSE(second->adButton->gameObject().activeSelf());
    // An offer that is not the daily one stays.
    RewardView* third = Open<RewardView>("Prefabs/Ui/Reward");
    third->Init(RewardView::StageChest, "宝箱", "", 0, false, 0, 0);
    EXPECT_FALSE(third->adImage->activeSelf());
    EXPECT_TRUE(third->adButton->gameObject().activeSelf());
}

TEST_F(RewardPanelsTest, TitleAndStarsAndTheMainMenuRefresh) {
    int refreshed = 0;
    // Counts the calls: a grant notifies the main menu exactly once.
    RewardView::refreshMain = [&] { ++refreshed; };
    RewardView* view = Open<RewardView>("Prefabs/Ui/Reward");
    view->Init(RewardView::Gold, "竞技场奖励", "", 10, false, 0, 3);
    auto* title = view->gameObject().transform().Find("bg/Title/Text")->gameObject().GetComponent<platform::Text>();
    EXPECT_EQ(title->text, "竞技场奖励");
    platform::GameObject& star = view->gameObject().transform().Find("bg/Star")->gameObject();
    EXPECT_TRUE(star.activeSelf());
    EXPECT_EQ(game::FirstText(star)->text, "+3");
    EXPECT_EQ(refreshed, 1);
}

TEST_F(RewardPanelsTest, ClosingRunsTheCallbackOnceAndDestroysThePanel) {
    RewardView* view = Open<RewardView>("Prefabs/Ui/Reward");
    view->Init(RewardView::Gold, "", "", 1, false, 0, 0);
    int closed = 0;
    view->callback = [&] { ++closed; };
    // The raw pointer can't tell whether the panel is gone; the Ref turns false once it has been
    // destroyed.
    platform::Ref<RewardView> ref(view);
    view->button->onClick.Invoke();
    // A second click in the same frame still reaches the panel, because destruction waits for the
    // frame to end. The callback must not run again.
    view->button->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref);
}

TEST_F(RewardPanelsTest, ADialoguesCardsComeThroughTheRewardPanel) {
    // A one-line dialogue: its next id is "end", so showing it once reaches the end and hands out
    // r1 and r3, one copy each.
    tables->Write("ChatData", R"({"ChatData": [
        {"id": "c1", "string_next": "end", "map_talk": {"camp": "friend", "speaker": "甲", "content": "给你", "tip": ""},
         "map_card": {"1": "r1", "2": "r3"}}]})");
    tables->Load();
    game::RegisterResultPanels();
    auto* guide = game::TipView::CreateGuideView("c1");
    ASSERT_NE(guide, nullptr);
    platform::Ref<game::GuideView> guideRef(guide);
    guide->Show();  // "end": the cards
    RewardView* panel = nullptr;
    platform::Transform* root = game::UiMgr::Root();
    // The dialogue returns no pointer to the panel it opens, so it's looked up among the direct
    // children of the interface root.
    for (int i = 0; i < root->childCount() && !panel; ++i)
        panel = root->GetChild(i)->gameObject().GetComponent<RewardView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Copies("r1"), 1);
    EXPECT_EQ(Copies("r3"), 1);
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(panel->adButton->gameObject().activeSelf());
    const auto tiles = Tiles(panel->roleContent);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->roleId(), "r1");
    EXPECT_EQ(tiles[0]->countText->text, "X1");
    EXPECT_TRUE(tiles[0]->newText->activeSelf());
    Frames(1);
    EXPECT_TRUE(guideRef);  // the dialogue waits for the panel
    panel->button->onClick.Invoke();
    Frames(1);
    EXPECT_FALSE(guideRef);
}

// ---- Reward1View ----------------------------------------------------------------------------------------------

TEST_F(RewardPanelsTest, TheChestDealsFiveCardsAroundItselfByRarity) {
    auto* view = Open<game::Reward1View>("Prefabs/Ui/Reward 1");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->adButton->gameObject().activeSelf());
    view->Init(RewardView::CardRoll, "宝箱", "roll1", 0, false, 0, 0);
    // Five different roles, one of each rarity, stand in for the draw before the chest bursts.
    view->_roles = {};
    for (const char* id : {"r1", "r3", "r4", "r5", "r6"}) view->_roles[id] = 1;
    // Two copies of the last role make its tile differ from the rest, so counts and doubling are
    // checked on more than ones.
    view->_roles["r6"] = 2;
    EXPECT_FALSE(view->button->gameObject().activeSelf());
    EXPECT_TRUE(view->Tiles().empty());
    // Long enough for the opening animation to finish; the tiles and both buttons appear during
    // it.
    Seconds(3);
    const auto tiles = view->Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    // Five cards stand 72 degrees apart, centred on -90: the first is at -90 - 2 * 72 = -234 and
    // the last at 54.
    const int angles[] = {-234, -162, -90, -18, 54};
    const char* tints[] = {"ffffff", "3dc654", "4fb1e3", "9c82ff", "f8b54b"};
    // In rarity order, matching the roles above, which have rarities 1 to 5. The strings in tints
    // merely label a failure.
    const platform::Color colours[] = {platform::Color::Rgb(0xFFFFFF), platform::Color::Rgb(0x3DC654),
                                       platform::Color::Rgb(0x4FB1E3), platform::Color::Rgb(0x9C82FF),
                                       platform::Color::Rgb(0xF8B54B)};
    EXPECT_EQ(game::Reward1View::FirstDealAngle(5), -234);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(tints[i]);
        const double a = angles[i] * 3.14159265358979323846 / 180.0;
        const platform::Vec3 at = tiles[i]->transform().localPosition;
        // The cards lie on a circle of radius 252 around the chest. The third, at -90 degrees,
        // belongs at x = 0, y = -252.
        EXPECT_NEAR(at.x, std::cos(a) * 252.0, 0.01);
        EXPECT_NEAR(at.y, std::sin(a) * 252.0, 0.01);
        EXPECT_EQ(tiles[i]->rareImage->color, colours[i]);
        EXPECT_TRUE(tiles[i]->newText->activeSelf());
    }
    EXPECT_EQ(tiles[4]->countText->text, "X2");
    EXPECT_EQ(Copies("r6"), 2);
    EXPECT_TRUE(view->button->gameObject().activeSelf());
    EXPECT_TRUE(view->adButton->gameObject().activeSelf());
    // The doubled chest: the same cards again, each tile twice its copies.
    view->AdCallback();
    // These are the tile pointers fetched before the double, so the existing tiles must be updated
    // in place: 2 copies twice give "X4".
    EXPECT_EQ(tiles[4]->countText->text, "X4");
    EXPECT_EQ(tiles[0]->countText->text, "X2");
    EXPECT_EQ(Copies("r6"), 4);
    EXPECT_EQ(Copies("r1"), 2);
}

TEST_F(RewardPanelsTest, DealAnglesFollowTheNumberOfCards) {
    struct Case {
        int n, first;
    };
    // Each further card moves the start back by 36 degrees, half the 72-degree spacing, which
    // keeps the row centred on -90. For three cards that is -90 - 2 * 36 = -162.
    for (const Case c : {Case{1, -90}, Case{2, -126}, Case{3, -162}, Case{4, -198}, Case{5, -234}})
        EXPECT_EQ(game::Reward1View::FirstDealAngle(c.n), c.first) << c.n;
}

TEST_F(RewardPanelsTest, TheChestsCardsAreSavedWhenDealt) {
    auto* view = Open<game::Reward1View>("Prefabs/Ui/Reward 1");
    view->Init(RewardView::CardRoll, "宝箱", "roll1", 0, false, 0, 0);
    // Removes any save made so far, so the one found below has to come from the dealing.
    std::filesystem::remove(game::data::SaveData::PathOf("Save"));
    Seconds(3);
    ASSERT_TRUE(view->dealt());
    EXPECT_TRUE(Saved());
    // Loads into a separate profile, so the copies counted are those on disk and not those in
    // memory. The settings and arena data are just needed for the call.
    auto stored = std::make_shared<GameData>();
    std::shared_ptr<game::data::SettingData> settings;
    game::data::PvpMap pvp;
    game::data::ProfileStore::Load(stored, settings, pvp);
    int copies = 0;
    for (const auto& [id, card] : *stored->cards) copies += card.count + (card.level > 0 ? 1 : 0);
    EXPECT_EQ(copies, 3);
}

TEST_F(RewardPanelsTest, AChestClosedBeforeItOpensStillHandsOverItsCards) {
    auto* view = Open<game::Reward1View>("Prefabs/Ui/Reward 1");
    view->Init(RewardView::CardRoll, "宝箱", "roll1", 0, false, 0, 0);
    // Init draws the cards but does not grant them yet; that normally happens when they are dealt.
    EXPECT_EQ(Copies("r1") + Copies("r2"), 0);
    // Destroying the panel before the burst must grant the pending draw, or the player would lose
    // the roll's 3 cards.
    platform::GameObject::Destroy(&view->gameObject());
    Frames(1);
    EXPECT_EQ(Copies("r1") + Copies("r2"), 3);
}

TEST_F(RewardPanelsTest, AChestWhoseDailyDoubleIsSpentDoesNotOfferItAfterOpening) {
    // Spent before the panel opens. Opening the chest reveals its buttons, and that step must
    // respect the flag too.
    profile().isRewardDouble = true;
    auto* view = Open<game::Reward1View>("Prefabs/Ui/Reward 1");
    view->Init(RewardView::CardRoll, "宝箱", "roll1", 0, true, 0, 0);
    Seconds(3);
    EXPECT_TRUE(view->button->gameObject().activeSelf());
    EXPECT_FALSE(view->adButton->gameObject().activeSelf());
}

// ---- ContinueView ---------------------------------------------------------------------------------------------

TEST_F(RewardPanelsTest, GivingUpOpensTheDefeatPanelAndTheBattleStaysBlocked) {
    game::ContinueView* menu = game::TipView::CreateContinueView();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(mgr->isPause);
    EXPECT_TRUE(game::BottomView::isNotClick);
    platform::Ref<game::ContinueView> ref(menu);
    menu->button1->onClick.Invoke();
    // Giving up is asked first; the menu stays until the player confirms.
    game::MessageBox* ask = game::OpenPanels::Find<game::MessageBox>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->text->text, game::ContinueView::GiveUpQuestion);
    EXPECT_EQ(game::WinView::instance.Get(), nullptr);
    ask->enter->onClick.Invoke();
    game::WinView* result = game::WinView::instance.Get();
    ASSERT_NE(result, nullptr);
    // One panel serves both outcomes, with a half for each; giving up has to show the losing half.
    EXPECT_FALSE(result->winObj->activeSelf());
    EXPECT_TRUE(result->loseObj->activeSelf());
    EXPECT_EQ(result->titleText->text, "失败");
    // The menu disappears during these frames. Closing it normally lifts the pause and the input
    // block, but here the defeat panel has taken over, so both must hold in every frame.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_TRUE(mgr->isPause) << i;
        EXPECT_TRUE(game::BottomView::isNotClick) << i;
    }
    EXPECT_FALSE(ref);
}

TEST_F(RewardPanelsTest, GivingUpCanBeTakenBack) {
    game::ContinueView* menu = game::TipView::CreateContinueView();
    ASSERT_NE(menu, nullptr);
    platform::Ref<game::ContinueView> ref(menu);
    menu->button1->onClick.Invoke();
    game::MessageBox* ask = game::OpenPanels::Find<game::MessageBox>();
    ASSERT_NE(ask, nullptr);
    ask->cancel->onClick.Invoke();
    // Gives the question time to close, so a menu that wrongly closed along with it would be
    // noticed.
    Frames(2);
    EXPECT_EQ(game::WinView::instance.Get(), nullptr);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(mgr->isPause);  // the pause menu is still open
}

TEST_F(RewardPanelsTest, BackToTheBattleClosesTheMenuAndReleasesTheBattle) {
    game::ContinueView* menu = game::TipView::CreateContinueView();
    platform::Ref<game::ContinueView> ref(menu);
    menu->button2->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(ref);  // the closing animation runs first
    // Half a second outlasts the closing animation. By then the menu is gone and has released both
    // the pause and the input block.
    Seconds(0.5f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(mgr->isPause);
    EXPECT_FALSE(game::BottomView::isNotClick);
}

TEST_F(RewardPanelsTest, TheMenuOpensTheSettings) {
    game::ContinueView* menu = game::TipView::CreateContinueView();
    menu->button3->onClick.Invoke();
    bool found = false;
    platform::Transform* root = game::UiMgr::Root();
    for (int i = 0; i < root->childCount(); ++i)
        found = found || root->GetChild(i)->gameObject().GetComponent<game::SettingsView>() != nullptr;
    EXPECT_TRUE(found);
    // Opening the settings from the menu must not let the battle run on behind them.
    EXPECT_TRUE(mgr->isPause);
}

// ---- RewardDes ------------------------------------------------------------------------------------------------

struct DesCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    game::data::RewardItemData data;
    // count is added to the cards of the roll: rollAll's 5 and 2 more read "X7". star is the bonus
    // shown with a plus, hidden at 0.
    int count, star;
    // Whether the profile names g2 as the raised group of rollAll.
    bool raised;
    bool diamond, gold, cards;
    const char* cardText;  // "" when hidden
    const char* des1;      // "" when hidden
    const char* des2;      // "" when hidden
    // In order of rarity, from 1 to 5. Left null in the case without cards, where they are not
    // read.
    const char* chances[5];
};
class RewardDesTest : public RewardPanelsTest, public ::testing::WithParamInterface<DesCase> {};

TEST_P(RewardDesTest, TheRowsShowWhatTheRewardHolds) {
    const DesCase& c = GetParam();
    // The raised group is kept in the profile by roll id and must be there before the panel is
    // built, as its texts are checked straight after creation.
    if (c.raised) (*profile().cardsRateUp)["rollAll"] = "g2";
    game::RewardDes* des = game::TipView::CreateRewardDes(c.data, "宝箱内容", c.count, c.star);
    ASSERT_NE(des, nullptr);
    // Single labels carry their own flag, whereas amounts sit in a row that is hidden as a whole,
    // hence the two helpers.
    auto shown = [](const game::RewardDes::Label& l) { return l->gameObject().activeSelf(); };
    auto rowShown = [](const game::RewardDes::Label& l) { return l->gameObject().parentObject()->activeSelf(); };
    EXPECT_EQ(des->titleText->text, "宝箱内容");
    EXPECT_EQ(rowShown(des->diamondText), c.diamond);
    if (c.diamond) {
        EXPECT_EQ(des->diamondText->text, "X" + std::to_string(c.data.diamond));
    }
    EXPECT_EQ(rowShown(des->goldText), c.gold);
    if (c.gold) {
        EXPECT_EQ(des->goldText->text, "X" + std::to_string(c.data.gold));
    }
    EXPECT_EQ(rowShown(des->cardText), c.cards);
    EXPECT_EQ(shown(des->text3), c.cards);
    EXPECT_EQ(des->cardNode1->activeSelf(), c.cards);
    EXPECT_EQ(des->cardNode2->activeSelf(), c.cards);
    if (c.cards) {
        EXPECT_EQ(des->cardText->text, c.cardText);
        const game::RewardDes::Label* chances[] = {&des->card1, &des->card2, &des->card3, &des->card4, &des->card5};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ((*chances[i])->text, c.chances[i]) << i;
    }
    // Tests the first character, so an empty expected text means the heading and its description
    // must both be hidden.
    EXPECT_EQ(shown(des->text1), *c.des1 != 0);
    EXPECT_EQ(shown(des->des1), *c.des1 != 0);
    if (*c.des1) {
        EXPECT_EQ(des->des1->text, c.des1);
    }
    EXPECT_EQ(shown(des->text2), *c.des2 != 0);
    if (*c.des2) {
        EXPECT_EQ(des->des2->text, c.des2);
    }
    platform::GameObject& star = des->gameObject().transform().Find("bg/Image/Des/Star")->gameObject();
    EXPECT_EQ(star.activeSelf(), c.star > 0);
    if (c.star > 0) {
        EXPECT_EQ(game::FirstText(star)->text, "+" + std::to_string(c.star));
    }
}
// The two rollAll cases share one table row and differ in the profile, which shows that the second
// description needs a raised group there. rollSome adds 1 to its 2 cards for "X3" and names just
// the group with a weight; the tab after that name is part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardDesTest,
    ::testing::Values(
        DesCase{"money", {30, 5, ""}, 0, 0, false, true, true, false, "", "", "", {}},
        DesCase{"everyGroupRaised", {0, 0, "rollAll"}, 2, 4, true, false, false, true, "X7", "全部系列", "兽族",
                {"40%", "30%", "20%", "8%", "2%"}},
        DesCase{"everyGroupNotRaised", {0, 0, "rollAll"}, 0, 0, false, false, false, true, "X5", "全部系列", "",
                {"40%", "30%", "20%", "8%", "2%"}},
        DesCase{"someGroups", {10, 0, "rollSome"}, 1, 0, false, false, true, true, "X3", "人族\t", "",
                {"60%", "40%", "0%", "0%", "0%"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
