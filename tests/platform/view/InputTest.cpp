// Pointer events through the real path: interface first, then world colliders through the camera.
#include <gmock/gmock.h>

#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Pointer.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewFixture.h"

using platform::Button;
using platform::GameObject;
using platform::PointerEvent;
using platform::Vec2;
using ::testing::ElementsAre;

namespace {

// Counts the pointer calls it gets.
class TapCounter final : public platform::Component, public platform::IPointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerClick(const PointerEvent& e) override {
        ++clicks;
        // Kept from the click and not from the press, so it stays at its default until a whole tap
        // has landed.
        lastWorld = e.worldPosition;
    }
    int downs = 0, ups = 0, clicks = 0;
    platform::Vec3 lastWorld;
};

class InputTest : public wktest::ViewTest {
protected:
    // The base set-up has to come first, as the canvas is made in the engine it prepares. On the
    // 540 x 960 screen the canvas scale is 0.75 and the centre is at (270, 480).
    void SetUp() override {
        ViewTest::SetUp();
        canvas = MakeCanvas();
    }
    // Without a parent the button goes on the fixture's canvas. Size and centre are in canvas
    // units, and the name also serves as picture name and as the entry logged on a click.
    Button* MakeButton(const std::string& name, Vec2 size, Vec2 center, platform::Transform* parent = nullptr) {
        auto* image = MakeImage(parent ? *parent : canvas->transform(), name, size, center, name);
        auto* button = image->gameObject().AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        button->onClick.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    // The component's object must have a UiRect, since the result is used without a null check.
    Vec2 Center(const platform::Component& c) { return c.GetComponent<platform::UiRect>()->ScreenCenter(); }

    platform::Canvas* canvas = nullptr;
    // Names in the order the clicks arrived. It keeps growing over several taps unless a test
    // clears it.
    std::vector<std::string> clicked;
};

struct ClickCase {
    const char* name;
    bool downOnButton;
    bool upOnButton;
    int clicks;
};

TEST_F(InputTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    const ClickCase cases[] = {
        {"down and up on it", true, true, 1},
        {"released elsewhere", true, false, 0},
        {"pressed elsewhere", false, true, 0},
    };
    Button* b = MakeButton("Ok", {200, 100}, {0, 0});
    int presses = 0, releases = 0;
    b->onPress.AddListener([&] { ++presses; });
    b->onRelease.AddListener([&] { ++releases; });
    // The button covers 150 x 75 pixels around (270, 480), so (10, 10) near the corner is well
    // outside.
    const Vec2 on = Center(*b), off{10, 10};
    for (const auto& c : cases) {
        clicked.clear();
        // The listeners stay attached over the whole table, so the counts start again for each
        // case.
        presses = releases = 0;
        Press(c.downOnButton ? on : off);
        // Press and release fall in separate frames here, so the button has to remember the press
        // between them.
        Frames();
        Release(c.upOnButton ? on : off);
        Frames();
        EXPECT_EQ(int(clicked.size()), c.clicks) << c.name;
        EXPECT_EQ(presses, c.downOnButton ? 1 : 0) << c.name;
        // The release follows the press and not the pointer's place: letting go elsewhere still
        // reports it, though no click comes.
        EXPECT_EQ(releases, c.downOnButton ? 1 : 0) << c.name;
    }
}

TEST_F(InputTest, NonInteractableButtonIgnoresTapsButStillBlocksWhatIsBelow) {
    Button* below = MakeButton("Below", {300, 300}, {0, 0});
    Button* top = MakeButton("Top", {100, 100}, {0, 0});
    top->interactable = false;
    // The tap hits Top, which covers Below at this point. It is swallowed there and not passed
    // down, so neither name is logged.
    TapCenter(*top->GetComponent<platform::UiRect>());
    EXPECT_TRUE(clicked.empty());
    top->interactable = true;
    TapCenter(*top->GetComponent<platform::UiRect>());
    EXPECT_THAT(clicked, ElementsAre("Top"));
    (void)below;
}

TEST_F(InputTest, CanvasGroupLocksInteractionOrLetsTapsThrough) {
    Button* below = MakeButton("Below", {300, 300}, {0, 0});
    // Added after Below with the same size, so the group's contents lie above that button.
    auto* panel = MakeRect(canvas->transform(), "Panel", {300, 300});
    auto* group = panel->gameObject().AddComponent<platform::CanvasGroup>();
    MakeButton("Inner", {100, 100}, {0, 0}, &panel->transform());
    const Vec2 at = Center(*below);

    // Locked but still blocking: Inner takes the tap and does nothing with it, and Below is not
    // reached.
    group->interactable = false;
    TapPoint(at);
    EXPECT_TRUE(clicked.empty());
    group->interactable = true;
    // The setting reaches the group's children too, so Inner is passed over although it has a
    // button of its own.
    group->blocksRaycasts = false;
    TapPoint(at);
    EXPECT_THAT(clicked, ElementsAre("Below"));
    group->blocksRaycasts = true;
    TapPoint(at);
    // The log was not cleared, so it holds the previous tap followed by this one.
    EXPECT_THAT(clicked, ElementsAre("Below", "Inner"));
}

TEST_F(InputTest, TopMostTargetWinsAcrossSiblingsAndCanvases) {
    MakeButton("First", {200, 200}, {0, 0});
    MakeButton("Second", {200, 200}, {0, 0});
    TapPoint(Center(*canvas));
    // Siblings overlap completely here, and the later one is drawn last and so is hit first.
    EXPECT_THAT(clicked, ElementsAre("Second"));

    // A canvas sorted above takes the tap even though it was made first... and one below does not.
    auto* over = MakeCanvas("Over", 5);
    MakeButton("Over", {200, 200}, {0, 0}, &over->transform());
    // Made last of the three canvases, so a win here would mean creation order had beaten sorting
    // order.
    auto* under = MakeCanvas("Under", -5);
    MakeButton("Under", {200, 200}, {0, 0}, &under->transform());
    clicked.clear();
    TapPoint(Center(*canvas));
    EXPECT_THAT(clicked, ElementsAre("Over"));
}

TEST_F(InputTest, TapOnALabelReachesTheButtonItBelongsTo) {
    Button* b = MakeButton("Buy", {200, 100}, {0, 0});
    auto* labelRect = MakeRect(b->transform(), "Label", {200, 100});
    labelRect->gameObject().AddComponent<platform::Text>()->text = "Buy";
    // The label is as large as the button and lies above it, so the tap lands on the label, which
    // handles no pointer events, and goes up to its parent.
    TapCenter(*labelRect);
    EXPECT_THAT(clicked, ElementsAre("Buy"));
}

TEST_F(InputTest, GraphicThatIsNoRaycastTargetLetsTheTapThrough) {
    MakeButton("Back", {300, 300}, {0, 0});
    auto* deco = MakeImage(canvas->transform(), "Deco", {300, 300});
    // The picture is still drawn over Back but is left out of the search for a target.
    deco->raycastTarget = false;
    TapPoint(Center(*deco));
    EXPECT_THAT(clicked, ElementsAre("Back"));
}

TEST_F(InputTest, ClickWithinTheSameFrameAndHandlerDestroyingItselfAreSafe) {
    Button* b = MakeButton("Close", {200, 100}, {0, 0});
    // This listener runs after the one that logs the name, and asks for its own object's
    // destruction while the click is still being handed out.
    b->onClick.AddListener([b] { GameObject::Destroy(&b->gameObject()); });
    TapCenter(*b->GetComponent<platform::UiRect>());
    EXPECT_THAT(clicked, ElementsAre("Close"));
    // The same place the button occupied; an unchanged log shows that it no longer takes taps.
    TapPoint({270, 480});
    EXPECT_THAT(clicked, ElementsAre("Close"));
}

// ---------------------------------------------------------------- world

class WorldTapTest : public wktest::ViewTest {
protected:
    // The collider and the counter sit on the root while the sprite is on a child, so the hit
    // order has to be found by looking below the collider's object.
    TapCounter* Role(const std::string& name, platform::Vec3 at, int order, platform::Vec2 size = {1, 1}) {
        auto* o = GameObject::Create(name);
        o->transform().localPosition = at;
        o->AddComponent<platform::BoxCollider2D>()->size = size;
        auto* picture = GameObject::Create("Picture", &o->transform());
        auto* sprite = picture->AddComponent<platform::SpriteRenderer>();
        sprite->sprite = "Images/Test/" + name;
        sprite->sortingOrder = order;
        return o->AddComponent<TapCounter>();
    }
    // Goes through the main camera as it stands at the time of the tap, so a test may move the
    // camera in between. A camera must exist, as the result of main() is used unchecked.
    void TapWorld(platform::Vec3 world) { TapPoint(platform::Camera::main()->WorldToScreenPoint(world).XY()); }
};

TEST_F(WorldTapTest, ColliderIsTappedThroughTheMainCamera) {
    MakeCamera();
    TapCounter* hero = Role("Hero", {1, 2, 0}, 0);
    // The point is off the centre by (0.3, 0.2), inside the half size of 0.5, which shows that the
    // event carries the tapped place and not the object's position.
    TapWorld({1.3f, 2.2f, 0});
    EXPECT_EQ(hero->clicks, 1);
    EXPECT_NEAR(hero->lastWorld.x, 1.3f, 1e-3f);
    EXPECT_NEAR(hero->lastWorld.y, 2.2f, 1e-3f);
    TapWorld({2.0f, 2.0f, 0});  // outside the unit box
    EXPECT_EQ(hero->clicks, 1);
    // The camera moves: the same screen point now shows another place.
    platform::Camera::main()->transform().localPosition = {-3, 0, -10};
    TapWorld({1, 2, 0});
    // The helper asks the moved camera for a fresh screen point, so the hero is still hit at its
    // world place.
    EXPECT_EQ(hero->clicks, 2);
}

TEST_F(WorldTapTest, TopMostColliderBySortingOrderThenTreeOrder) {
    MakeCamera();
    TapCounter* low = Role("Low", {0, 0, 0}, 7);
    TapCounter* high = Role("High", {0.2f, 0, 0}, 3);
    // Low covers x from -0.5 to 0.5 and High from -0.3 to 0.7, so 0.1 lies in both. Low wins with
    // its order of 7 against 3, although High comes later in the tree.
    TapWorld({0.1f, 0, 0});
    EXPECT_EQ(low->clicks, 1);
    EXPECT_EQ(high->clicks, 0);
    low->gameObject().GetComponentInChildren<platform::SpriteRenderer>()->sortingOrder = 3;
    TapWorld({0.1f, 0, 0});
    EXPECT_EQ(high->clicks, 1);  // equal orders: the later one is on top
}

TEST_F(WorldTapTest, InterfaceOverTheWorldTakesTheTap) {
    MakeCamera();
    TapCounter* hero = Role("Hero", {0, 0, 0}, 0);
    auto* canvas = MakeCanvas();
    auto* panel = MakeImage(canvas->transform(), "Panel", {100, 100});
    // The world origin lands at the screen centre, under the panel of 75 x 75 pixels.
    TapWorld({0, 0, 0});
    EXPECT_EQ(hero->clicks, 0);
    // Not even the press gets through, so the world object cannot start something it never sees
    // finished.
    EXPECT_EQ(hero->downs, 0);
    // The hero itself is untouched, so the tap that now works shows the panel was what stopped the
    // first one.
    panel->gameObject().SetActive(false);
    TapWorld({0, 0, 0});
    EXPECT_EQ(hero->clicks, 1);
    EXPECT_EQ(hero->downs, 1);
    EXPECT_EQ(hero->ups, 1);
}

TEST_F(WorldTapTest, NoCameraNoWorldTaps) {
    TapCounter* hero = Role("Hero", {0, 0, 0}, 0);
    // The hero's place under a default camera, given in pixels because TapWorld could not work
    // without a camera.
    TapPoint({270, 480});
    EXPECT_EQ(hero->downs, 0);
}

// ---------------------------------------------------------------- toggles, sliders, drags

TEST_F(InputTest, ToggleFlipsAndAGroupKeepsOneOn) {
    auto* groupObject = MakeRect(canvas->transform(), "Tabs", {400, 100});
    auto* group = groupObject->gameObject().AddComponent<platform::ToggleGroup>();
    std::vector<std::string> heard;
    std::vector<platform::Toggle*> tabs;
    for (int i = 0; i < 2; ++i) {
        // The tabs are centred at -75 and 75 and are 100 wide, so they do not overlap and a tap
        // reaches just one.
        auto* image = MakeImage(groupObject->transform(), "Tab" + std::to_string(i), {100, 100}, {i * 150.f - 75, 0});
        auto* t = image->gameObject().AddComponent<platform::Toggle>();
        t->SetGroup(group);
        // The index is captured by value, as the loop variable is gone by the time a tap arrives.
        t->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    tabs[0]->SetIsOn(true);
    // Drops what the set-up reported, so the list starts with the tap.
    heard.clear();
    TapCenter(*tabs[1]->GetComponent<platform::UiRect>());
    // The tab that loses its place reports before the one that gains it.
    EXPECT_THAT(heard, ElementsAre("0-", "1+"));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->isOn());
    heard.clear();
    TapCenter(*tabs[1]->GetComponent<platform::UiRect>());
    // Tapping the tab that is on cannot turn it off while the group needs one, yet its listeners
    // hear "on" once more. They must cope with a repeated value.
    EXPECT_THAT(heard, ElementsAre("1+"));
    EXPECT_TRUE(tabs[1]->isOn());
    // With this set the same tap turns the last tab off and leaves the group with none on.
    group->allowSwitchOff = true;
    heard.clear();
    TapCenter(*tabs[1]->GetComponent<platform::UiRect>());
    EXPECT_THAT(heard, ElementsAre("1-"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(InputTest, SliderFollowsPressAndDrag) {
    auto* image = MakeImage(canvas->transform(), "Music", {400, 40});
    auto* slider = image->gameObject().AddComponent<platform::Slider>();
    auto* fill = MakeRect(image->transform(), "Fill", {0, 40});
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    const auto b = image->rectTransform().ScreenBounds();
    const float y = b.center().y;
    // The press alone moves the value, before any drag: a quarter of the way along gives 0.25.
    Press({b.x + b.width * 0.25f, y});
    Frames();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    MoveTo({b.x + b.width * 0.75f, y});
    Frames();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    // Twice the width is far past the right end, so the value stops at 1.
    MoveTo({b.x + b.width * 2, y});
    Release({b.x + b.width * 2, y});
    Frames();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // One report each for 0.25, 0.75 and 1. The release at the last place changes nothing and adds
    // none.
    EXPECT_EQ(heard.size(), 3u);
    // The slider shows its value by moving the right anchor of the fill, so the fill grows with
    // its parent's width.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    slider->interactable = false;
    // Close to the left end, where a working slider would drop to nearly 0.
    Press({b.x + 1, y});
    Release({b.x + 1, y});
    Frames();
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(InputTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonPress) {
    auto* view = MakeImage(canvas->transform(), "View", {400, 400});
    auto* scroll = view->gameObject().AddComponent<platform::ScrollView>();
    // Without it the content rests exactly where the drag leaves it, so the positions can be
    // compared closely.
    scroll->inertia = false;
    auto* content = GameObject::Create("Content", &view->transform())->AddComponent<platform::UiRect>();
    // Hung from the top edge with 1000 units in a view of 400, so it can scroll by 600 and its
    // offset is 0 at the top.
    content->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1000});
    scroll->content = content;
    Button* item = MakeButton("Item", {400, 100}, {0, -50}, &content->transform());
    // Replaces the centred placing from MakeButton, so the item hangs from the top of the content.
    item->GetComponent<platform::UiRect>()->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 100});
    Frames();
    // The scale runs with 1 at the top.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);

    const Vec2 start = Center(*item);
    Press(start);
    // Small steps totalling 100 pixels, so the gesture passes from a press on the item into a drag
    // of the view.
    for (int i = 1; i <= 5; ++i) MoveTo({start.x, start.y + 20.f * float(i)});
    Release({start.x, start.y + 100});
    Frames();
    // The pointer may still be over the item, which moved along with it; the drag is what took the
    // click away.
    EXPECT_TRUE(clicked.empty());
    // 100 screen points at scale 0.75 move the content by 133.3 units.
    EXPECT_NEAR(content->anchoredPosition().y, 100 / 0.75f, 1e-2f);
    // Dragging the other way past the top stops at the top.
    Press(start);
    // 400 pixels are 533 units, much more than the 133 scrolled so far, so an unchecked drag would
    // end at -400.
    MoveTo({start.x, start.y - 400});
    Release({start.x, start.y - 400});
    Frames();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2f);
    // A short tap on the item is still a click.
    TapPoint(Center(*item));
    EXPECT_THAT(clicked, ElementsAre("Item"));
}

