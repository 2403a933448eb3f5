#pragma once
// The screen and its two coordinate conventions.
//
// A screen point (what the camera, the interface and pointer events speak) is in
// pixels from the bottom-left corner, y up, as on the phone's screen. A pixel
// (what the backend speaks: InputEvent positions and DrawList rectangles) is
// from the top-left corner, y down. Only the renderer and the input dispatcher
// convert between the two; game code stays in screen points.
#include "platform/Math.h"

namespace platform {

class Backend;

class Screen {
public:
    // The engine's screen size; the design size 720 x 1280 when no engine runs.
    [[nodiscard]] static SizeI size();
    [[nodiscard]] static int width() { return size().w; }
    [[nodiscard]] static int height() { return size().h; }

    // Backend pixel (top-left, y down) to screen point (bottom-left, y up), and back.
    [[nodiscard]] static Vec2 PixelToPoint(Vec2 pixel);
    [[nodiscard]] static Vec2 PointToPixel(Vec2 point);

    // The backend that measures texts and pictures: the engine's, or a headless one when no engine runs.
    [[nodiscard]] static Backend& Measurer();
};

}  // namespace platform
