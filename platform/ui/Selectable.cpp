/*
 * Tints a control's target graphic by whether it is usable and held by the pointer, and repeats
 * this on every LateUpdate, because a canvas group or a public field can change without any call
 * here.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    _pressed = true;
    UpdateLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // No interactable test here: a control that is disabled in mid-press must still drop its
    // pressed state.
    _pressed = false;
    UpdateLook();
}

void Selectable::OnDisable() {
    _pressed = false;
    UpdateLook();
}

void Selectable::LateUpdate(float) { UpdateLook(); }

void Selectable::UpdateLook() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable())
        g->SetStateTint(colors.disabledColor);
    else if (_pressed)
        g->SetStateTint(colors.pressedColor);
    else
        g->SetStateTint(colors.normalColor);
}

}  // namespace platform
