// The interface registry and its ticks, tips, pop-ups, closing by tap, sound buttons, the countdown label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "platform/Animator.h"
#include "platform/SceneManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/MyButton.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"
#include "kit/framework/UiKit.h"
#include "UiFixture.h"

using game::BaseUi;
using game::UiMgr;
using platform::GameObject;

namespace {

// A part that writes its ticks into a journal and may act during its tick.
class Part : public BaseUi {
public:
    // The journal belongs to the fixture and is shared by its parts, so it shows their order
    // across parts. An answer of false makes Loop return false, which ends the pass over the list
    // at this part.
    Part(std::vector<std::string>* journal, std::string name, bool answer = true)
        : _journal(journal), _name(std::move(name)), _answer(answer) {}
    std::function<void()> onLoop;
    int ticks01 = 0, ticks1 = 0;
    bool Loop(float t) override {
        _journal->push_back(_name);
        // Runs after the name is written, so a part that closes itself in its own tick still
        // leaves a trace of that tick.
        if (onLoop) onLoop();
        // The base call comes first in the condition, so it runs even for a part whose own answer
        // is false.
        return BaseUi::Loop(t) && _answer;
    }
    // The comma operator counts the call and then answers true, so the slower ticks never end a
    // pass.
    bool Loop_01() override { return ++ticks01, true; }
    bool Loop_1() override { return ++ticks1, true; }

private:
    std::vector<std::string>* _journal;
    std::string _name;
    bool _answer;
};

class FrameworkTest : public wktest::UiTest {
protected:
    // Creating the part under the UiMgr object is what makes it register there; a part under a
    // BaseViewController joins that controller's list instead.
    Part* AddPart(const std::string& name, bool answer = true) {
        return GameObject::Create(name, &ui->transform())->AddComponent<Part>(&journal, name, answer);
    }
    std::vector<std::string> journal;
};

// Counts entries rather than looking for one, so a part registered twice shows up as 2.
int CountOf(const std::vector<platform::Ref<BaseUi>>& list, const BaseUi* part) {
    int n = 0;
    for (const auto& ref : list) n += ref.Get() == part;
    return n;
}

}  // namespace

TEST_F(FrameworkTest, UiMgrTicksOpenPartsInOrderThroughGameMgrAndStopsAtAFalseAnswer) {
    AddPart("a");
    AddPart("b", false);
    AddPart("c");
    Frames(1);  // UiMgr registers at start; GameMgr ticks it from the next frame
    journal.clear();
    Frames(1);
    // The false from b ends the pass before c has its turn.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // That false stops at the UiMgr: it remains in GameMgr's list and will be ticked again next
    // frame.
    EXPECT_EQ(mgr->loops.size(), 1u);
}

TEST_F(FrameworkTest, PauseStopsEveryPartTickAndResumingGoesOn) {
    Part* a = AddPart("a");
    Frames(2);
    mgr->isPause = true;
    journal.clear();
    // Taken after the pause begins, as the baseline the slow counter must neither pass while
    // paused nor stay at afterwards.
    const int slow = a->ticks01;
    // Long enough for both slower ticks to have fired if the pause let them through.
    Seconds(1.5f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a->ticks01, slow);
    mgr->isPause = false;
    Frames(1);
    // One entry for one frame: the frames missed during the pause aren't made up.
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    Seconds(1.1f);
    EXPECT_GT(a->ticks01, slow);
    EXPECT_GE(a->ticks1, 1);
}

TEST_F(FrameworkTest, APartDisabledAndEnabledAgainIsRegisteredOnce) {
    Part* a = AddPart("a");
    EXPECT_EQ(CountOf(ui->views, a), 1);
    // Disabling takes the part out of the list and enabling puts it back, both at once and without
    // a frame in between.
    a->gameObject().SetActive(false);
    EXPECT_EQ(CountOf(ui->views, a), 0);
    a->gameObject().SetActive(true);
    a->OnEnable();  // a second notice changes nothing
    EXPECT_EQ(CountOf(ui->views, a), 1);
}

