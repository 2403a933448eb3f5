// What the renderer puts in the DrawList, and in which order.
#include <gmock/gmock.h>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/Translation.h"
#include "platform/view/ViewFixture.h"
#include "platform/view/WorldText.h"

using platform::CanvasGroup;
using platform::DrawImage;
using platform::GameObject;
using platform::SpriteRenderer;
using ::testing::ElementsAre;
using wktest::Painted;

namespace {

// Builds small scenes, runs frames and reads the draw list the renderer leaves behind. World
// sprites and texts come first, sorted among themselves, followed by the canvases in their own
// sorting order, with elements walked depth first. Painted turns the commands into short names, so
// most tests compare whole lists of names; others take a command out with std::get and check its
// tint, size or place. Scene changes become visible in Drawn() after the next Frames() call, so
// the tests run one before each look at the result.
class DrawOrderTest : public wktest::ViewTest {
protected:
    // The name doubles as the picture's name, which is what Painted reports, so expectations can
    // be read as object names.
    SpriteRenderer* Sprite(const std::string& name, int order, platform::Transform* parent = nullptr) {
        auto* o = GameObject::Create(name, parent);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = name;
        s->sortingOrder = order;
        return s;
    }
};

TEST_F(DrawOrderTest, WorldSpritesBySortingOrderThenTreeOrder) {
    MakeCamera();
    Sprite("A", 5);
    auto* b = Sprite("B", 1);
    Sprite("B.child", 1, &b->transform());
    Sprite("C", 1);
    Sprite("D", -2);
    Frames();
    // B, B.child and C share order 1 and fall back to tree order, where a child follows its parent
    // and precedes the parent's next sibling.
    EXPECT_THAT(Painted(Drawn()), ElementsAre("D", "B", "B.child", "C", "A"));
}

TEST_F(DrawOrderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    MakeCamera();
    auto* parent = Sprite("Parent", 0);
    Sprite("Child", 0, &parent->transform());
    // Disabling the renderer hides this one picture, whereas deactivating the parent below takes
    // its child out as well.
    Sprite("Off", 0)->SetEnabled(false);
    Sprite("Shown", 0);
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Parent", "Child", "Shown"));
    parent->gameObject().SetActive(false);
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Shown"));
}

TEST_F(DrawOrderTest, WithoutCameraTheWorldIsNotDrawnButTheInterfaceIs) {
    Sprite("World", 0);
    auto* canvas = MakeCanvas();
    MakeImage(canvas->transform(), "Ui", {10, 10}, {0, 0}, "Ui");
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Ui"));
}

TEST_F(DrawOrderTest, WorldFirstThenCanvasesBySortingOrderEachDepthFirst) {
    MakeCamera();
    auto* top = MakeCanvas("Top", 10);
    auto* panel = MakeImage(top->transform(), "Top.panel", {100, 100}, {0, 0}, "Top.panel");
    MakeImage(panel->transform(), "Top.panel.icon", {10, 10}, {0, 0}, "Top.panel.icon");
    MakeImage(top->transform(), "Top.after", {10, 10}, {0, 0}, "Top.after");
    auto* bottom = MakeCanvas("Bottom", 0);
    MakeImage(bottom->transform(), "Bottom.bg", {10, 10}, {0, 0}, "Bottom.bg");
    // Its order of 100 is higher than either canvas has, yet it is drawn first: sprite orders are
    // not compared with canvas orders.
    Sprite("World", 100);
    Frames();
    // The icon comes straight after its panel and before the panel's next sibling.
    EXPECT_THAT(Painted(Drawn()), ElementsAre("World", "Bottom.bg", "Top.panel", "Top.panel.icon", "Top.after"));
}

TEST_F(DrawOrderTest, NestedCanvasWithOverrideSortingIsItsOwnLayer) {
    auto* a = MakeCanvas("A", 0);
    auto* pop = GameObject::Create("Pop", &a->transform());
    auto* nested = pop->AddComponent<platform::Canvas>();
    // Pop was made before A.img, so its contents come first while it is drawn in place.
    MakeImage(pop->transform(), "Pop.img", {10, 10}, {0, 0}, "Pop.img");
    MakeImage(a->transform(), "A.img", {10, 10}, {0, 0}, "A.img");
    auto* b = MakeCanvas("B", 3);
    MakeImage(b->transform(), "B.img", {10, 10}, {0, 0}, "B.img");
    Frames();
    // Without override the nested canvas is drawn in place.
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Pop.img", "A.img", "B.img"));
    nested->overrideSorting = true;
    // Order 5 is above B's 3, so the nested canvas moves behind both outer canvases in the list,
    // meaning on top of them.
    nested->sortingOrder = 5;
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("A.img", "B.img", "Pop.img"));
}

