/*
 * Turns a frame's input events into calls on handler components. Process joins the injected and
 * the given events, then hands each pointer event to Down, Move or Up, which share one press: Down
 * picks its targets by hit test, Move decides when a drag starts, and Up ends the press and may
 * report a click. The targets are kept as Refs because a callback may destroy an object that a
 * later step still wants to reach. State is written before the callbacks run, so handlers see the
 * press as it now stands.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "platform/view/Pointer.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewTree.h"
#include "platform/view/WorldRenderer.h"

namespace platform {
namespace {

// The first object from `hit` up its parents with an active component implementing I.
template <class I>
GameObject* FindHandler(GameObject* hit) {
    // A disabled or dying handler does not end the search. The loop goes on to the parents, so an
    // outer handler can take the event instead.
    for (GameObject* o = hit; o; o = o->parentObject())
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && !c->IsDestroying() && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls `fn` on every active component of `object` implementing I (those removed meanwhile are skipped).
template <class I, class Fn>
void Tell(GameObject* object, Fn fn) {
    if (!object) return;
    // Targets are gathered as Refs before the first call, because `fn` may add or remove
    // components and so upset a loop over components().
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        // Asked again right before the call: an earlier callback in this loop may have disabled or
        // destroyed this component.
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<I*>(c));
    }
}

// The sorting order a collider is seen at: its object's drawable, else the highest below it.
bool SortingOrderOf(const Collider2D& collider, int& order) {
    // An enabled drawable on the object itself decides alone: with its own at 2 and a child's at
    // 9, the order is 2. When nothing enabled is found, `order` keeps the caller's value.
    bool found = false;
    for (const WorldRenderer* r : collider.gameObject().GetComponents<WorldRenderer>())
        if (r->enabled()) {
            order = found ? std::max(order, r->sortingOrder) : r->sortingOrder;
            found = true;
        }
    if (found) return true;
    std::vector<WorldRenderer*> below;
    collider.gameObject().GetComponentsInChildren<WorldRenderer>(below);
    for (const WorldRenderer* r : below)
        if (r->enabled()) {
            order = found ? std::max(order, r->sortingOrder) : r->sortingOrder;
            found = true;
        }
    return found;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Input::Input() = default;
Input::~Input() = default;

void Input::InjectTap(Vec2 pixel) {
    Inject({InputEvent::Kind::PointerDown, pixel, 0});
    Inject({InputEvent::Kind::PointerUp, pixel, 0});
}

void Input::InjectDrag(Vec2 from, Vec2 to, int steps) {
    // At least one step, which also keeps the division below from dividing by zero. From x = 0 to
    // x = 40 in 4 steps, the moves land on 10, 20, 30 and 40.
    steps = std::max(1, steps);
    Inject({InputEvent::Kind::PointerDown, from, 0});
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        Inject({InputEvent::Kind::PointerMove, from + (to - from) * t, 0});
    }
    Inject({InputEvent::Kind::PointerUp, to, 0});
}

void Input::Process(const std::vector<InputEvent>& events) {
    // The queue is emptied before any handler runs, so an event injected by a handler waits for
    // the next call instead of joining this one.
    std::vector<InputEvent> all = std::move(_injected);
    _injected.clear();
    all.insert(all.end(), events.begin(), events.end());
    _events = std::move(all);
    // Layouts are brought up to date each frame, drawn or not, so game code reads settled positions.
    ViewTree::SettleCanvases();
    for (const InputEvent& e : _events) {
        // Other kinds stay readable through frameEvents() but are not dispatched here.
        if (e.kind != InputEvent::Kind::PointerDown && e.kind != InputEvent::Kind::PointerUp &&
            e.kind != InputEvent::Kind::PointerMove)
            continue;
        // Dropped before any stored position changes. A release lost this way leaves the press
        // open until a later press or release ends it.
        if (!Finite(e.position)) continue;
        const Vec2 point = Screen::PixelToPoint(e.position);
        _pixel = e.position;
        _position = point;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: Down(point); break;
            case InputEvent::Kind::PointerUp: Up(point, true); break;
            default: Move(point); break;
        }
    }
}

GameObject* Input::RaycastInterface(Vec2 point) {
    ViewScan scan;
    ViewTree::ScanInterface(scan);
    struct Candidate {
        Graphic* graphic;
        UiState state;
    };
    std::vector<Candidate> drawn;
    for (auto layer = scan.layers.rbegin(); layer != scan.layers.rend(); ++layer) {
        drawn.clear();
        (*layer)->ForEachGraphic([&](Graphic& g, const UiState& s) { drawn.push_back({&g, s}); });
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            // A graphic passed over here, or clipped away at this point, lets the pointer through
            // to whatever is drawn beneath it.
            if (!it->graphic->raycastTarget || !it->state.blocksRaycasts) continue;
            if (it->state.clipped && !it->state.clip.Contains(point)) continue;
            if (it->graphic->Raycast(point)) return &it->graphic->gameObject();
        }
    }
    return nullptr;
}

GameObject* Input::RaycastWorld(Vec2 point) {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Vec2 world = camera->ScreenToWorldPoint({point.x, point.y, 0}).XY();
    Collider2D* best = nullptr;
    int bestOrder = 0;
    for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
        // A collider without an enabled drawable counts as order 0, so it still wins over one
        // drawn at -1.
        int order = 0;
        SortingOrderOf(*c, order);
        // Ties go by tree order, so the answer does not depend on the order in which the overlaps
        // are listed. With orders 3, 5 and 5, the later of the two fives wins.
        if (!best || order > bestOrder ||
            (order == bestOrder && ViewTree::Before(best->gameObject(), c->gameObject()))) {
            best = c;
            bestOrder = order;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

GameObject* Input::Hit(Vec2 point, bool& overInterface) {
    if (GameObject* ui = RaycastInterface(point)) {
        overInterface = true;
        return ui;
    }
    overInterface = false;
    return RaycastWorld(point);
}

// Called again before each round of callbacks, since the press may have been dropped or a drag
// begun in between. It leaves `delta` alone; Move sets that itself.
void Input::Fill(PointerEvent& e, Vec2 point) {
    e.position = point;
    e.pressPosition = _pressPosition;
    if (const Camera* camera = Camera::main()) e.worldPosition = camera->ScreenToWorldPoint({point.x, point.y, 0});
    e.hit = _hit;
    e.pressed = _pressed;
    e.overInterface = _overInterface;
    e.dragging = _dragging;
}

void Input::Down(Vec2 point) {
    if (_down) Up(_last, false);  // a release we never heard of: the old press ends without a click
    _down = true;
    _pressPosition = point;
    _last = point;
    _dragging = false;
    bool overInterface = false;
    GameObject* hit = Hit(point, overInterface);
    _hit = hit;
    _overInterface = overInterface;
    GameObject* pressed = FindHandler<IPointerHandler>(hit);
    _pressed = pressed;
    _eligibleForClick = pressed != nullptr;
    // Looked up separately from the press, so an inner object can take the press while one of its
    // parents takes the drag.
    _dragger = FindHandler<IDragHandler>(hit);
    PointerEvent e;
    Fill(e, point);
    Tell<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerDown(e); });
}

void Input::Move(Vec2 point) {
    const Vec2 delta = point - _last;
    _last = point;
    if (!_down) return;
    PointerEvent e;
    // Measured from the press point, not the last position, so slow drags count too. After a press
    // at (100, 100), (106, 107) is about 9.2 away and does nothing; (106, 108) is exactly 10 away
    // and starts the drag.
    if (!_dragging && _dragger && (point - _pressPosition).Length() >= DragThreshold) {
        _dragging = true;
        // When one object handles both, its press stands and the release can still count as a
        // click.
        if (_pressed && _pressed.Get() != _dragger.Get()) {
            // The drag takes over: the press ends without a click.
            Fill(e, point);
            Tell<IPointerHandler>(_pressed.Get(), [&](IPointerHandler& h) { h.OnPointerUp(e); });
            _pressed.Reset();
            _eligibleForClick = false;
        }
        Fill(e, point);
        e.delta = delta;
        Tell<IDragHandler>(_dragger.Get(), [&](IDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The event that begins a drag also delivers the first OnDrag, with the same delta. That delta
    // covers the last step only: moving through x = 100, 106 and 112 gives 6, not 12.
    if (_dragging && _dragger) {
        Fill(e, point);
        e.delta = delta;
        Tell<IDragHandler>(_dragger.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void Input::Up(Vec2 point, bool allowClick) {
    if (!_down) return;
    // A release at a new place counts as a move first, so a quick flick without move events can
    // still become a drag. This must come before _down is cleared, because Move returns early
    // without a press.
    if (point != _last) Move(point);
    _down = false;
    PointerEvent e;
    Fill(e, point);
    GameObject* pressed = _pressed.Get();
    if (pressed) Tell<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerUp(e); });
    // _pressed is read afresh because OnPointerUp may have ended the object's life.
    if (allowClick && _eligibleForClick && _pressed) {
        bool overInterface = false;
        GameObject* hit = Hit(point, overInterface);
        // Handlers are compared, not hit objects, so pressing one child of a button and releasing
        // over another still clicks.
        if (FindHandler<IPointerHandler>(hit) == _pressed.Get()) {
            Fill(e, point);
            Tell<IPointerHandler>(_pressed.Get(), [&](IPointerHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (_dragging && _dragger) {
        Fill(e, point);
        Tell<IDragHandler>(_dragger.Get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
    }
    _pressed.Reset();
    _dragger.Reset();
    _dragging = false;
    _eligibleForClick = false;
}

}  // namespace platform