TEST_F(FrameworkTest, APartMayCloseItselfAndAnotherDuringItsTick) {
    Part* a = AddPart("a");
    Part* b = AddPart("b");
    AddPart("c");
    Frames(1);
    // Changes the list while UiMgr is walking it: b is disabled before its turn and a is on its
    // way out. The new object has no BaseUi part, so it adds a child to the interface but nothing
    // to the list.
    a->onLoop = [a, b] {
        b->gameObject().SetActive(false);  // leaves the list during the walk
        GameObject::Destroy(&a->gameObject());
        GameObject::Create("late", &UiMgr::GetMe()->transform());
    };
    journal.clear();
    Frames(1);
    // The walk skips b, which left before its turn, and still reaches c. An index that slipped
    // with the removal would miss c here.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"c"}));
    // Both a and b are gone from the list itself, not merely passed over.
    EXPECT_EQ(ui->views.size(), 1u);
}

TEST_F(FrameworkTest, APartAddedDuringATickIsTickedFromTheNextOne) {
    Part* a = AddPart("a");
    Frames(1);
    a->onLoop = [this, a] {
        a->onLoop = nullptr;
        AddPart("new");
    };
    journal.clear();
    // The first frame gives "a" alone although the new part joined during it; the second gives "a"
    // and "new". Parts that join during a pass wait for the next one.
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "new"}));
}

TEST_F(FrameworkTest, ViewControllerTicksItsOwnPartsAndTipsWaitWhilePaused) {
    // Created outside the interface object, so the child below has the role's controller as the
    // owner it registers with.
    GameObject* role = GameObject::Create("role");
    auto* views = role->AddComponent<game::BaseViewController>();
    class Child : public game::BaseView {
    public:
        int ticks = 0;
        bool Loop(float t) override { return ++ticks, BaseView::Loop(t); }
    };
    auto* child = GameObject::Create("tip", &role->transform())->AddComponent<Child>();
    // The child belongs to one list only. If it were in the UiMgr's list as well, it would be
    // ticked twice a frame.
    EXPECT_EQ(views->views.size(), 1u);
    EXPECT_TRUE(ui->views.empty());
    EXPECT_FALSE(views->OnTipRepeat(0.1f));  // nothing queued
    views->tips.push_back({"+1", game::TipType::Coin, 0, {}});
    EXPECT_TRUE(views->OnTipRepeat(0.1f));
    mgr->isPause = true;
    // While the game is paused the answer is false, as it is for an empty queue.
    EXPECT_FALSE(views->OnTipRepeat(0.1f));
    // Called directly, the controller's Loop still ticks its child under pause. Holding tips back
    // is the work of OnTipRepeat, not of this Loop.
    EXPECT_TRUE(views->Loop(0.1f));
    EXPECT_EQ(child->ticks, 1);
}

TEST_F(FrameworkTest, FloatingTipStartedAtZeroAnimatesAtOnceAndGoesAfterItsLengthPlusAShortDelay) {
    GameObject* object = game::MakeRect(&ui->transform(), "tip");
    auto* image = game::MakeImage(&object->transform(), "Image", {120, 50}, {}, platform::Color::Black());
    game::MakeText(&object->transform(), "Text", "", {100, 40}, {});
    auto* animator = game::AddOpenAnimation(*object);
    auto* tip = object->AddComponent<game::TipView>();
    // The object is put together by hand here, so the references that Init and the ticks work
    // through have to be filled in first.
    tip->text = platform::Ref<platform::Text>(game::FirstText(*object));
    tip->image = platform::Ref<platform::Image>(image);
    tip->animator = platform::Ref<platform::Animator>(animator);
    tip->Init({"-5", game::TipType::None, 0, {}}, 0);
    EXPECT_EQ(tip->text->text, "-5");
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(image->gameObject().activeSelf());  // the type None hides the picture
    // The end time is the start time plus the length of the opening animation, here 0 + 0.2.
    EXPECT_FLOAT_EQ(tip->endTime(), 0.2f);
    Frames(2);  // start, then the first tick enables the animation
    EXPECT_GT(tip->timer(), 0.0f);
    EXPECT_TRUE(animator->enabled());
    // These references turn empty when their target is destroyed, so they can be tested
    // afterwards, which the raw pointers can't.
    platform::Ref<GameObject> alive(object);
    platform::Ref<game::TipView> view(tip);
    int frames = 2;
    while (view && !view->isDead && frames < 100) Frames(1), ++frames;
    // The view must still exist when isDead turns true, because the flag is set before the object
    // goes.
    ASSERT_TRUE(view);
    // The timer moves in whole frames, so it can pass the end time by up to one step.
    EXPECT_NEAR(view->timer(), 0.2f, 1.0f / 60.0f);  // the animation's length
    EXPECT_TRUE(alive);
    Frames(1);
    EXPECT_TRUE(alive);  // destroyed 0.05 s later
    // At 1/60 s a frame, these three and the one before come to about 0.067 s, which is past the
    // 0.05 s delay.
    Frames(3);
    EXPECT_FALSE(alive);
}