struct AlphaCase {
    float outer, inner;
    // When set, the inner group's own alpha counts alone: 0.2 outside and 1 inside stays at 255.
    bool ignoreParent;
    // The product of the group alphas on a scale of 255, rounded: 0.5 gives 127.5 and so 128, and
    // 0.5 * 0.5 gives 63.75 and so 64.
    uint8_t alpha;
};

TEST_F(DrawOrderTest, CanvasGroupAlphaMultipliesDownTheTree) {
    const AlphaCase cases[] = {
        {1, 1, false, 255}, {0.5f, 1, false, 128}, {0.5f, 0.5f, false, 64}, {0.5f, 0.5f, true, 128}, {0.2f, 1, true, 255},
    };
    for (const auto& c : cases) {
        // Starting over for each case clears the previous scene, which the check for a single
        // command relies on.
        MakeEngine({540, 960});
        auto* canvas = MakeCanvas();
        auto* outer = MakeRect(canvas->transform(), "Outer", {100, 100});
        outer->gameObject().AddComponent<CanvasGroup>()->alpha = c.outer;
        auto* inner = MakeRect(outer->transform(), "Inner", {100, 100});
        auto* group = inner->gameObject().AddComponent<CanvasGroup>();
        group->alpha = c.inner;
        group->ignoreParentGroups = c.ignoreParent;
        auto* image = MakeImage(inner->transform(), "Img", {10, 10}, {0, 0}, "Img");
        image->color = platform::Color::Rgb(0x112233);
        Frames();
        ASSERT_EQ(Drawn().commands.size(), 1u);
        const auto& img = std::get<DrawImage>(Drawn().commands[0]);
        EXPECT_EQ(img.tint.a, c.alpha) << c.outer << " " << c.inner << " " << c.ignoreParent;
        // Groups change the alpha alone; the colour channels arrive as they were set.
        EXPECT_EQ(img.tint.r, 0x11);
    }
}

TEST_F(DrawOrderTest, FullyTransparentOrOffScreenGraphicsAreLeftOut) {
    auto* canvas = MakeCanvas();
    auto* faded = MakeImage(canvas->transform(), "Faded", {10, 10}, {0, 0}, "Faded");
    // Alpha 0 leaves nothing to see, so no command is made at all, unlike an image with a faint
    // tint.
    faded->color.a = 0;
    // 5000 units are 3750 pixels at scale 0.75, far beyond the 540-pixel screen.
    MakeImage(canvas->transform(), "Far", {10, 10}, {5000, 0}, "Far");
    MakeImage(canvas->transform(), "Seen", {10, 10}, {0, 0}, "Seen");
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Seen"));
}

TEST_F(DrawOrderTest, ImageWithoutPictureIsARectangleAndFillAndGrayPassThrough) {
    auto* canvas = MakeCanvas();
    // No picture name is given, so the renderer emits a plain rectangle in the image's colour,
    // listed by Painted as "#rect".
    auto* plain = MakeImage(canvas->transform(), "Plain", {100, 40});
    plain->color = platform::Color::Rgb(0xFF0000);
    auto* bar = MakeImage(canvas->transform(), "Bar", {100, 40}, {0, 0}, "Bar");
    bar->fillAmount = 0.25f;
    bar->gray = true;
    Frames();
    ASSERT_THAT(Painted(Drawn()), ElementsAre("#rect", "Bar"));
    const auto& rect = std::get<platform::DrawRect>(Drawn().commands[0]);
    EXPECT_EQ(rect.color, platform::Color::Rgb(0xFF0000));
    EXPECT_NEAR(rect.rect.w, 75, 1e-3f);  // 100 units at scale 0.75
    const auto& img = std::get<DrawImage>(Drawn().commands[1]);
    // The image command carries the fill as a fraction of the picture and leaves the cutting to
    // whoever draws it.
    EXPECT_FLOAT_EQ(img.fillAmount, 0.25f);
    EXPECT_TRUE(img.gray);
}

TEST_F(DrawOrderTest, PressedButtonIsDrawnWithThePressedTint) {
    auto* canvas = MakeCanvas();
    auto* image = MakeImage(canvas->transform(), "Button", {200, 80}, {0, 0}, "Button");
    auto* button = image->gameObject().AddComponent<platform::Button>();
    Frames();
    EXPECT_EQ(std::get<DrawImage>(Drawn().commands[0]).tint, platform::Color::White());
    // The press is followed by a frame without a release, so the button is drawn while still held.
    Press(image->rectTransform().ScreenCenter());
    Frames();
    EXPECT_EQ(std::get<DrawImage>(Drawn().commands[0]).tint, button->colors.pressedColor);
    Release(image->rectTransform().ScreenCenter());
    // Released first, so the tint seen next comes from the disabled state and not from a press
    // still going on.
    button->interactable = false;
    Frames();
    EXPECT_EQ(std::get<DrawImage>(Drawn().commands[0]).tint, button->colors.disabledColor);
}

