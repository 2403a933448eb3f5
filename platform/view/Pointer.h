#pragma once
// What a component implements to be told of taps and drags.
//
// The input dispatcher finds the object under the pointer (the interface
// first, then world colliders through the main camera) and walks up from it to
// the first object with a component that implements the interface; every such
// component on that object is told. A press and a click go to the object that
// took the press; a click only when the pointer is released over that same
// object and no drag took over in between.
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class GameObject;

// One pointer event. Positions are screen points (bottom-left, y up).
struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event
    Vec3 worldPosition;  // `position` through the main camera (z of the camera plane)
    Ref<GameObject> hit;       // the object under the pointer (raycast target or collider), if any
    Ref<GameObject> pressed;   // the object that took the press, if any
    bool overInterface = false;  // the hit is an interface element
    bool dragging = false;
};

// Press, release and click.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The pointer went down over this object.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    // The pointer that went down over this object was released (anywhere).
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    // Released over the same object that took the press, without a drag in between.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
};

// Dragging: begins once the pointer moves DragThreshold pixels from where it went down.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace platform