TEST_F(FrameworkTest, FloatingTipHoldsItsAnimationUntilItsStartTime) {
    GameObject* object = game::MakeRect(&ui->transform(), "tip");
    auto* animator = game::AddOpenAnimation(*object);
    auto* tip = object->AddComponent<game::TipView>();
    tip->animator = platform::Ref<platform::Animator>(animator);
    // No text or image is set on this tip, so Init has to work with both references empty.
    tip->Init({"+2", game::TipType::Coin, 0, {}}, 0.5f);
    Seconds(0.4f);
    EXPECT_FALSE(animator->enabled());
    // At 0.6 s the start time of 0.5 has passed, but the tip is only about 0.1 s into its 0.2 s
    // animation, so it isn't dead yet.
    Seconds(0.2f);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(tip->isDead);
}

TEST_F(FrameworkTest, BuildViewNamesTheInstanceAfterItsTypeOrCleansUpAndLogs) {
    // BuildView looks its template up as "Prefabs/Ui/" plus the type's name, so the registered
    // path has to match the class.
    platform::Prefabs::Register("Prefabs/Ui/TagDes", game::TagDes::BuildTemplate);
    game::TagDes* view = UiMgr::BuildView<game::TagDes>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject().name, "TagDes");
    EXPECT_EQ(view->gameObject().parentObject(), &ui->gameObject());

    // A template without the component: the half-built object goes, the error is logged.
    platform::Prefabs::Register("Prefabs/Ui/TipView", game::TipView::BuildTipTemplate);
    EXPECT_EQ(UiMgr::BuildView<game::TipView>(), nullptr);
    EXPECT_TRUE(platform::Log::Contains("has no TipView component"));
    // Destruction takes effect with the frame, so the half-built object could still be found
    // before it.
    Frames(1);
    EXPECT_EQ(GameObject::Find("TipView"), nullptr);
    // No template at all.
    EXPECT_EQ(UiMgr::BuildView<game::UiBasePop>(), nullptr);
    EXPECT_TRUE(platform::Log::Contains("BuildView: no template Prefabs/Ui/UiBasePop"));
}

TEST_F(FrameworkTest, ShortTipShowsItsTextAndGoesAfterOneSecond) {
    GameObject* tip = game::TipView::CreateTipNoClass("银币不足");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(game::FirstText(*tip)->text, "银币不足");
    EXPECT_EQ(tip->parentObject(), &ui->gameObject());
    platform::Ref<GameObject> alive(tip);
    // The two waits stand on either side of the one-second life: still there at 0.95 s, gone at
    // 1.05 s.
    Seconds(0.95f);
    EXPECT_TRUE(alive);
    Seconds(0.1f);
    EXPECT_FALSE(alive);
}

TEST_F(FrameworkTest, DescriptionPanelTakesItsTextsFromTheTableAfterSubstitution) {
    auto des = std::make_shared<game::data::DesData>();
    des->id = "des_test";
    des->string_name = "银币";
    des->string_des = "用[银币]购买";
    auto tran = std::make_shared<game::data::TextTranData>();
    // The id is the marker searched for, brackets included. "用[银币]购买" has its marker replaced by
    // the coloured name, while the plain "银币" of the title has no brackets and stays as it is.
    tran->id = "[银币]";
    tran->string_name = "<color=yellow>银币</color>";
    game::data::DataMgr::descriptions = {des};
    game::data::DataMgr::textTrans = {tran};
    game::TagDes* panel = game::TipView::CreateTagDes("des_test");
    // The tables are static. Emptying them before the first assertion keeps the rows from reaching
    // later tests even when that assertion ends this one; the panel has its texts by now.
    game::data::DataMgr::descriptions.clear();
    game::data::DataMgr::textTrans.clear();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text->text, "银币");
    EXPECT_EQ(panel->text2->text, "用<color=yellow>银币</color>购买");
    // An id without a row gives no panel, and a caller has to expect null.
    EXPECT_EQ(game::TipView::CreateTagDes("des_missing"), nullptr);
    Frames(2);  // the fitter is switched off and on every frame
    EXPECT_TRUE(panel->contentSizeFitter->enabled());
}

