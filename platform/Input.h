#pragma once
// Pointer input: events from the backend are hit-tested against interface
// buttons (top-most first) and, when no button takes them, against 2D colliders
// of the world through the main camera.
#include <vector>

#include "platform/Backend.h"

namespace platform {

class Input {
public:
    Input();
    ~Input();
    // Delivers this frame's events.
    void Process(const std::vector<InputEvent>& events);

    [[nodiscard]] bool pointerDown() const { return _down; }
    [[nodiscard]] Vec2 pointerPosition() const { return _position; }
    // Events of the current frame (for keys and tests).
    [[nodiscard]] const std::vector<InputEvent>& frameEvents() const { return _events; }

private:
    bool _down = false;
    Vec2 _position;
    std::vector<InputEvent> _events;
};

}  // namespace platform
