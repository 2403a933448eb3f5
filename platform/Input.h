#pragma once
// Pointer input: events from the backend are hit-tested against interface
// buttons (top-most first) and, when no button takes them, against 2D colliders
// of the world through the main camera.
//
// Per pointer event:
//   - the interface is tried first: the top-most raycast target under the
//     pointer (canvases in reverse drawing order, each in reverse tree order)
//     takes it, whether or not anything handles it;
//   - else the world: the collider under the pointer whose drawable (on its
//     object, else the highest among its children) has the highest sorting
//     order, ties going to the later one in tree order;
//   - from the hit object, the first object up its parents with an
//     IPointerHandler gets the press; on release it is told of the release,
//     and of a click when the pointer is released over the same object;
//   - the first object up the parents with an IDragHandler gets the drag once
//     the pointer has moved DragThreshold pixels; a drag taken by another object
//     than the pressed one cancels the press (no click).
// Event positions are backend pixels (top-left, y down); everything handed to
// handlers is in screen points (bottom-left, y up).
#include <vector>

#include "platform/Backend.h"
#include "platform/Handle.h"

namespace platform {

class GameObject;
struct PointerEvent;

class Input {
public:
    // Pixels the pointer must move from where it went down before a drag begins.
    static constexpr float DragThreshold = 10;

    Input();
    ~Input();
    // Delivers this frame's events (injected ones first).
    void Process(const std::vector<InputEvent>& events);

    [[nodiscard]] bool pointerDown() const { return _down; }
    // Where the pointer is, as a screen point (bottom-left, y up).
    [[nodiscard]] Vec2 pointerPosition() const { return _position; }
    // Where the pointer is, in backend pixels (top-left, y down).
    [[nodiscard]] Vec2 pointerPixel() const { return _pixel; }
    // Events of the current frame (for keys and tests).
    [[nodiscard]] const std::vector<InputEvent>& frameEvents() const { return _events; }

    // Queues an event for the next frame, ahead of the backend's (tests and scripted sessions).
    void Inject(const InputEvent& event) { _injected.push_back(event); }
    // Queues a press and a release at a backend pixel.
    void InjectTap(Vec2 pixel);
    // Queues a press, moves in `steps` steps and a release, from one pixel to another.
    void InjectDrag(Vec2 fromPixel, Vec2 toPixel, int steps = 4);

    // The top-most interface raycast target at a screen point, or nullptr.
    [[nodiscard]] GameObject* RaycastInterface(Vec2 point);
    // The top-most world collider's object at a screen point (through the main camera), or nullptr.
    [[nodiscard]] GameObject* RaycastWorld(Vec2 point);
    // Whether the pointer's last event was over an interface raycast target.
    [[nodiscard]] bool IsPointerOverInterface() const { return _overInterface; }

private:
    void Down(Vec2 point);
    void Move(Vec2 point);
    void Up(Vec2 point, bool allowClick);
    GameObject* Hit(Vec2 point, bool& overInterface);
    void Fill(PointerEvent& e, Vec2 point);

    bool _down = false;
    Vec2 _position;
    Vec2 _pixel;
    std::vector<InputEvent> _events;
    std::vector<InputEvent> _injected;

    Ref<GameObject> _pressed;  // took the press
    Ref<GameObject> _dragger;  // may take the drag
    Ref<GameObject> _hit;
    Vec2 _pressPosition;
    Vec2 _last;
    bool _eligibleForClick = false;
    bool _dragging = false;
    bool _overInterface = false;
};

}  // namespace platform
