#pragma once
// Scene objects and components: the engine's object model.
//
// Contents
//   Transform   - position, scale and rotation of an object, local and world
//   GameObject  - a named node of a scene tree: active flag, children, components
//   Component   - behaviour attached to an object: creation, start, per-frame and destruction calls
//
// A parent owns its children and an object owns its components. Destruction is
// deferred to the end of the frame; from then on every Ref<> to the destroyed
// object or component reads as absent. Nothing is removed from a list while the
// engine walks it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class GameObject;
class Component;
class Engine;
class ObjectPool;
class Coroutine;
struct CoroutineId;

// Position, scale and rotation (Euler degrees; 2D drawing uses z) relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles;

    [[nodiscard]] GameObject& gameObject() const { return _owner; }
    [[nodiscard]] Transform* parent() const;

    // World-space values, composed through the parents (scale, then z rotation, then translation).
    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] float worldRotationZ() const;
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    // A descendant by relative path ("Panel/Ok"); nullptr when absent. Inactive children count too.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    // Moves this object under `newParent` (nullptr: the scene's top level).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    [[nodiscard]] bool IsChildOf(const Transform* other) const;

private:
    GameObject& _owner;
};

class GameObject final : public Living {
public:
    // Use GameObject::Create; objects are owned by their parent or their scene.
    explicit GameObject(std::string name);
    ~GameObject() override;

    // A new active object under `parent`, or at the top level of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First object with that name among all loaded objects, or the object at that path ("Canvas/Top/Coin").
    // Only active objects are found (inactive ones can be reached through Transform::Find).
    static GameObject* Find(std::string_view nameOrPath);
    // Destroys at the end of this frame, or after `delay` seconds of engine time.
    static void Destroy(GameObject* object, float delay = 0);
    static void Destroy(Component* component);
    // Keeps an object (with its children) alive across scene changes.
    static void DontDestroyOnLoad(GameObject* object);

    std::string name;
    std::string tag;
    int layer = 0;

    [[nodiscard]] Transform& transform() { return _transform; }
    [[nodiscard]] const Transform& transform() const { return _transform; }

    [[nodiscard]] bool activeSelf() const { return _activeSelf; }
    // Whether this object and every parent are active (kept up to date as flags and parents change).
    [[nodiscard]] bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Marked for destruction at the end of the frame (still reachable until then).
    [[nodiscard]] bool IsDestroying() const { return _destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from platform::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), FrameWork{DefinesUpdate<T>(), DefinesLateUpdate<T>()});
        return raw;
    }
    // The first component of type T (or a subclass); nullptr when none. Components being destroyed are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    [[nodiscard]] GameObject* parentObject() const { return _parent; }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // When this object last got another parent, gained or lost a component, had a component switched on
    // or off, changed its active flag or was marked for destruction (itself, or one of its components): a
    // tick of one clock that all objects share. A lookup remembered at tick T over some objects (a
    // component found through the parents) holds while none of them has a later stamp; while the clock
    // itself stands, no object anywhere changed in any of these ways.
    [[nodiscard]] std::uint64_t changeStamp() const { return _changeStamp; }
    [[nodiscard]] static std::uint64_t changeClock() { return _changeClock; }

private:
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class SceneManager;
    friend class Scene;
    friend class ObjectPool;

    // Which per-frame calls a component's class defines: the engine ticks only those.
    struct FrameWork {
        bool update = true;
        bool lateUpdate = true;
    };
    // Whether T (or a base between it and Component) defines the hook; a hook that cannot be seen from
    // here (a private override) counts as defined.
    using FrameHook = void (Component::*)(float);
    template <class T>
    static constexpr bool DefinesUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), FrameHook>;
        else
            return true;
    }
    template <class T>
    static constexpr bool DefinesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), FrameHook>;
        else
            return true;
    }

    void Attach(std::unique_ptr<Component> component, FrameWork work);
    static bool IsComponentDestroying(const Component* c);
    void PropagateActive(bool wasActive);
    // Sets the active flag and brings the cached hierarchy state of this subtree up to date.
    void SetActiveFlag(bool active);
    void RefreshActiveInHierarchy();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);

    Transform _transform{*this};
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // _activeSelf of this object and of every parent
    bool _destroying = false;
    bool _sceneRoot = false;  // the hidden holder of a scene's top-level objects
    Ref<ObjectPool> _pool;         // the pool this object goes back to when it is destroyed
    std::size_t _poolShelf = 0;    // its template's place in that pool
    std::uint64_t _changeStamp = 0;
    static inline std::uint64_t _changeClock = 0;
    void Stamp() { _changeStamp = ++_changeClock; }
};

// Behaviour attached to a GameObject. Override the hooks you need.
//   Awake      - at creation, inside AddComponent
//   OnEnable   - after Awake when active, and whenever it becomes active and enabled again
//   Start      - once, at the beginning of the first frame in which it is active and enabled
//   Update     - every frame while active and enabled, with the frame's seconds
//   LateUpdate - every frame after every Update, timed sequences and tweens
//   OnDisable  - when it stops being active and enabled
//   OnDestroy  - once, at the end-of-frame sweep that frees it (or hands it back to its ObjectPool)
//   OnReuse    - when its object is taken again from an ObjectPool, before Awake: put back what the
//                object's last use changed, so that it is as its template built it
class Component : public Living {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *_object; }
    [[nodiscard]] Transform& transform() const { return _object->transform(); }

    [[nodiscard]] bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const { return _enabled && _object->activeInHierarchy(); }
    [[nodiscard]] bool IsStarted() const { return _started; }
    [[nodiscard]] bool IsDestroying() const { return _destroying || _object->IsDestroying(); }
    // Marked for destruction itself (not only through its object); such components are skipped by lookups.
    [[nodiscard]] bool IsComponentDestroying() const { return _destroying; }

    // Shorthands for the owning object's components.
    template <class T>
    T* GetComponent() const { return _object->GetComponent<T>(); }

    // Timed sequences owned by this component; they end when it is destroyed.
    CoroutineId StartCoroutine(Coroutine&& sequence);
    bool StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    // Named delayed and repeating calls on the engine clock; re-using a key updates the call.
    void Invoke(std::string key, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string key, float delay, float interval, std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view key) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnReuse() {}

    // The class name used in logs and by singleton objects ("GameMgr").
    [[nodiscard]] virtual std::string ClassName() const { return "Component"; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectPool;

    GameObject* _object = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _destroying = false;
    bool _enabledNotified = false;  // OnEnable has been called more recently than OnDisable
    bool _destroyNotified = false;  // OnDestroy has run
    bool _updates = true;           // its class defines Update
    bool _lateUpdates = true;       // its class defines LateUpdate
};

}  // namespace platform
