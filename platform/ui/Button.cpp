/*
 * Wraps the base class's pointer handling and turns it into the button's three signals.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
    // Taken before the base class handles the release and may change it.
    const bool wasPressed = isPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform
