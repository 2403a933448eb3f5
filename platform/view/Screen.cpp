/*
 * Answers size and measuring requests through the running engine, or with fallbacks when there is
 * none.
 */
#include "platform/view/Screen.h"

#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform {

SizeI Screen::size() {
    if (Engine* engine = Engine::Instance()) return engine->screenSize();
    return {720, 1280};
}

// Both conversions are the same flip: at height 1280, y 100 becomes 1180 and back.
Vec2 Screen::PixelToPoint(Vec2 pixel) { return {pixel.x, float(height()) - pixel.y}; }

Vec2 Screen::PointToPixel(Vec2 point) { return {point.x, float(height()) - point.y}; }

}  // namespace platform

namespace platform {

Backend& Screen::Measurer() {
    if (Engine* engine = Engine::Instance()) return engine->backend();
    static HeadlessBackend fallback;
    return fallback;
}

}  // namespace platform
