// Screen fit of the camera and the canvas.
#include <gtest/gtest.h>

#include "frame/Adapter.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "support/EngineFixture.h"

namespace {
// Checks how Adapter::Fit turns a screen size into the camera's orthographic size and the canvas's
// width-or-height match, measured against a 9:16 design. Every case builds its own canvas and
// camera, fits once and removes both again.
class AdapterTest : public wktest::EngineTest {};
}  // namespace

TEST_F(AdapterTest, FitFollowsTheScreenAspect) {
    struct Case {
        platform::SizeI screen;
        float ortho;
        float match;
    };
    // 1080x2400 has an aspect of 0.45, so the size grows to 5 * 0.5625 / 0.45 = 6.25. 900x1200 has
    // 0.75, which gives about 6.67.
    const Case cases[] = {
        {{1080, 1920}, 5.0f, 0.0f},            // the design's own aspect
        {{720, 1280}, 5.0f, 0.0f},
        {{1080, 2400}, 5.0f * (9.0f / 16.0f) / (1080.0f / 2400.0f), 0.0f},  // taller phone
        {{900, 1200}, 5.0f * (900.0f / 1200.0f) / (9.0f / 16.0f), 1.0f},    // wider than the design
        {{1280, 720}, 5.0f, 1.0f},             // landscape: camera unchanged
    };
    for (const Case& c : cases) {
        auto* canvasObject = platform::GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<platform::Canvas>();
        auto* cam = platform::GameObject::Create("Main Camera");
        auto* camera = cam->AddComponent<platform::Camera>();
        auto* adapter = cam->AddComponent<game::Adapter>();
        adapter->Fit(c.screen);
        EXPECT_NEAR(camera->orthographicSize, c.ortho, 1e-4) << c.screen.w << "x" << c.screen.h;
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match) << c.screen.w << "x" << c.screen.h;
        // The rectangle follows the design's aspect, not the screen's: a size of 6.25 gives
        // 3.515625.
        EXPECT_NEAR(adapter->GetRectWorld().x, camera->orthographicSize * 720 / 1280, 1e-4);
        platform::GameObject::Destroy(canvasObject);
        platform::GameObject::Destroy(cam);
        // A frame lets the destruction finish before the next case creates objects with the same
        // names.
        Frames(1);
    }
}