TEST_F(FrameworkTest, PopUpFindsACloseButtonTwoLevelsDeep) {
    GameObject* root = game::MakeRect(&ui->transform(), "Pop");
    GameObject* box = game::MakeRect(&root->transform(), "Box");
    GameObject* inner = game::MakeRect(&box->transform(), "Inner");
    game::MakeRect(&root->transform(), "Other");
    auto* close = game::MakeButton(&inner->transform(), "Close", "x", {40, 40}, {});
    // Added after its children, because the pop-up looks for its Close object when it is attached:
    // the click below works without a frame in between.
    auto* pop = root->AddComponent<game::UiBasePop>();
    int closed = 0;
    // Set after the button has been wired, so the callback must be read at the moment of the
    // click.
    pop->callback = [&] { ++closed; };
    platform::Ref<GameObject> alive(root);
    close->OnPointerClick({});
    // The callback has run by the time the click returns, while the object itself goes with the
    // next frame.
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(FrameworkTest, PopUpWithoutCloseObjectStaysUntilClosedOtherwise) {
    GameObject* root = game::MakeRect(&ui->transform(), "Pop");
    game::MakeButton(&root->transform(), "Ok", "ok", {40, 40}, {})->OnPointerClick({});
    // With no object named Close there is nothing to wire; the pop-up must accept that and stay
    // open.
    root->AddComponent<game::UiBasePop>();
    platform::Ref<GameObject> alive(root);
    Frames(2);
    EXPECT_TRUE(alive);
}

TEST_F(FrameworkTest, MessageBoxButtonsDestroyTheBoxAndRunTheirCallback) {
    struct Case {
        bool pressEnter;
        int enter, cancel;
    };
    // Each round presses one button and checks both counters, so a button that ran the other's
    // callback, or both, would be noticed.
    for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        int enter = 0, cancel = 0;
        game::MessageBox* box = game::MessageBox::Create("是否观看广告获得奖励？", [&] { ++enter; }, [&] { ++cancel; });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text->text, "是否观看广告获得奖励？");
        platform::Ref<GameObject> alive(&box->gameObject());
        (c.pressEnter ? box->enter : box->cancel)->OnPointerClick({});
        // The callback runs inside the click. The box is destroyed for either button, so a
        // callback needn't close it.
        EXPECT_EQ(enter, c.enter);
        EXPECT_EQ(cancel, c.cancel);
        Frames(1);
        EXPECT_FALSE(alive);
    }
}

TEST_F(FrameworkTest, BackClickPlaysTheOpeningBackwardsThenHidesOrDestroysTheParent) {
    GameObject* panel = game::MakeRect(&ui->transform(), "Panel");
    GameObject* hide = game::MakeRect(&panel->transform(), "Hide");
    // The animation sits on a child of the object with BackClick, so the click has to look for it
    // below itself.
    game::AddOpenAnimation(*game::MakeRect(&hide->transform(), "Box"));
    auto* click = hide->AddComponent<game::BackClick>();
    // Longer than the 0.2 s opening, so the clip has reached its end before it is reversed.
    Seconds(0.3f);  // opened
    click->OnPointerClick({});
    auto* animator = hide->GetComponentInChildren<platform::Animator>();
    // Closing has no clip of its own: the same "open" clip runs at speed -1, back from its end.
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), -1);
    EXPECT_TRUE(animator->IsPlaying("open"));
    Seconds(0.1f);
    EXPECT_TRUE(hide->activeSelf());
    // 0.25 s in all, past the 0.2 s clip. The object is hidden when the reversed clip ends, not at
    // the click.
    Seconds(0.15f);
    EXPECT_FALSE(hide->activeSelf());

    GameObject* back = game::MakeRect(&panel->transform(), "Back");
    game::AddOpenAnimation(*back);
    // Unlike the click above, which hides its own object, this one destroys the parent, here
    // Panel, once the animation has run back.
    back->AddComponent<game::BackClickClose>()->OnClose();
    platform::Ref<GameObject> alive(panel);
    Seconds(0.3f);
    EXPECT_FALSE(alive);
}