TEST_F(InputTest, GraphicsOutsideTheViewportAreNeitherDrawnNorHit) {
    auto* view = MakeImage(canvas->transform(), "View", {400, 200});
    view->gameObject().AddComponent<platform::ScrollView>();
    // The view reaches 100 units up and down from its centre, while this button spans -350 to
    // -250, wholly outside.
    MakeButton("Hidden", {100, 100}, {0, -300}, &view->transform());
    MakeButton("Visible", {100, 100}, {0, 0}, &view->transform());
    Frames();
    // The first entry is the view's own image, which has no picture.
    EXPECT_THAT(wktest::Painted(Drawn()), ElementsAre("#rect", "Visible"));
    const auto* hidden = GameObject::Find("Hidden");
    // This point is 225 pixels below the screen's middle and still on the screen, so the tap
    // misses because of the viewport and not the screen edge.
    TapPoint(hidden->GetComponent<platform::UiRect>()->ScreenCenter());
    EXPECT_TRUE(clicked.empty());
}

}  // namespace

namespace {

// Has no canvas of its own; the test counts events from a single button, so the shared click log
// is not needed.
class LostReleaseTest : public wktest::ViewTest {};

TEST_F(LostReleaseTest, APressWithoutReleaseEndsWithoutAClick) {
    auto* canvas = MakeCanvas();
    auto* image = MakeImage(canvas->transform(), "Ok", {200, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    int clicks = 0, releases = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onRelease.AddListener([&] { ++releases; });
    const Vec2 at = image->rectTransform().ScreenCenter();
    Press(at);
    Press(at);  // the backend lost the first release
    Release(at);
    Frames();
    // The second press first ends the one still open, and the real release ends the second, so
    // each press gets its own release.
    EXPECT_EQ(releases, 2);
    // The first press was closed without a click, so the count comes from the second pair alone.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
