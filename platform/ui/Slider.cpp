/*
 * Turns pointer positions and assigned values into one limited value and shows it by moving
 * anchors. Presses and drags pass through FollowPointer and SetNormalizedValue into Set, which
 * holds the change test and the notification. UpdateVisuals reads the value back as a fraction and
 * runs again on each LateUpdate, so edits to the public range, direction or rect fields show
 * without a setter.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Clamped(float v) const {
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. A reversed one works: 8 between 10 and 0 gives -2
    // / -10 = 0.2.
    if (minValue == maxValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    if (v == _value) {
        UpdateVisuals();
        return;
    }
    _value = v;
    // The visuals move before the listeners run, so a listener sees the slider already at its new
    // value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::LateUpdate(float dt) {
    Selectable::LateUpdate(dt);
    UpdateVisuals();
}

void Slider::FollowPointer(Vec2 point) {
    UiRect* area = nullptr;
    // The parent is measured because the handle itself moves with the value, and the fill changes
    // its length.
    if (UiRect* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (UiRect* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = GetComponent<UiRect>();
    if (!area) return;
    const UiBounds r = area->rect();
    const Vec2 local = area->ScreenToLocal(point);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0) return;
    float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto setAxis = [&](UiRect& r, float lo, float hi) {
        Vec2 min = r.anchorMin(), max = r.anchorMax();
        (horizontal ? min.x : min.y) = lo;
        (horizontal ? max.x : max.y) = hi;
        if (min != r.anchorMin() || max != r.anchorMax()) r.SetAnchors(min, max);
    };
    if (UiRect* f = fillRect.Get()) {
        // At n = 0.25 a reversed fill spans 0.75 to 1 and the handle sits at 0.75.
        if (reversed)
            setAxis(*f, 1 - n, 1);
        else
            setAxis(*f, 0, n);
    }
    if (UiRect* h = handleRect.Get()) {
        const float at = reversed ? 1 - n : n;
        setAxis(*h, at, at);
    }
}

}  // namespace platform
