#pragma once
// Pop-up panels with a close button, and the confirmation box.
//
// A pop-up's component is added after its template's children exist: at creation it runs OnInit()
// and then looks, depth first in child order, for the first object named "Close"; a tap on that
// object's button runs `callback` (when set) and destroys the panel.
#include <functional>
#include <string>

#include "frame/ClassName.h"
#include "kit/framework/OpenPanels.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

class UiBasePop : public Panel<platform::Component> {
    WK_CLASS_NAME(UiBasePop)

public:
    // Run when the panel closes through its "Close" button.
    std::function<void()> callback;

    void Awake() override;
    // The panel's own set-up (finds its parts), run first at creation.
    virtual void OnInit() {}
    // Runs `callback` and destroys the panel (what the "Close" button does).
    void Close();
};

// A message with a confirm and a cancel button ("Prefabs/Ui/MessageBox").
class MessageBox : public UiBasePop {
    WK_CLASS_NAME(MessageBox)

public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Button> enter;
    platform::Ref<platform::Button> cancel;

    void OnInit() override;
    // Shows msg; confirm destroys the box and runs callback1, cancel destroys it and runs callback2.
    void Init(const std::string& msg, std::function<void()> callback1, std::function<void()> callback2);

    // Opens the box under the interface root and initialises it; null when it cannot be built.
    static MessageBox* Create(const std::string& msg, std::function<void()> callback1 = {},
                              std::function<void()> callback2 = {});
    // Builds the template under `parent` (registered as "Prefabs/Ui/MessageBox").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);
    // The box's objects (backdrop, panel, message, Enter and Cancel buttons) without a behaviour component.
    static platform::GameObject* BuildLayout(platform::Transform* parent, const char* name);
};

}  // namespace game
