// Canvas scaling, element rectangles and anchoring.
#include <gmock/gmock.h>

#include <cmath>

#include "platform/view/ViewFixture.h"

using platform::Canvas;
using platform::GameObject;
using platform::SizeI;
using platform::UiRect;
using platform::Vec2;

namespace {

// Checks how a canvas turns design units into screen pixels and how elements inside it are placed,
// stretched, resized, turned and moved between parents. Positions go through two steps: anchors
// and offsets give a place in canvas units, then the canvas scale gives the screen point. Most
// expected values are therefore a sum in units times the scale, such as 0.75 for a 720-wide design
// on a 540-wide screen. Changes made through element methods show at once, while a new design
// resolution needs a frame.
class CanvasTest : public wktest::ViewTest {};

struct ScaleCase {
    SizeI screen;
    // 0 takes the width ratio, 1 the height ratio, and 0.5 the geometric mean of both. For 1080 x
    // 2160 the ratios are 1080 / 720 = 1.5 and 2160 / 1280 = 1.6875, so the middle is about 1.59.
    float match;
    float scale;
};

TEST_F(CanvasTest, ScalesTheDesignResolutionMatchingWidthOrHeight) {
    const ScaleCase cases[] = {
        {{720, 1280}, 0, 1},        {{720, 1280}, 1, 1},           {{1080, 1920}, 0, 1.5f},
        {{1080, 2160}, 0, 1.5f},    {{1080, 2160}, 1, 1.6875f},    {{1080, 2160}, 0.5f, std::sqrt(1.5f * 1.6875f)},
        {{1280, 720}, 1, 0.5625f},  {{1280, 720}, 0, 1280.0f / 720}, {{540, 960}, 0, 0.75f},
    };
    for (const auto& c : cases) {
        // A new engine for each case gives the canvas the right screen from the start.
        MakeEngine(c.screen);
        Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.w << "x" << c.screen.h << " m" << c.match;
        // The canvas covers the screen: its size in canvas units times the scale is the screen.
        const Vec2 size = canvas->rectTransform().size();
        EXPECT_NEAR(size.x * c.scale, float(c.screen.w), 1e-2f);
        EXPECT_NEAR(size.y * c.scale, float(c.screen.h), 1e-2f);
        const auto bounds = canvas->rectTransform().ScreenBounds();
        EXPECT_NEAR(bounds.x, 0, 1e-2f);
        EXPECT_NEAR(bounds.y, 0, 1e-2f);
    }
}

TEST_F(CanvasTest, ElementPositionIsItsScreenPointAndAnchorsPlaceIt) {
    MakeEngine({1080, 2160});
    Canvas* canvas = MakeCanvas();  // width match: scale 1.5, 720 x 1440 units
    auto* o = GameObject::Create("TopLeft", &canvas->transform());
    auto* r = o->AddComponent<UiRect>();
    // Anchor and pivot are both the top left corner, so the offset runs from that corner of the
    // canvas: 10 * 1.5 = 15 pixels right and 20 * 1.5 = 30 down.
    r->Place({0, 1}, {0, 1}, {10, -20}, {100, 50});
    EXPECT_NEAR(o->transform().position().x, 15, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, 2160 - 30, 1e-3f);
    const auto px = r->PixelRect();
    EXPECT_NEAR(px.x, 15, 1e-3f);
    // PixelRect counts y from the top, so 30 here is the same edge as 2160 - 30 in the y-up
    // position above.
    EXPECT_NEAR(px.y, 30, 1e-3f);
    EXPECT_NEAR(px.w, 150, 1e-3f);
    EXPECT_NEAR(px.h, 75, 1e-3f);
    // Setting the world position is placing at a screen point.
    o->transform().SetPosition({540, 1080, 0});
    // The position belongs to the pivot at the left edge; the centre is half the width away, 100 *
    // 1.5 / 2 = 75 pixels.
    EXPECT_NEAR(r->ScreenCenter().x, 540 + 75, 1e-3f);
    // Placing by screen point rewrites the anchored offset: 540 / 1.5 = 360 units from the left
    // edge.
    EXPECT_NEAR(r->anchoredPosition().x, 360, 1e-3f);
}

TEST_F(CanvasTest, StretchedElementFillsItsParentInsideTheInsets) {
    Canvas* canvas = MakeCanvas();  // 540 x 960 screen, scale 0.75: 720 x 1280 units
    auto* panel = GameObject::Create("Panel", &canvas->transform())->AddComponent<UiRect>();
    // The insets are left, right, top and bottom, in canvas units: 720 - 10 - 20 = 690 wide and
    // 1280 - 30 - 40 = 1210 high.
    panel->Stretch(10, 20, 30, 40);
    EXPECT_NEAR(panel->size().x, 690, 1e-3f);
    EXPECT_NEAR(panel->size().y, 1210, 1e-3f);
    const auto b = panel->ScreenBounds();
    EXPECT_NEAR(b.x, 10 * 0.75f, 1e-3f);
    // Screen bounds have y going up, so the lower edge comes from the bottom inset of 40.
    EXPECT_NEAR(b.y, 40 * 0.75f, 1e-3f);
    EXPECT_NEAR(b.xMax(), 540 - 20 * 0.75f, 1e-3f);
    EXPECT_NEAR(b.yMax(), 960 - 30 * 0.75f, 1e-3f);
}

TEST_F(CanvasTest, ChildFollowsItsAnchorWhenTheParentResizes) {
    Canvas* canvas = MakeCanvas();
    UiRect* parent = MakeRect(canvas->transform(), "Parent", {200, 100});
    auto* child = GameObject::Create("Right", &parent->transform())->AddComponent<UiRect>();
    child->Place({1, 0.5f}, {1, 0.5f}, {-10, 0}, {40, 40});
    // Local positions count from the parent's centre: the right edge is at 100, less the offset of
    // 10.
    EXPECT_NEAR(child->transform().localPosition.x, 90, 1e-3f);
    parent->SetSizeDelta({400, 100});
    // The right edge is now at 200, so the child moves to 190 while its anchored offset stays -10.
    // No frame is needed in between.
    EXPECT_NEAR(child->transform().localPosition.x, 190, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().x, -10, 1e-3f);
    // A stretched child grows with it.
    auto* fill = GameObject::Create("Fill", &parent->transform())->AddComponent<UiRect>();
    fill->Stretch();
    parent->SetSizeDelta({300, 60});
    EXPECT_NEAR(fill->size().x, 300, 1e-3f);
    EXPECT_NEAR(fill->size().y, 60, 1e-3f);
}

TEST_F(CanvasTest, ScreenChangeRefitsTheCanvasAndKeepsAnchoredElementsInPlace) {
    Canvas* canvas = MakeCanvas();
    auto* corner = GameObject::Create("Corner", &canvas->transform())->AddComponent<UiRect>();
    corner->Place({1, 1}, {1, 1}, {0, 0}, {50, 50});
    Frames();
    EXPECT_NEAR(corner->ScreenBounds().xMax(), 540, 1e-3f);
    EXPECT_NEAR(corner->ScreenBounds().yMax(), 960, 1e-3f);
    // Another design size: the canvas refits at the next frame and the corner element goes with it.
    canvas->referenceResolution = {360, 640};
    Frames();
    // The same 540-pixel width over a design width of 360 gives 1.5.
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-4f);
    EXPECT_NEAR(canvas->rectTransform().size().x, 360, 1e-3f);
    EXPECT_NEAR(corner->ScreenBounds().xMax(), 540, 1e-2f);
    EXPECT_NEAR(corner->ScreenBounds().yMax(), 960, 1e-2f);
    // The size in units is unchanged, so the corner element doubles on screen: 50 * 1.5 = 75
    // pixels instead of 37.5.
    EXPECT_NEAR(corner->ScreenBounds().width, 75, 1e-2f);
}

