// The battle's result panel and the fight message box: what they write into the profile, and how they
// block and release the battle.
#include <gtest/gtest.h>

#include <memory>

#include "data/TableDir.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/result/MessageBoxFight.h"
#include "ui/battle/result/Register.h"
#include "ui/battle/result/WinView.h"
#include "kit/UiFixture.h"
#include "kit/framework/UiKit.h"

namespace {

using game::data::GameData;

// The profile stands at the open stage L1 with L2 locked behind it, and owns entries for two cards
// of group g1. The wall starts undamaged with a base of 100.
class ResultPanelTest : public wktest::UiTest {
protected:
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        tables->Write("RoleData", R"({"RoleData": [
            {"id": "r1", "string_name": "甲", "int_rare": 1, "int_att": 1},
            {"id": "r2", "string_name": "乙", "int_rare": 1, "int_att": 2}]})");
        tables->Write("ListData", R"({"ListData": [{"id": "g1", "string_name": "组", "map_role": {"1": "r1", "2": "r2"}}]})");
        // Both roles are of rarity 1, so roll1 can fill its three draws from g1. The other roll
        // asks for rarity 4, which g1 does not hold.
        tables->Write("CardRollData", R"({"CardRollData": [
            {"id": "roll1", "int_num": 3, "map_rare": {"1": 100}, "map_list": {"g1": 1}},
            {"id": "rollMissing", "int_num": 2, "map_rare": {"4": 100}, "map_list": {"g1": 1}}]})");
        // L1 leads on to L2, L2 is the last stage, and L0 has int_max 0 to reach the division in
        // the defeat reward.
        tables->Write("SceneLevelData", R"({"SceneLevelData": [
            {"id": "L1", "string_des": "", "string_next": "L2", "int_max": 10, "map_win": {"gold": 200, "diamond": 5, "cardRoll": ""}},
            {"id": "L2", "string_des": "构筑防线", "string_next": "none", "int_max": 10, "map_win": {"gold": 100, "diamond": 0, "cardRoll": "roll1"}},
            {"id": "L0", "string_des": "", "string_next": "", "int_max": 0, "map_win": {"gold": 100, "diamond": 0, "cardRoll": ""}}]})");
        tables->Write("Arena2Data", R"({"Arena2Data": [{"id": "a1", "int_level": 0, "int_star4": -3}]})");
        tables->Load();
        UiTest::SetUp();
        // Registration comes before the tests instantiate the panels by their prefab path.
        game::RegisterResultPanels();
        // An empty scene is enough: continuing from the result panel has to find a scene of this
        // name to change to.
        platform::SceneManager::RegisterScene("Main", [](platform::Scene&) {});
        game::BottomView::isNotClick = false;
        GameData& p = profile();
        p.scenes.emplace();
        (*p.scenes)["L1"] = {};
        (*p.scenes)["L2"] = {};
        (*p.scenes)["L2"].isLock = true;
        p.cards.emplace();
        (*p.cards)["r1"] = game::data::CardData("g1");
        (*p.cards)["r2"] = game::data::CardData("g1");
        p.curSceneLevel = "L1";
        roles = platform::GameObject::Create("RoleMgr")->AddComponent<game::RoleMgr>();
        wall = platform::GameObject::Create("wall")->AddComponent<game::Wall>();
        // Damage is kept apart from the base value: the tests write it as a negative attack, so
        // -10 means 10 of the 100 lost.
        wall->data = std::make_shared<game::data::RoleData>();
        wall->data->int_att = 100;
        roles->wall = platform::Ref<game::Wall>(wall);
    }
    void TearDown() override {
        game::BottomView::isNotClick = false;
        UiTest::TearDown();
        tables.reset();
    }
    // A reference to the live profile, so reads after opening a panel see what the panel wrote.
    GameData& profile() { return *mgr->GameData; }
    // Init pays the reward and updates the stage before it returns, so callers can check the
    // profile without running a frame. Pass 1 for a win and 0 for a defeat.
    game::WinView* OpenResult(int isWin) {
        platform::GameObject* panel = platform::Prefabs::Instantiate("Prefabs/Ui/Win", game::UiMgr::Root());
        auto* view = panel->GetComponent<game::WinView>();
        view->Init(isWin);
        return view;
    }
    std::unique_ptr<game::data::test::TableDir> tables;
    game::RoleMgr* roles = nullptr;
    game::Wall* wall = nullptr;
};

