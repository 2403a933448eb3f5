/*
 * Keeps a list of enabled cameras and converts between world and screen coordinates. Lookups
 * filter that list again at call time, and the conversions read the current screen size and object
 * position on every call.
 */
#include "platform/view/Camera.h"

#include <algorithm>

#include "platform/view/Screen.h"

namespace platform {
namespace {
// Cameras in the order they were enabled; each removes itself when disabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    auto& list = Enabled();
    // The search keeps a repeated enable from listing the camera twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        // A listed camera may be inactive or being destroyed, so it is skipped here.
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (!c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

SizeI Camera::screenSize() { return Screen::size(); }

float Camera::aspect() const {
    const SizeI s = screenSize();
    return s.h > 0 ? float(s.w) / float(s.h) : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // The floor keeps the division finite. Size 5 on a 1280-pixel-high screen gives 1280 / 10 =
    // 128 pixels per unit.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return float(screenSize().h) / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const SizeI s = screenSize();
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    // With that scale, a 720-wide screen and the eye at the origin, world (1, 2) lands on (488,
    // 896).
    return {(world.x - eye.x) * ppu + float(s.w) * 0.5f, (world.y - eye.y) * ppu + float(s.h) * 0.5f,
            world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const SizeI s = screenSize();
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    return {(screen.x - float(s.w) * 0.5f) / ppu + eye.x, (screen.y - float(s.h) * 0.5f) / ppu + eye.y,
            eye.z + screen.z};
}

}  // namespace platform
