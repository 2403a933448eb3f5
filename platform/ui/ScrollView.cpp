/*
 * Scrolls by changing the content's localPosition and then pushing it back until no gap shows at
 * an end of the viewport. Drags, flicks and the normalized setters all pass through Move, which
 * ends in Clamp and reports how far the content really went. That report feeds the speed: a drag
 * measures it from the applied movement, and LateUpdate stops an axis that was held back. Three
 * spaces are involved: screen points for input and speed, viewport units for bounds and
 * corrections, and the units of the content's parent for localPosition.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

void ScrollView::Awake() {
    if (!GetComponent<UiRect>()) gameObject().AddComponent<UiRect>();
}

UiBounds ScrollView::ViewportBounds() {
    UiRect* r = GetComponent<UiRect>();
    return r ? r->ScreenBounds() : UiBounds{};
}

bool ScrollView::Bounds(UiBounds& contentBounds, UiBounds& viewBounds) {
    UiRect* view = GetComponent<UiRect>();
    UiRect* c = content.Get();
    if (!view || !c) return false;
    viewBounds = view->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Starts inverted, so the first corner sets all four limits. Taking all corners also gives the
    // enclosing box of a rotated content.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& w : corners) {
        const Vec2 p = view->ScreenToLocal(w.XY());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    contentBounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vec2 ScrollView::Overshoot() {
    UiBounds c, v;
    if (!Bounds(c, v)) return {};
    Vec2 fix;
    // Taller content keeps both ends covered; shorter content sits at the top (left).
    if (c.height >= v.height) {
        if (c.yMax() < v.yMax()) fix.y = v.yMax() - c.yMax();
        else if (c.y > v.y) fix.y = v.y - c.y;
    } else {
        fix.y = v.yMax() - c.yMax();
    }
    if (c.width >= v.width) {
        if (c.x > v.x) fix.x = v.x - c.x;
        else if (c.xMax() < v.xMax()) fix.x = v.xMax() - c.xMax();
    } else {
        fix.x = v.x - c.x;
    }
    if (!vertical) fix.y = 0;
    if (!horizontal) fix.x = 0;
    return fix;
}

Vec2 ScrollView::Move(Vec2 screenDelta) {
    UiRect* c = content.Get();
    if (!c) return {};
    if (!vertical) screenDelta.y = 0;
    if (!horizontal) screenDelta.x = 0;
    // From screen points to the content parent's units.
    const Transform* parent = c->transform().parent();
    const Vec3 scale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    const float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
    // A reference, so the return value below includes what Clamp took back. At scale 2 a delta of
    // 30 moves 15 units; if Clamp returns 5 of them, the result is 20 screen points.
    Vec3& local = c->transform().localPosition;
    const Vec3 before = local;
    local.x += screenDelta.x / sx;
    local.y += screenDelta.y / sy;
    Clamp();
    return {(local.x - before.x) * sx, (local.y - before.y) * sy};
}

void ScrollView::Clamp() {
    UiRect* c = content.Get();
    UiRect* view = GetComponent<UiRect>();
    if (!c || !view) return;
    const Vec2 fix = Overshoot();
    if (fix.x == 0 && fix.y == 0) return;
    // Viewport units to screen points to content-parent units.
    const Vec3 vs = view->transform().lossyScale();
    const Transform* parent = c->transform().parent();
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // A correction of 10 at viewport scale 1 becomes 20 under a parent of scale 0.5. A parent
    // scale near zero falls back to 1 instead of dividing.
    auto ratio = [](float a, float b) { return std::fabs(b) > 1e-6f ? std::fabs(a) / std::fabs(b) : 1.0f; };
    Vec3& local = c->transform().localPosition;
    local.x += fix.x * ratio(vs.x, ps.x);
    local.y += fix.y * ratio(vs.y, ps.y);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    // Touching the content ends a running flick.
    _velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const Vec2 moved = Move(e.delta);
    const float dt = Engine::Instance() ? Engine::Get().deltaTime() : 1.0f / 60.0f;
    if (dt > 0) {
        const Vec2 now = moved * (1.0f / dt);
        // Smooths the speed over several frames. At 1/60 s the factor is about 0.17, so a first
        // move of 10 points (600 per second) raises the speed from 0 to 100. Frames of 0.1 s or
        // longer take the new speed outright.
        const float k = std::clamp(dt * 10, 0.0f, 1.0f);
        _velocity = _velocity + (now - _velocity) * k;
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    _dragging = false;
    if (!inertia) _velocity = {};
}

void ScrollView::LateUpdate(float dt) {
    if (_dragging) return;
    if (!inertia || (_velocity.x == 0 && _velocity.y == 0)) {
        // Runs on idle frames too, because the content may have changed its size or place without
        // any scrolling.
        Clamp();
        return;
    }
    const Vec2 wanted = _velocity * dt;
    const Vec2 moved = Move(wanted);
    if (std::fabs(moved.x - wanted.x) > 1e-3f) _velocity.x = 0;
    if (std::fabs(moved.y - wanted.y) > 1e-3f) _velocity.y = 0;
    // Raising the rate to the power of dt makes the slowdown independent of the frame rate: 0.135
    // keeps about 97% per frame at 60 frames per second.
    const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    _velocity = _velocity * keep;
    if (_velocity.Length() < 1) _velocity = {};
}

float ScrollView::verticalNormalizedPosition() {
    UiBounds c, v;
    // Content that fits has no scroll range to divide by, so only its position relative to the
    // lower edge decides.
    if (!Bounds(c, v) || c.height <= v.height) return c.y > v.y ? 1.0f : 0.0f;
    return (v.y - c.y) / (c.height - v.height);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    UiBounds c, v;
    if (!Bounds(c, v)) return;
    const float wantedMin = v.y - std::clamp(value, 0.0f, 1.0f) * (c.height - v.height);
    const Vec3 vs = GetComponent<UiRect>()->transform().lossyScale();
    const bool wasVertical = vertical;
    // Move and Overshoot ignore a disabled axis, so it is enabled for this one call and then
    // restored. With a viewport of 100 at 0 and content of 300, value 0.25 puts the lower edge at
    // -50.
    vertical = true;
    Move({0, (wantedMin - c.y) * std::fabs(vs.y)});
    vertical = wasVertical;
    _velocity = {};
}

float ScrollView::horizontalNormalizedPosition() {
    UiBounds c, v;
    if (!Bounds(c, v) || c.width <= v.width) return c.x < v.x ? 1.0f : 0.0f;
    return (v.x - c.x) / (c.width - v.width);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    UiBounds c, v;
    if (!Bounds(c, v)) return;
    const float wantedMin = v.x - std::clamp(value, 0.0f, 1.0f) * (c.width - v.width);
    const Vec3 vs = GetComponent<UiRect>()->transform().lossyScale();
    const bool wasHorizontal = horizontal;
    horizontal = true;
    // The distance is in viewport units, while Move expects screen points. Content narrower than
    // the viewport ends up at the left whatever the value, since Move clamps it.
    Move({(wantedMin - c.x) * std::fabs(vs.x), 0});
    horizontal = wasHorizontal;
    _velocity = {};
}

}  // namespace platform