// The payout is the win gold times (count / int_max) squared. For L1 at 5 of 10 waves that is 200
// x 0.25 = 50, and at 10 of 10 it is the full 200.
struct DefeatCase {
    std::string stage;
    int count;
    int expectGold;
};
class DefeatGoldTest : public ResultPanelTest, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(DefeatGoldTest, DefeatPaysTheSquareOfTheProgressShare) {
    profile().curSceneLevel = GetParam().stage;
    (*profile().scenes)[GetParam().stage].count = GetParam().count;
    game::WinView* view = OpenResult(0);
    EXPECT_EQ(profile().gold, GetParam().expectGold);
    EXPECT_EQ(view->goldText->text, "+" + std::to_string(GetParam().expectGold));
    EXPECT_EQ(view->titleText->text, "失败");
    // A defeat offers no doubling, so the advert button is hidden.
    EXPECT_FALSE(view->adButton->gameObject().activeSelf());
    EXPECT_EQ(profile().curSceneLevel, GetParam().stage);
    EXPECT_EQ((*profile().scenes)["L1"].through, 0);
}
// A stage without waves pays nothing instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Cases, DefeatGoldTest,
                         ::testing::Values(DefeatCase{"L1", 5, 50}, DefeatCase{"L1", 0, 0}, DefeatCase{"L1", 10, 200},
                                           DefeatCase{"L0", 3, 0}));

