// The loading curtain around scene changes, the stage dialogues and the tutorial pages.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "platform/Animator.h"
#include "platform/SceneManager.h"
#include "platform/ui/Text.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "platform/ui/Button.h"
#include "UiFixture.h"

using game::Guide1View;
using game::GuideView;
using game::LoadingView;
using platform::GameObject;

namespace {

// The dialogue rows live in a static table that AddLine fills and TearDown empties, so each test
// sees just its own script. Lines reads a dialogue back from its labels, and the order of the
// labels shows which side a speaker is on.
class LoadingTest : public wktest::UiTest {
protected:
    void TearDown() override {
        game::data::DataMgr::chats.clear();
        UiTest::TearDown();
    }
    static void AddLine(const std::string& id, const std::string& next, const std::string& camp,
                        const std::string& speaker, const std::string& content, const std::string& tip = "",
                        std::vector<std::string> cards = {}) {
        auto row = std::make_shared<game::data::ChatData>();
        row->id = id;
        row->string_next = next;
        row->map_talk = game::data::ChatItemData{camp, speaker, content, tip};
        // Without cards map_card stays unset rather than becoming an empty map, so the row counts
        // as one that grants nothing.
        if (!cards.empty()) {
            row->map_card.emplace();
            // Card keys start at 1: {"r_3_1_1", "r_3_2_1"} is stored under 1 and 2.
            for (size_t i = 0; i < cards.size(); ++i) (*row->map_card)[int(i) + 1] = cards[i];
        }
        game::data::DataMgr::chats.push_back(row);
    }
    // The texts of the dialogue's lines, each as its labels' texts joined by "|".
    static std::vector<std::string> Lines(GuideView& guide) {
        std::vector<std::string> out;
        GameObject* lines = &guide.transform().Find("Box/Lines")->gameObject();
        for (const auto& line : lines->children()) {
            // The box may hold other children, and a line being destroyed is still among them
            // until the frame ends; neither belongs to the visible dialogue.
            if (line->name != "Line" || line->IsDestroying()) continue;
            std::string s;
            for (const auto& label : line->children()) s += (s.empty() ? "" : "|") + label->GetComponent<platform::Text>()->text;
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(LoadingTest, TheTutorialIsOfferedOnceAndCanBeSkipped) {
    // This flag in the game data records that the tutorial has been offered. Guide1View::isGuide
    // is a separate, static flag that tells whether the tutorial is running.
    mgr->GameData->isGuide = false;
    Guide1View* page = game::TipView::CreateGuide1View(1);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(mgr->GameData->isGuide);  // offered from its first page on
    // Its skip button closes the tutorial: no further page opens.
    GameObject* skip = game::FindDeep(page->gameObject(), "Skip");
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<platform::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(ui->gameObject().GetComponentInChildren<Guide1View>(), nullptr);
    // Skipping ends the running tutorial but leaves the offered flag alone, so it won't be offered
    // again.
    EXPECT_FALSE(Guide1View::isGuide);
}

TEST_F(LoadingTest, ATutorialPagePointsAtTheButtonItTalksAbout) {
    // The second page talks about the shop: a frame lies over the button named "Shop".
    GameObject* shop = &game::MakeButton(&ui->transform(), "Shop", "商店", {100, 50}, {-110, -540})->gameObject();
    EXPECT_STREQ(Guide1View::PageTarget(2), "Shop");
    Guide1View* page = Guide1View::Open(2);
    ASSERT_NE(page, nullptr);
    GameObject* pointer = page->pointer.Get();
    ASSERT_NE(pointer, nullptr);
    // The frame has to land on the button's world position, since the two have different parents.
    EXPECT_EQ(pointer->transform().position().x, shop->transform().position().x);
    EXPECT_EQ(pointer->transform().position().y, shop->transform().position().y);
    // A page about the board points at nothing.
    Guide1View* board = Guide1View::Open(4);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->pointer);
    // Ends the tutorial here, because its running flag is static and would carry over into later
    // tests.
    Guide1View::Skip();
    Frames(1);
}

}  // namespace

TEST_F(LoadingTest, SceneActivationWaitsUntilTheCurtainIsDown) {
    platform::SceneManager::RegisterScene("H9Next", [](platform::Scene&) { GameObject::Create("next"); });
    LoadingView* curtain = LoadingView::GetMe();
    auto load = curtain->ChangeScene("H9Next");
    // The load may finish in the background, but the new scene can't take over until this flag is
    // set.
    EXPECT_FALSE(load->allowSceneActivation);
    // At 0.4 s the curtain is still coming down, and the old scene has to stay active behind it.
    // By 0.6 s it is down and activation is allowed.
    Seconds(0.4f);
    EXPECT_NE(engine->scenes().active().name(), "H9Next");
    EXPECT_TRUE(curtain->controller->IsPlaying("Loading Animation2"));
    Seconds(0.2f);
    EXPECT_TRUE(load->allowSceneActivation);
    // Allowing activation doesn't switch the scene on the spot; the change needs frames to happen.
    Frames(2);
    EXPECT_EQ(engine->scenes().active().name(), "H9Next");
    // The curtain lives on across the change and is still down.
    ASSERT_NE(curtain->Curtain(), nullptr);
    EXPECT_TRUE(curtain->controller->IsPlaying("Loading Animation3"));
}

TEST_F(LoadingTest, OpeningHoldsForTheThirdClipThenLiftsAndRunsTheCallbackOnce) {
    LoadingView* curtain = LoadingView::GetMe();
    int opened = 0;
    curtain->callback = [&] { ++opened; };
    curtain->Show();
    EXPECT_TRUE(curtain->controller->IsPlaying("Loading Animation3"));
    // Clip indexes start at 0, so 2 is the third clip, the one that holds the curtain down.
    const float hold = curtain->controller->GetClipLength(2);
    // Stops 0.1 s before the hold ends. The next 0.15 s crosses the end by 0.05 s, where the
    // callback runs and the lifting clip starts.
    Seconds(hold - 0.1f);
    EXPECT_EQ(opened, 0);
    Seconds(0.15f);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(curtain->controller->IsPlaying("Loading Animation"));
    // The callback is dropped once it has run, so the second Show below lifts the curtain without
    // calling it again.
    EXPECT_FALSE(curtain->callback);
    Seconds(1.0f);
    EXPECT_FALSE(curtain->IsBusy());
    EXPECT_FALSE(curtain->Curtain()->activeSelf());
    curtain->Show();
    Seconds(1.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(LoadingTest, ClosingBringsTheCurtainToTheFrontAndTellsWhenItIsDown) {
    LoadingView* curtain = LoadingView::GetMe();
    bool down = false;
    curtain->OnClose([&] { down = true; });
    GameObject* c = curtain->Curtain();
    ASSERT_NE(c, nullptr);
    // Later siblings are drawn over earlier ones, so the last index puts the curtain on top of the
    // others.
    EXPECT_EQ(c->transform().GetSiblingIndex(), curtain->transform().childCount() - 1);
    // Index 1 is the closing clip. The extra 0.05 s allows for its end being noticed on a frame
    // after it.
    Seconds(curtain->controller->GetClipLength(1) + 0.05f);
    EXPECT_TRUE(down);
    EXPECT_TRUE(curtain->controller->IsPlaying("Loading Animation3"));
}

TEST_F(LoadingTest, AfterALiftTheNextClosingCoversTheScreenAgain) {
    LoadingView* curtain = LoadingView::GetMe();
    // One round wouldn't be enough: a lift leaves the curtain moved away and inactive, and the
    // next closing has to undo both.
    for (int change = 0; change < 3; ++change) {
        bool down = false;
        curtain->OnClose([&] { down = true; });
        ASSERT_TRUE(RunUntil([&] { return down; }));
        GameObject* c = curtain->Curtain();
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->transform().localPosition.y, 0, 0.5f) << "change " << change;  // over the screen
        curtain->Show();
        ASSERT_TRUE(RunUntil([&] { return !curtain->IsBusy(); }));
        EXPECT_FALSE(c->activeSelf());
    }
}

TEST_F(LoadingTest, DialogueShowsFriendsOnTheLeftOthersOnTheRightAndTipsInYellow) {
    AddLine("t_1", "t_2", "friend", "村长", "魔物来了！");
    AddLine("t_2", "end", "player", "领主", "守住城墙。", "准备好后点击下一波");
    // Creating the dialogue already shows its first line and moves id on to the row after it, so
    // id names what the next tap will show.
    GuideView* guide = game::TipView::CreateGuideView("t_1");
    ASSERT_NE(guide, nullptr);
    // These two objects are the patterns for the lines and must stay hidden themselves.
    EXPECT_FALSE(guide->speak1->activeSelf());
    EXPECT_FALSE(guide->content->activeSelf());
    EXPECT_EQ(Lines(*guide), (std::vector<std::string>{"村长|魔物来了！"}));
    EXPECT_EQ(guide->id, "t_2");
    guide->transform().Find("Next")->gameObject().GetComponent<game::BackClickNext>()->OnPointerClick({});
    // A friend's line has the speaker first, another's has the text first. The tip is added to the
    // text in brackets and yellow, not as a label of its own.
    EXPECT_EQ(Lines(*guide), (std::vector<std::string>{"村长|魔物来了！",
                                                       "守住城墙。<color=yellow>(准备好后点击下一波)</color>|领主"}));
    // The last line is still on screen with id at "end"; it takes one more tap to close the
    // dialogue.
    EXPECT_EQ(guide->id, "end");
}

TEST_F(LoadingTest, DialogueStartingAtEndWithoutCardsClosesAtOnceAndOffersTheTutorial) {
    struct Case {
        bool offered;
        bool page;
    };
    // A tutorial not offered before opens its first page when the dialogue ends; one already
    // offered doesn't open again.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        mgr->GameData->isGuide = c.offered;
        Guide1View::isGuide = false;
        int ended = 0;
        GuideView* guide = game::TipView::CreateGuideView("t_1");  // no such row yet: treated as the end
        ASSERT_NE(guide, nullptr);
        platform::Ref<GameObject> alive(&guide->gameObject());
        guide->onEnd = [&] { ++ended; };
        guide->Init("end");
        Frames(1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(Guide1View::isGuide, c.page);
        // The page opened in the first round must go before the second, where finding none is the
        // expected result.
        if (GameObject* page = GameObject::Find("Guide1")) GameObject::Destroy(page);
        Frames(1);
    }
}

TEST_F(LoadingTest, DialogueEndingWithCardsClosesWhenTheRewardPanelCloses) {
    AddLine("w_1", "end", "friend", "猎人", "以后就跟着您了。", "获得新卡牌", {"r_3_1_1", "r_3_2_1"});
    std::function<void()> closeReward;
    std::vector<std::string> granted;
    // Stands in for the reward panel: it notes the cards and keeps the closing callback, so the
    // test decides when the panel closes.
    GuideView::rewardCards = [&](const game::data::ChatData& row, std::function<void()> closed) {
        for (const auto& [k, id] : *row.map_card) granted.push_back(id);
        closeReward = std::move(closed);
    };
    GuideView* guide = game::TipView::CreateGuideView("w_1");
    bool ended = false;
    guide->onEnd = [&] { ended = true; };
    platform::Ref<GameObject> alive(&guide->gameObject());
    // The only line was shown on creation and id is "end", so this tap reaches the end and hands
    // out the cards.
    guide->Show();
    EXPECT_EQ(granted, (std::vector<std::string>{"r_3_1_1", "r_3_2_1"}));
    Frames(1);
    // The dialogue waits for the panel's callback and stays alive until then.
    EXPECT_TRUE(alive);
    guide->Show();  // more taps while the reward panel is open change nothing
    closeReward();
    // onEnd runs within the closing callback, before the dialogue object has gone.
    EXPECT_TRUE(ended);
    Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(Guide1View::isGuide);  // the tutorial follows only a dialogue without cards
}

TEST_F(LoadingTest, TutorialPagesFollowOneAnotherUpToTheSixth) {
    // Pages run from 1 to 6. A number outside that gives null and must not mark the tutorial as
    // running.
    EXPECT_EQ(Guide1View::Open(0), nullptr);
    EXPECT_EQ(Guide1View::Open(7), nullptr);
    EXPECT_FALSE(Guide1View::isGuide);
    Guide1View* page = game::TipView::CreateGuide1View(1);
    for (int k = 1; k <= 6; ++k) {
        ASSERT_NE(page, nullptr) << k;
        EXPECT_EQ(page->index, k);
        EXPECT_TRUE(Guide1View::isGuide);
        EXPECT_EQ(page->gameObject().name, "Guide" + std::to_string(k));
        // Each page has to lie over the rest of the interface, including what was opened before
        // it.
        EXPECT_EQ(page->transform().GetSiblingIndex(), ui->transform().childCount() - 1);
        page->OnPointerClick({});
        // The tap opens the next page and closes this one. The frame lets the old page go, so the
        // search below can't find it first.
        Frames(1);
        page = ui->gameObject().GetComponentInChildren<Guide1View>();
    }
    // The tap on the sixth page opened nothing and ended the tutorial.
    EXPECT_EQ(page, nullptr);
    EXPECT_FALSE(Guide1View::isGuide);
}
