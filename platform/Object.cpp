/*
 * Keeps the object tree, the transforms read through it, and the enable and disable callbacks of
 * components. A parent owns its children by unique_ptr, so a move is ReleaseChild followed by
 * AdoptChild. Both refresh the cached active state of the moved subtree but call no component;
 * PropagateActive does that afterwards, from the state its caller noted before the change. Scene
 * roots are GameObjects too, yet transforms treat them as absent. Destruction, coroutines and
 * timers are passed on to the Engine.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace platform {
namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns x towards y: (1, 0) by 90 degrees gives (0, 1), up to rounding. z is left as it is.
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * DegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const {
    GameObject* p = _owner._parent;
    // A top-level object reports no parent, so a scene root's own transform never enters the maths
    // below.
    if (!p || p->_sceneRoot) return nullptr;
    return &p->_transform;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then translation, then the same in each parent. With scale 2, rotation
    // 90 and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
    const Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    const Vec3 inParent = RotateZ(scaled, localEulerAngles.z) + localPosition;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    // Undoes TransformPoint in reverse order, outermost parent first: (5, 2) in the example there
    // goes back through (0, 2) and (2, 0) to (1, 0).
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = RotateZ(inParent - localPosition, -localEulerAngles.z);
    // An axis scaled to 0 has no inverse; it yields 0 so that no infinity or NaN spreads into
    // positions.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    // localPosition is already in the parent's space, so the object's own scale and rotation play
    // no part.
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    const Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    // A plain product per axis that ignores rotation, so it is only an approximation when a
    // rotated object sits below an unevenly scaled parent.
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

float Transform::worldRotationZ() const {
    const Transform* p = parent();
    // Degrees are summed without wrapping: 270 below 180 reads as 450.
    return localEulerAngles.z + (p ? p->worldRotationZ() : 0.0f);
}

// Children marked for destruction count until they are taken out of the list.
int Transform::childCount() const { return static_cast<int>(_owner._children.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &_owner._children[static_cast<size_t>(index)]->_transform;
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* node = &_owner;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // Each step takes the first living child of that name and never turns back: if two
        // children are called "a" and only the second holds "b", "a/b" finds nothing. Inactive
        // children are found as well.
        for (const auto& child : node->_children)
            if (!child->_destroying && child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path names no child, so it gives null rather than this transform.
    return node == &_owner ? nullptr : const_cast<Transform*>(&node->_transform);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = &_owner;
    GameObject* target = newParent ? &newParent->_owner : nullptr;
    if (!target) {
        Engine* engine = Engine::Instance();
        assert(engine && "SetParent(nullptr) needs a running Engine (the scene's top level)");
        // Objects that survive scene changes stay among the survivors.
        GameObject* top = self;
        while (top->_parent && !top->_parent->_sceneRoot) top = top->_parent;
        target = (top->_parent == &engine->scenes().persistentRoot()) ? &engine->scenes().persistentRoot()
                                                                       : &engine->scenes().active().root();
    }
    if (target == self->_parent) return;
    // Walks from the new parent to the top. Were `self` on that way, the subtree would end up
    // owning itself, cut off from the scene.
    for (const GameObject* o = target; o; o = o->_parent)
        if (o == self) {
            Log::Error("SetParent: an object cannot become its own descendant: " + self->name);
            return;
        }
    // Both are read before the release, which clears _parent and may change the active state.
    // `self` must have a parent here.
    const Vec3 world = position();
    const bool wasActive = self->activeInHierarchy();
    std::unique_ptr<GameObject> owned = self->_parent->ReleaseChild(self);
    target->AdoptChild(std::move(owned));
    // Only the position is preserved. Local rotation and scale stay as they are, so the world
    // rotation and size may change with the new parent.
    if (worldPositionStays) SetPosition(world);
    // Sent once the object is in place, so a move between two active parents causes no callbacks.
    self->PropagateActive(wasActive);
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = _owner._parent;
    if (!p) return 0;
    for (size_t i = 0; i < p->_children.size(); ++i)
        if (p->_children[i].get() == &_owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = _owner._parent;
    if (!p) return;
    std::unique_ptr<GameObject> owned = p->ReleaseChild(&_owner);
    // The index applies to the list without this object, which makes it the final place: moving A
    // to 1 in A, B, C gives B, A, C. A negative or too large index means last.
    p->AdoptChild(std::move(owned), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(-1); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at the object itself, so a transform counts as a child of itself. Null gives
    // false.
    for (const GameObject* o = &_owner; o; o = o->_parent)
        if (other && o == &other->_owner) return true;
    return false;
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
    // Children and components go first, so their tokens die before ours.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::Instance();
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    GameObject* holder = parent ? &parent->gameObject() : nullptr;
    if (!holder) {
        assert(engine && "GameObject::Create without a parent needs a running Engine");
        holder = &engine->scenes().active().root();
    }
    // The holder owns the object from here on; the returned pointer is only borrowed and should be
    // kept as a Ref if it must outlast the frame.
    holder->AdoptChild(std::move(owned));
    return raw;
}

namespace {
GameObject* FindByName(GameObject& node, std::string_view name) {
    for (const auto& child : node.children()) {
        // An inactive child hides its whole subtree from the search.
        if (child->IsDestroying() || !child->activeSelf()) continue;
        if (child->name == name) return child.get();
        // Depth first: a match deep inside an earlier child wins over a direct child further on.
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}
GameObject* FindByPath(GameObject& root, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Several top-level objects may share the first name; for a longer path each is tried until
    // one leads to an active target.
    for (const auto& child : root.children()) {
        if (child->IsDestroying() || child->name != first) continue;
        if (slash == std::string_view::npos) return child->activeInHierarchy() ? child.get() : nullptr;
        Transform* t = child->transform().Find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    // The active scene comes first, so its objects win over persistent ones of the same name.
    GameObject* roots[] = {&engine->scenes().active().root(), &engine->scenes().persistentRoot()};
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    // `isPath` was settled before the slash goes, so "/Menu" looks at the top level only, while
    // "Menu" searches every depth.
    if (isPath && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    for (GameObject* root : roots) {
        GameObject* found = isPath ? FindByPath(*root, nameOrPath) : FindByName(*root, nameOrPath);
        if (found) return found;
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object || object->_sceneRoot) return;
    Engine* engine = Engine::Instance();
    if (!engine) return;
    if (delay > 0) {
        // The object may die in some other way before the delay is over; the Ref then reads as
        // null, where a raw pointer would dangle.
        Ref<GameObject> ref(object);
        engine->ScheduleDestroy(ref, delay);
        return;
    }
    engine->MarkDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component) return;
    if (Engine* engine = Engine::Instance()) engine->MarkDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    Engine* engine = Engine::Instance();
    if (!engine || !object) return;
    // The whole top-level ancestor moves, taking siblings and parents of `object` along.
    GameObject* top = object;
    while (top->_parent && !top->_parent->_sceneRoot) top = top->_parent;
    GameObject& keep = engine->scenes().persistentRoot();
    if (top->_parent == &keep || !top->_parent) return;
    std::unique_ptr<GameObject> owned = top->_parent->ReleaseChild(top);
    keep.AdoptChild(std::move(owned));
}

// Changes the flag and the cached states only. Callbacks are left to PropagateActive.
void GameObject::SetActiveFlag(bool active) {
    _activeSelf = active;
    Stamp();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // Below an object whose state stands, every state stands too.
    if (now == _activeInHierarchy) return;
    // Written before the children are visited, because each of them reads its parent's cached
    // value.
    _activeInHierarchy = now;
    for (const auto& child : _children) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Must be read before the flag changes. Below an inactive parent both readings are false, so
    // only the flag changes and no component is told.
    const bool was = activeInHierarchy();
    SetActiveFlag(active);
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Notify this subtree; inactive children stay inactive and are skipped.
    struct Walker {
        static void Visit(GameObject& o, bool on) {
            if (!o._activeSelf) return;
            // Walks by index because a callback may add components, and growing the vector would
            // invalidate iterators.
            for (size_t i = 0; i < o._components.size(); ++i) {
                Component* c = o._components[i].get();
                if (!c->_enabled || c->_destroying) continue;
                // _enabledNotified remembers which call came last, so OnEnable and OnDisable
                // alternate. It is set before the call so that a callback re-entering this code
                // does not trigger the same call again.
                if (on && !c->_enabledNotified) {
                    c->_enabledNotified = true;
                    c->OnEnable();
                } else if (!on && c->_enabledNotified) {
                    c->_enabledNotified = false;
                    c->OnDisable();
                }
            }
            for (size_t i = 0; i < o._children.size(); ++i) Visit(*o._children[i], on);
        }
    };
    // The walk starts at this object even though its own flag may be the one that changed.
    const bool self = _activeSelf;
    SetActiveFlag(true);
    if (now || wasActive) Walker::Visit(*this, now);
    SetActiveFlag(self);
}

void GameObject::Attach(std::unique_ptr<Component> component, FrameWork work) {
    Component* raw = component.get();
    // The owner and the update flags are filled in before Register and Awake, and the component is
    // already in the list, so Awake can use its object and find itself there.
    raw->_object = this;
    raw->_updates = work.update;
    raw->_lateUpdates = work.lateUpdate;
    _components.push_back(std::move(component));
    Stamp();
    if (Engine* engine = Engine::Instance()) engine->Register(raw);
    raw->Awake();
    // Awake runs even on an inactive object, and may itself disable or destroy the component, so
    // the state is checked only afterwards.
    if (!raw->_destroying && raw->isActiveAndEnabled()) {
        raw->_enabledNotified = true;
        raw->OnEnable();
    }
}

bool GameObject::IsComponentDestroying(const Component* c) { return c->IsComponentDestroying(); }

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    // The parent is set first because the refresh reads it.
    child->_parent = this;
    child->RefreshActiveInHierarchy();
    child->Stamp();
    if (index < 0 || index >= static_cast<int>(_children.size()))
        _children.push_back(std::move(child));
    else
        _children.insert(_children.begin() + index, std::move(child));
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it)
        if (it->get() == child) {
            // Moved out before the erase, which would otherwise destroy the child.
            std::unique_ptr<GameObject> owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            // Without a parent, only the object's own flag decides, so an object taken from an
            // inactive parent may count as active until it is adopted again.
            owned->RefreshActiveInHierarchy();
            owned->Stamp();
            return owned;
        }
    return nullptr;
}

// ---------------------------------------------------------------- Component

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    _object->Stamp();
    // A dying component still takes the new flag but gets no callback.
    if (_destroying) return;
    const bool active = _object->activeInHierarchy();
    // On an inactive object only the flag changes; OnEnable follows from PropagateActive once the
    // object becomes active.
    if (enabled && active && !_enabledNotified) {
        _enabledNotified = true;
        OnEnable();
    } else if (!enabled && _enabledNotified) {
        _enabledNotified = false;
        OnDisable();
    }
}

CoroutineId Component::StartCoroutine(Coroutine&& sequence) {
    // The runner gets the component's life rather than a pointer, so it can tell when the owner
    // has died. A running Engine is needed, as for the timers below.
    return Engine::Get().coroutines().Start(Life(), std::move(sequence));
}
bool Component::StopCoroutine(CoroutineId id) { return Engine::Get().coroutines().Stop(id); }
void Component::StopAllCoroutines() { Engine::Get().coroutines().StopAll(Life()); }

void Component::Invoke(std::string key, float delay, std::function<void()> fn) {
    // Timers are filed under life and key together, so cancelling a key names this component's
    // timers and not those of another using the same key.
    Engine::Get().scheduler().Once(Life(), std::move(key), delay, std::move(fn));
}
void Component::InvokeRepeating(std::string key, float delay, float interval, std::function<void()> fn) {
    Engine::Get().scheduler().Repeat(Life(), std::move(key), delay, interval, std::move(fn));
}
void Component::CancelInvoke(std::string_view key) { Engine::Get().scheduler().Cancel(Life(), key); }
void Component::CancelInvoke() { Engine::Get().scheduler().CancelAll(Life()); }
bool Component::IsInvoking(std::string_view key) const { return Engine::Get().scheduler().IsScheduled(Life(), key); }

}  // namespace platform
