#pragma once
// A slider: a value between a minimum and a maximum, set by pressing or dragging along it.
//
// The value follows the pointer across the handle's area (the handle's parent,
// else the fill's parent, else the slider's own element). The fill stretches
// from the start to the value and the handle sits at the value.
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Slider final : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to integers.
    bool wholeNumbers = false;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    // Told the new value whenever it changes.
    Signal<float> onValueChanged;

    [[nodiscard]] float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 between the minimum and the maximum.
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEnable() override;
    void LateUpdate(float dt) override;
    [[nodiscard]] std::string ClassName() const override { return "Slider"; }

private:
    void Set(float v, bool notify);
    [[nodiscard]] float Clamped(float v) const;
    void FollowPointer(Vec2 point);
    void UpdateVisuals();

    float _value = 0;
};

}  // namespace platform