TEST_F(DrawOrderTest, TextsScaleWithTheCanvasAndMarkupSplitsColours) {
    auto* canvas = MakeCanvas();  // scale 0.75
    auto* r = MakeRect(canvas->transform(), "Label", {400, 60});
    auto* text = r->gameObject().AddComponent<platform::Text>();
    text->fontSize = 40;
    text->text = "<color=red>-5</color>";
    Frames();
    ASSERT_EQ(Drawn().commands.size(), 1u);
    auto label = std::get<platform::DrawText>(Drawn().commands[0]);
    EXPECT_EQ(label.text, "-5");
    // The font scales with the canvas: 40 * 0.75 = 30.
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.color, platform::Color::Rgb(0xFF0000));
    text->text = "<color=#FFFF00>Name</color>:desc";
    Frames();
    // Painted puts "T:" before a text, so the second entry is the text ":desc" with its own colon.
    EXPECT_THAT(Painted(Drawn()), ElementsAre("T:Name", "T::desc"));
    const auto& name = std::get<platform::DrawText>(Drawn().commands[0]);
    const auto& rest = std::get<platform::DrawText>(Drawn().commands[1]);
    EXPECT_EQ(name.color, platform::Color::Rgb(0xFFFF00));
    EXPECT_EQ(rest.color, platform::Color::White());
    // The second colour run starts to the right of the first, so the parts read as one line.
    EXPECT_GT(rest.box.x, name.box.x);
}

TEST_F(DrawOrderTest, WorldTextIsDrawnWithTheSpritesInSortingOrder) {
    MakeCamera(4.8f);  // 100 pixels per unit on 540 x 960
    auto* o = GameObject::Create("Coin");
    o->transform().localPosition = {1, 0, 0};
    auto* label = o->AddComponent<platform::WorldText>();
    label->text = "12";
    label->size = 0.3f;
    label->sortingOrder = 3;
    Sprite("Under", 2);
    Sprite("Over", 4);
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Under", "T:12", "Over"));
    const auto& t = std::get<platform::DrawText>(Drawn().commands[1]);
    // The text size is in world units: 0.3 * 100 = 30 pixels.
    EXPECT_EQ(t.fontSize, 30);
    // One unit right of the screen centre is 270 + 100 = 370. The centre of the box is checked,
    // not its corner, so the text's measured width does not matter.
    EXPECT_NEAR(t.box.x + t.box.w / 2, 370, 1e-3f);
    EXPECT_NEAR(t.box.y + t.box.h / 2, 480, 1e-3f);
}

TEST_F(DrawOrderTest, AWorldTextTooWideForItsBoxShrinksThenEndsInAnEllipsisNeverBelowItsFloor) {
    struct FitCase {
        const char* text;
        float minSize;  // world units (100 pixels each here)
        // A lower limit in real pixels that applies together with minSize. With 0.1 units, or 10
        // pixels, against 25, the larger limit wins and the text is cut at 25.
        int minPixels;
        const char* shown;
        // The font size expected in the end. "Spearman" at 22 takes 8 * 0.55 * 22 = 96.8 pixels
        // and fits, while 23 would take 101.2.
        int px;
    };
    // A box of 100 pixels and a font of 30; the measures: 0.55 of the size a narrow letter (and the ellipsis),
    // a whole size a wide one.
    const FitCase cases[] = {
        {"Archer", 0.2f, 0, "Archer", 30},                  // 99 pixels: fits as it is
        {"Spearman", 0.2f, 0, "Spearman", 22},              // shrinks until it fits
        {"Skeleton warrior", 0.2f, 0, "Skeleton…", 20},     // at the smallest size, cut (no space before the ellipsis)
        {"骷髅兵骷髅兵", 0.2f, 0, "骷髅兵骷…", 20},          // cut between whole characters
        {"Spearman", 0.1f, 25, "Spearm…", 25},              // never below the floor in pixels
        {"Spearman", 0.0f, 0, "Spear…", 30},                // no shrinking: cut at its own size
    };
    MakeCamera(4.8f);  // 100 pixels per unit on 540 x 960
    auto* label = GameObject::Create("Name")->AddComponent<platform::WorldText>();
    label->size = 0.3f;
    // The width of 1 unit is the 100 pixels the cases are measured against.
    label->boxSize = {1, 0.4f};
    label->ellipsis = true;
    // One label goes through the whole table, so its fitted text has to be worked out again when
    // the text or a limit changes.
    for (const FitCase& c : cases) {
        label->text = c.text;
        label->minSize = c.minSize;
        label->minPixels = c.minPixels;
        Frames();
        EXPECT_EQ(label->drawn().text, c.shown) << c.text;
        EXPECT_EQ(label->drawn().px, c.px) << c.text;
        // The limit holds for what is really painted, ellipsis included: "Skeleton…" at 20 is 9 *
        // 11 = 99 pixels.
        EXPECT_LE(label->drawn().ink.w, 100.0f) << c.text;
        const auto& t = std::get<platform::DrawText>(Drawn().commands[0]);
        EXPECT_EQ(t.fontSize, c.px) << c.text;
        EXPECT_EQ(t.text, c.shown) << c.text;
    }
}

