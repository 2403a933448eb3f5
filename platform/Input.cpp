#include "platform/Input.h"

namespace platform {

Input::Input() = default;
Input::~Input() = default;

void Input::Process(const std::vector<InputEvent>& events) {
    _events = events;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: _down = true; _position = e.position; break;
            case InputEvent::Kind::PointerUp: _down = false; _position = e.position; break;
            case InputEvent::Kind::PointerMove: _position = e.position; break;
            default: break;
        }
    }
}

}  // namespace platform