// An untouched wall earns level 3 and the perfect mark. Losing 10 of 100 already costs both,
// leaving level 2 and perfect 0.
struct WinCase {
    int wallDamage;
    int expectLevel, expectPerfect;
};
class VictoryTest : public ResultPanelTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(VictoryTest, VictoryGrantsTheRewardAndRecordsTheStage) {
    wall->data->attack = -GetParam().wallDamage;
    // Set beforehand so that the check below proves the win clears it.
    profile().isRebirth = true;
    game::WinView* view = OpenResult(1);
    const auto& won = (*profile().scenes)["L1"];
    EXPECT_EQ(won.level, GetParam().expectLevel);
    EXPECT_EQ(won.through, 1);
    EXPECT_EQ(won.perfect, GetParam().expectPerfect);
    EXPECT_EQ(profile().gold, 200);
    EXPECT_EQ(profile().diamond, 5);
    EXPECT_EQ(view->goldText->text, "+200");
    EXPECT_EQ(profile().curSceneLevel, "L2");
    EXPECT_FALSE((*profile().scenes)["L2"].isLock);
    EXPECT_FALSE(profile().isRebirth);
    EXPECT_TRUE(profile().isGuide);
    // Winning L1 must leave this false. It turns true after a win at L2, which the last-stage test
    // checks.
    EXPECT_FALSE(profile().isLockPvp);
    EXPECT_TRUE(view->adButton->gameObject().activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Cases, VictoryTest, ::testing::Values(WinCase{0, 3, 1}, WinCase{10, 2, 0}));

// The new win is worse than the stored one, with half the wall lost, so level 3 has to stand. The
// value 2 in through must not rise to 3 either: a win does not add to it.
TEST_F(ResultPanelTest, EarlierProgressIsNeverLowered) {
    (*profile().scenes)["L1"] = {false, 2, 2, 3, 9};
    wall->data->attack = -50;
    OpenResult(1);
    const auto& won = (*profile().scenes)["L1"];
    EXPECT_EQ(won.level, 3);
    EXPECT_EQ(won.through, 2);
    EXPECT_EQ(won.perfect, 2);
}

TEST_F(ResultPanelTest, WinningTheLastStageKeepsItSelectedAndTheArenaStageOpensTheArena) {
    profile().curSceneLevel = "L2";
    OpenResult(1);
    EXPECT_EQ(profile().curSceneLevel, "L2");  // "none" names no stage
    EXPECT_TRUE(profile().isLockPvp);
}

TEST_F(ResultPanelTest, DoublingACardRewardGrantsTheSameCardsAgain) {
    profile().curSceneLevel = "L2";
    game::WinView* view = OpenResult(1);
    // A copy, because the callback below must leave the view's own draw unchanged and needs
    // something to be compared with.
    const auto drawn = view->_roles;
    int total = 0;
    for (const auto& [id, n] : drawn) {
        // The first copy of a new card raises its level from 0 instead of its count. Three copies
        // of one card therefore read as level 1 and count 2, and the term adds the missing one
        // back.
        EXPECT_EQ((*profile().cards)[id].count + ((*profile().cards)[id].level > 0 ? 1 : 0), n) << id;
        total += n;
    }
    EXPECT_EQ(total, 3);
    // The whole map is copied, as the second grant changes the profile in place.
    const auto before = *profile().cards;
    view->AdCallback();
    EXPECT_EQ(view->_roles, drawn);
    // The stage's 100 gold is paid twice: once by the win and once by the callback.
    EXPECT_EQ(profile().gold, 200);
    EXPECT_FALSE(view->adButton->gameObject().activeSelf());
    Frames(1);  // the old tiles go at the end of the frame
    const auto& tiles = view->roleContent->children();
    // The tiles are matched to the draw by position, so the sizes must agree before indexing.
    ASSERT_EQ(tiles.size(), drawn.size());
    size_t i = 0;
    for (const auto& [id, n] : drawn) {
        auto* count = game::FindDeep(*tiles[i++], "Count")->GetComponent<platform::Text>();
        EXPECT_EQ(count->text, "X" + std::to_string(2 * n));
        // The cards are already owned by now, so the second grant goes into the count.
        EXPECT_GT((*profile().cards)[id].count, before.at(id).count);
    }
}

TEST_F(ResultPanelTest, ARollOfRaritiesNoGroupHoldsEndsAndLogs) {
    // The draw needs no panel. A rarity without candidates must give up on that card, or the roll
    // would not end.
    const auto drawn = game::WinView::GetRewardRoles("rollMissing", 0);
    EXPECT_TRUE(drawn.empty());
    int errors = 0;
    for (const auto& line : platform::Log::History())
        if (line.find("card roll rollMissing") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 2);  // one per card given up
}

TEST_F(ResultPanelTest, ThePanelBlocksTheBattleFromItsSecondFrameUntilContinue) {
    game::WinView* view = OpenResult(0);
    // Init alone does not pause. The block comes with the first frame that runs afterwards.
    EXPECT_FALSE(mgr->isPause);
    Frames(1);
    EXPECT_TRUE(mgr->isPause);
    EXPECT_TRUE(game::BottomView::isNotClick);
    view->button->onClick.Invoke();
    // The release happens within the press, before any further frame.
    EXPECT_FALSE(mgr->isPause);
    EXPECT_FALSE(game::BottomView::isNotClick);
    // Disabled at once, so the button can't be pressed again while the scene change is under way.
    EXPECT_FALSE(view->button->interactable);
    Seconds(3);
    EXPECT_EQ(engine->scenes().active().name(), "Main");
}

// The press comes before the panel has blocked anything. The frames that follow must not set the
// pause after all, since nothing would be left to release it.
TEST_F(ResultPanelTest, ContinueBeforeTheSecondFrameStaysReleased) {
    game::WinView* view = OpenResult(1);
    view->button->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(mgr->isPause);
}

TEST_F(ResultPanelTest, TheAdvertButtonAsksKindTwoAndItsAnswerDoublesTheReward) {
    // -1 stands for no request, so a host that was not called fails the check.
    int asked = -1;
    // The hook takes the place of the platform's advert call and only records the kind. The answer
    // is then given by hand through Callback, with the kind as text.
    game::AndroidCall::host = [&](const std::string&, int kind) { asked = kind; };
    game::WinView* view = OpenResult(1);
    view->adButton->onClick.Invoke();
    EXPECT_EQ(asked, 2);
    game::AndroidCall::GetMe()->Callback("2");
    // The win paid 200 gold and 5 diamonds, and the answer pays the same again. The labels show
    // the totals, not the second share.
    EXPECT_EQ(profile().gold, 400);
    EXPECT_EQ(profile().diamond, 10);
    EXPECT_EQ(view->goldText->text, "+400");
    EXPECT_EQ(view->diamondText->text, "+10");
}

// A loss takes 3 stars but stops at the tier start: 10 becomes 7, 6 would become 3 and is held at
// 5, and 2 would become -1 and is held at 0.
struct StarCase {
    int rankStar, tierStart, expect;
};
class ArenaStarTest : public ResultPanelTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(ArenaStarTest, AnArenaLossNeverDropsBelowTheTierStart) {
    mgr->isPvp = true;
    profile().rankStar = GetParam().rankStar;
    // Set before the panel opens, because the stars are settled in Init. It is static, so it is
    // cleared right after for the tests that follow.
    game::WinView::curArenaNeedStar = [&] { return GetParam().tierStart; };
    game::WinView* view = OpenResult(0);
    game::WinView::curArenaNeedStar = nullptr;
    EXPECT_EQ(profile().rankStar, GetParam().expect);
    platform::GameObject* star = game::FindDeep(*game::FindDeep(view->gameObject(), "bg"), "Star");
    EXPECT_TRUE(star->activeSelf());
    // The label shows the table's loss even where the floor softens it: from 6 to 5 only one star
    // goes, yet it reads "-3".
    EXPECT_EQ(star->GetComponent<platform::Text>()->text, "-3");
}
INSTANTIATE_TEST_SUITE_P(Cases, ArenaStarTest, ::testing::Values(StarCase{10, 5, 7}, StarCase{6, 5, 5}, StarCase{2, 0, 0}));

// The box comes back without Init, so each test can pass its own text, actions and closing mode.
game::MessageBox_fight* OpenBox() {
    platform::GameObject* o = platform::Prefabs::Instantiate("Prefabs/Ui/MessageBox2", game::UiMgr::Root());
    return o->GetComponent<game::MessageBox_fight>();
}

TEST_F(ResultPanelTest, FightBoxCancelReleasesTheBattleAndRunsTheSecondAction) {
    game::MessageBox_fight* box = OpenBox();
    int first = 0, second = 0;
    box->Init("续命?", [&] { ++first; }, [&] { ++second; }, 0);
    EXPECT_EQ(box->text->text, "续命?");
    Frames(1);
    EXPECT_TRUE(mgr->isPause);
    platform::Ref<game::MessageBox_fight> ref(box);
    // Cancel runs only the second action. The pause is lifted within the press, while the box
    // itself is gone after the next frame.
    box->cancel->onClick.Invoke();
    EXPECT_FALSE(mgr->isPause);
    EXPECT_FALSE(game::BottomView::isNotClick);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(ResultPanelTest, FightBoxWaitingForTheAdvertClosesOnceTheContinueIsGranted) {
    game::MessageBox_fight* box = OpenBox();
    // With 0 as the last argument the enter button does not close the box. An empty second action
    // is accepted.
    box->Init("msg", [] {}, {}, 0);
    bool granted = false;
    // The condition is looked at again as frames pass, and it captures the flag by reference so
    // that the test can grant the continue later.
    box->closeWhen = [&] { return granted; };
    Frames(1);
    platform::Ref<game::MessageBox_fight> ref(box);
    box->enter->onClick.Invoke();
    Frames(3);
    EXPECT_TRUE(ref);  // the advert has not answered: the box stays, the battle stays blocked
    EXPECT_TRUE(mgr->isPause);
    granted = true;
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(mgr->isPause);
    EXPECT_FALSE(game::BottomView::isNotClick);
}

// The first action runs once in both modes. With 1 the box closes and the battle resumes, with 0
// both the box and the pause remain.
struct EnterCase {
    int isClose;
    bool expectOpen, expectPaused;
};
class FightBoxEnterTest : public ResultPanelTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(FightBoxEnterTest, EnterClosesOnlyWhenAsked) {
    game::MessageBox_fight* box = OpenBox();
    int first = 0;
    box->Init("msg", [&] { ++first; }, {}, GetParam().isClose);
    Frames(1);
    platform::Ref<game::MessageBox_fight> ref(box);
    box->enter->onClick.Invoke();
    // The destruction takes effect at the end of a frame, so the Ref is checked only after one.
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(static_cast<bool>(ref), GetParam().expectOpen);
    EXPECT_EQ(mgr->isPause, GetParam().expectPaused);
}
// The advert continue (0) leaves the box and the pause to the advert's answer.
INSTANTIATE_TEST_SUITE_P(Cases, FightBoxEnterTest,
                         ::testing::Values(EnterCase{1, false, false}, EnterCase{0, true, true}));

}  // namespace