TEST_F(FrameworkTest, BackClickWithoutAnimationClosesAtOnce) {
    GameObject* panel = game::MakeRect(&ui->transform(), "Panel");
    // With no animation below it there is nothing to wait for, so the parent is marked for
    // destruction at once and is gone after one frame.
    game::MakeRect(&panel->transform(), "Back")->AddComponent<game::BackClickClose>()->OnClose();
    platform::Ref<GameObject> alive(panel);
    Frames(1);
    EXPECT_FALSE(alive);
    GameObject* tagPanel = game::MakeRect(&ui->transform(), "TagPanel");
    game::MakeRect(&tagPanel->transform(), "Back")->AddComponent<game::TagBackClick>()->OnPointerClick({});
    platform::Ref<GameObject> alive2(tagPanel);
    Frames(1);
    EXPECT_FALSE(alive2);
}

TEST_F(FrameworkTest, ReleasingASoundButtonDuringItsPressSoundDelaysTheReleaseSound) {
    game::MusicMgr* music = game::MusicMgr::GetMe();
    GameObject* face = game::MakeRect(&ui->transform(), "Face");
    auto* selectable = face->AddComponent<platform::Button>();
    int presses = 0;
    selectable->onPress.AddListener([&] { ++presses; });
    // The button is given a selectable that lives on another object, and it must pass presses on
    // to that one.
    auto* button = game::MakeRect(&ui->transform(), "Sound")->AddComponent<game::MyButton>(selectable);
    button->downClip = std::make_shared<game::AudioClip>(game::AudioClip{"Click", 0.5f});
    button->upClip = std::make_shared<game::AudioClip>(game::AudioClip{"ClickUp", 0.1f});
    // Clears sounds played earlier, so the counts below start at zero.
    backend().ClearSounds();
    button->OnPointerDown({});
    EXPECT_EQ(presses, 1);  // forwarded to a selectable on another object
    Seconds(0.2f);
    button->OnPointerUp({});
    // The release comes 0.2 s into the 0.5 s press clip, so only the press has sounded. isPlay2
    // marks the release sound as waiting.
    ASSERT_EQ(backend().Sounds().size(), 1u);
    EXPECT_TRUE(button->isPlay2);
    // 0.6 s after the press its clip is over; the waiting release sound plays and both flags drop.
    Seconds(0.4f);
    ASSERT_EQ(backend().Sounds().size(), 2u);
    EXPECT_EQ(backend().Sounds()[1].name, "ClickUp");
    EXPECT_FALSE(button->isPlay);
    EXPECT_FALSE(button->isPlay2);
    // Released after the press sound: at once.
    button->OnPointerDown({});
    // This time the 0.5 s clip has ended before the release, so that sound doesn't wait. Two more
    // sounds make four.
    Seconds(0.6f);
    button->OnPointerUp({});
    EXPECT_EQ(backend().Sounds().size(), 4u);
    (void)music;
}

TEST_F(FrameworkTest, SoundButtonWithoutClipsIgnoresPressAndRelease) {
    GameObject* object = game::MakeRect(&ui->transform(), "Plain");
    auto* button = object->AddComponent<game::MyButton>();
    ASSERT_TRUE(button->button);  // a plain selectable was added
    button->OnPointerDown({});
    button->OnPointerUp({});
    // Without clips there is no sound to wait for, so a press must not set isPlay; a later release
    // would otherwise be held back.
    EXPECT_FALSE(button->isPlay);
    EXPECT_EQ(backend().SoundCount(), 0u);
}

TEST_F(FrameworkTest, CountdownLabelShowsItsRestingTextWithoutACount) {
    platform::Text* label = game::MakeText(&ui->transform(), "Time", "", {100, 40}, {});
    // The argument is the resting text, and it is put on the label as soon as the component is
    // added.
    auto* time = label->gameObject().AddComponent<game::TimeText>("免费");
    EXPECT_EQ(label->text, "免费");
    time->SetText("01:05");
    EXPECT_EQ(label->text, "01:05");
    // No value means no count is running and brings back the resting text.
    time->SetText(std::nullopt);
    EXPECT_EQ(label->text, "免费");
}
