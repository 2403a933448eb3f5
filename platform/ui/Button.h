#pragma once
// A button: tells its listeners when it is clicked, pressed and released.
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace platform {

class Button : public Selectable {
public:
    // Pressed and released over the button, while it can be used.
    Signal<> onClick;
    // The pointer went down on the button.
    Signal<> onPress;
    // The pointer that pressed the button was released (anywhere).
    Signal<> onRelease;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    [[nodiscard]] std::string ClassName() const override { return "Button"; }
};

}  // namespace platform
