// The orthographic camera: world points to screen points and back, and the main camera.
#include <gmock/gmock.h>

#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewFixture.h"

using platform::Camera;
using platform::GameObject;
using platform::SizeI;
using platform::Vec3;

namespace {

// Checks the camera's conversions in both directions, the choice of Camera::main() and the
// rectangle a sprite gets in the draw list. The fixture supplies an engine, and tests that need a
// certain screen replace it with MakeEngine before making their camera. Screen points have y going
// up from the bottom, while drawn rectangles have y going down from the top, so expected values
// differ between the two kinds of test.
class CameraTest : public wktest::ViewTest {};

struct RoundTripCase {
    SizeI screen;
    float orthographicSize;
    Vec3 eye;
};

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePointOnEveryScreen) {
    const RoundTripCase cases[] = {
        {{540, 960}, 5, {0, 0, -10}},      {{1080, 1920}, 5, {0, 0, -10}}, {{720, 1280}, 6.4f, {2, -3, -10}},
        {{1080, 2160}, 14.4f, {0, 0, -10}}, {{1920, 1080}, 5, {-4, 1, -10}}, {{1, 1}, 0.5f, {0, 0, 0}},
    };
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 0}, {-3.6f, 6.4f, 0}, {100, -50, 3}};
    for (const auto& c : cases) {
        MakeEngine(c.screen);
        Camera* cam = MakeCamera(c.orthographicSize, c.eye);
        for (const Vec3& p : points) {
            const Vec3 screen = cam->WorldToScreenPoint(p);
            // The screen point goes back in whole, depth included, but x and y are the parts
            // compared.
            const Vec3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_NEAR(back.x, p.x, 1e-3f) << c.screen.w << "x" << c.screen.h;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << c.screen.w << "x" << c.screen.h;
        }
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAndScreenPointsAreYUp) {
    MakeEngine({720, 1280});
    Camera* cam = MakeCamera(6.4f);
    // The view is 2 * 6.4 = 12.8 units high, so 1280 / 12.8 gives 100 pixels per unit.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 360);
    EXPECT_FLOAT_EQ(centre.y, 640);
    const Vec3 topRight = cam->ScreenToWorldPoint({720, 1280, 0});
    // Half the width is 360 pixels, or 3.6 units at 100 pixels each.
    EXPECT_FLOAT_EQ(topRight.x, 3.6f);
    EXPECT_FLOAT_EQ(topRight.y, 6.4f);
    // The camera's position moves the view, not the scale.
    cam->transform().localPosition = {1, 1, -10};
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({1, 1, 0}).x, 360);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndSkipsDisabledAndDestroyed) {
    auto* plain = GameObject::Create("Other")->AddComponent<Camera>();
    // An untagged camera serves as the main one while no tagged camera can.
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->SetEnabled(true);
    // Enabled again just before, so the fallback that follows comes from the destruction and not
    // from the disabled state.
    GameObject::Destroy(&tagged->gameObject());
    // Destruction takes effect during a frame, so one has to run before main() is asked again.
    Frames();
    EXPECT_EQ(Camera::main(), plain);
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, SpriteIsDrawnWherePointsOfItsWorldRectangleLand) {
    MakeEngine({720, 1280});
    Camera* cam = MakeCamera(6.4f);
    cam->backgroundColor = platform::Color::Rgb(0x102030);
    auto* o = GameObject::Create("s");
    o->transform().localPosition = {1, 2, 0};
    o->transform().localScale = {2, 1, 1};
    auto* sprite = o->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = "Images/Test/Card";
    sprite->size = {1, 0.5f};  // world units before scale
    Frames();
    ASSERT_EQ(Drawn().commands.size(), 1u);
    EXPECT_EQ(Drawn().clear, platform::Color::Rgb(0x102030));
    const auto& img = std::get<platform::DrawImage>(Drawn().commands[0]);
    // Centre (1, 2) -> pixel (460, 440); 2 x 0.5 world units -> 200 x 50 pixels.
    EXPECT_FLOAT_EQ(img.dst.x, 360);
    // The centre lies 200 pixels above the middle of the screen, 640 - 200 = 440 from the top, and
    // half the height of 50 is taken off.
    EXPECT_FLOAT_EQ(img.dst.y, 415);
    EXPECT_FLOAT_EQ(img.dst.w, 200);
    EXPECT_FLOAT_EQ(img.dst.h, 50);
    // A mirrored object draws a mirrored picture.
    o->transform().localScale = {-2, 1, 1};
    Frames();
    // The negative x scale becomes a flip flag on the image.
    EXPECT_TRUE(std::get<platform::DrawImage>(Drawn().commands[0]).flipX);
}

}  // namespace
