#pragma once
// The shared base of buttons, toggles and sliders: interactable, pressed, and their looks.
//
// The look is a tint on the target graphic (by default the first graphic on
// the same object): normal, pressed while the pointer holds it, disabled
// while it cannot be used. A selectable can be used when it is interactable
// and every canvas group above it allows interaction.
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/view/Pointer.h"

namespace platform {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::Rgb(0xC8C8C8);
    Color disabledColor = Color::Rgb(0xC8C8C8, 128);
};

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    // The graphic that shows the look; the first graphic of the object when not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable here and allowed by every canvas group above.
    [[nodiscard]] bool IsInteractable() const;
    // Held down by the pointer.
    [[nodiscard]] bool isPressed() const { return _pressed; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;
    // Applies the current look to the target graphic.
    void UpdateLook();

private:
    bool _pressed = false;
};

}  // namespace platform
