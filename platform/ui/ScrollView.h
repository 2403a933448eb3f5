#pragma once
// A viewport that shows part of a longer content and scrolls it by dragging.
//
// The component sits on the viewport element; `content` is an element below
// it (usually its child, often with a layout group and a content size fitter).
// Graphics below the viewport are shown and hit only inside it; graphics
// wholly outside are not drawn. Dragging moves the content, held so that it
// never leaves a gap at either end; a flick goes on and slows down.
#include "platform/Object.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Pointer.h"

namespace platform {

class ScrollView final : public Component, public IDragHandler {
public:
    Ref<UiRect> content;
    bool vertical = true;
    bool horizontal = false;
    // A flick keeps moving after the drag ends.
    bool inertia = true;
    // Share of the speed kept after one second.
    float decelerationRate = 0.135f;

    // 1 at the top of the content, 0 at its bottom.
    [[nodiscard]] float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    // 0 at the left of the content, 1 at its right.
    [[nodiscard]] float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] Vec2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    // The viewport's bounds as screen points.
    [[nodiscard]] UiBounds ViewportBounds();

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void Awake() override;
    void LateUpdate(float dt) override;
    [[nodiscard]] std::string ClassName() const override { return "ScrollView"; }

private:
    // The content's and the viewport's bounds in the viewport's own space.
    bool Bounds(UiBounds& contentBounds, UiBounds& viewBounds);
    // Moves the content by a distance in screen points; returns the part that was applied on each axis.
    Vec2 Move(Vec2 screenDelta);
    // The correction (viewport units) that closes gaps at the ends.
    Vec2 Overshoot();
    void Clamp();

    Vec2 _velocity;
    bool _dragging = false;
};

}  // namespace platform