TEST_F(DrawOrderTest, AWorldTextIsShownInThePlayersLanguageAsItIsWritten) {
    MakeCamera(4.8f);
    auto* label = GameObject::Create("Name")->AddComponent<platform::WorldText>();
    label->text = "弓手";
    label->boxSize = {2, 0.4f};
    label->ellipsis = true;
    // Set after the label got its text, so the lookup has to happen when the label is drawn and
    // not when the text is assigned.
    platform::Translation::SetPhrases({{"弓手", "Archer"}});
    Frames();
    EXPECT_EQ(label->drawn().text, "Archer");
    EXPECT_EQ(label->text, "弓手");  // the text the rules read stays as written
    // The phrases are set by a static call and do not belong to the label. Emptying them brings
    // the written text back at the next frame.
    platform::Translation::SetPhrases({});
    Frames();
    EXPECT_EQ(label->drawn().text, "弓手");
}

}  // namespace

namespace {

TEST_F(DrawOrderTest, AnimationClipsFadeInterfacePictures) {
    auto* canvas = MakeCanvas();
    auto* image = MakeImage(canvas->transform(), "Glow", {50, 50}, {0, 0}, "Glow");
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "fade";
    clip->length = 1;
    // Keys hold time, value and easing: alpha goes evenly from 1 at the start to 0 after one
    // second.
    clip->alpha = {{0, 1, platform::Ease::Linear}, {1, 0, platform::Ease::Linear}};
    clip->Normalize();
    auto* animator = image->gameObject().AddComponent<platform::Animator>();
    animator->AddState("fade", clip);
    animator->Play("fade");
    Frames(30);
    // The clip's alpha ends up in the tint of the drawn image. The bounds lie around half of 255,
    // about 127, so the picture has to be roughly halfway through its fade after 30 frames.
    const uint8_t a = std::get<DrawImage>(Drawn().commands[0]).tint.a;
    EXPECT_GT(a, 100);
    EXPECT_LT(a, 155);
}

}  // namespace

namespace {

TEST_F(DrawOrderTest, GraphicsAddedOrRemovedAfterAFrameAreSeen) {
    MakeCamera();
    auto* canvas = MakeCanvas();
    auto* r = MakeRect(canvas->transform(), "Slot", {50, 50});
    auto* world = GameObject::Create("Role");
    // An empty frame comes first so that the graphics below are added to objects the renderer has
    // already passed over once.
    Frames();
    EXPECT_TRUE(Drawn().commands.empty());
    // Added straight to an existing object, without a new object or a change of parent to announce
    // it.
    auto* image = r->gameObject().AddComponent<platform::Image>();
    image->sprite = "Added";
    world->AddComponent<SpriteRenderer>()->sprite = "Sprite";
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Sprite", "Added"));
    // Destroys the component alone; the object stays and is destroyed separately further down.
    GameObject::Destroy(image);
    GameObject::Destroy(world->GetComponent<SpriteRenderer>());
    Frames();  // destroyed at the end of this frame, before drawing
    EXPECT_TRUE(Drawn().commands.empty());
    // A new object that may reuse the old one's memory starts clean.
    GameObject::Destroy(&r->gameObject());
    // Lets the destruction finish before the next object is made, otherwise the old memory could
    // not be free for it yet.
    Frames();
    auto* again = MakeImage(canvas->transform(), "Again", {50, 50}, {0, 0}, "Again");
    Frames();
    EXPECT_THAT(Painted(Drawn()), ElementsAre("Again"));
    (void)again;
}

}  // namespace