TEST_F(CanvasTest, RotatedElementContainsPointsOfItsTurnedRectangleOnly) {
    Canvas* canvas = MakeCanvas();
    UiRect* bar = MakeRect(canvas->transform(), "Bar", {200, 20});
    const Vec2 c = bar->ScreenCenter();
    // At scale 0.75 the bar reaches 75 pixels to each side but just 7.5 up and down, so 60 is
    // inside along its length and outside across it.
    EXPECT_TRUE(bar->ContainsScreenPoint({c.x + 60, c.y}));
    bar->transform().localEulerAngles.z = 90;
    EXPECT_FALSE(bar->ContainsScreenPoint({c.x + 60, c.y}));
    EXPECT_TRUE(bar->ContainsScreenPoint({c.x, c.y + 60}));
}

}  // namespace

namespace {

TEST_F(CanvasTest, ElementMovedToAnotherParentKeepsItsScreenPlaceThenFollowsTheNewParent) {
    Canvas* canvas = MakeCanvas();
    UiRect* left = MakeRect(canvas->transform(), "Left", {100, 100}, {-200, 0});
    UiRect* right = MakeRect(canvas->transform(), "Right", {300, 100}, {200, 0});
    UiRect* item = MakeRect(left->transform(), "Item", {20, 20});
    const Vec2 before = item->ScreenCenter();
    // Changing the parent keeps the screen place, so the anchored offset has to be worked out
    // again: from 0 in Left to -400 units in Right.
    item->transform().SetParent(&right->transform());
    Frames();
    EXPECT_NEAR(item->ScreenCenter().x, before.x, 1e-3f);
    EXPECT_NEAR(item->ScreenCenter().y, before.y, 1e-3f);
    // Anchored at the centre of its new parent: a wider parent leaves it where it is, a moved one takes it along.
    right->SetSizeDelta({500, 100});
    EXPECT_NEAR(item->ScreenCenter().x, before.x, 1e-3f);
    // Right moves from 200 to 300, so the item goes along by 100 units, or 75 pixels.
    right->SetAnchoredPosition({300, 0});
    EXPECT_NEAR(item->ScreenCenter().x, before.x + 100 * 0.75f, 1e-3f);
}

}  // namespace
