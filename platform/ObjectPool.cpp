/*
 * Shelves destroyed objects by template path and brings them back instead of building new ones.
 * Take goes to the current pool's Instantiate, which revives the most recently shelved object or
 * builds one and records its pool and shelf index. Retire later uses that index, clears the
 * destruction marks and shelves the object inactive. Shelves are only appended until OnDestroy
 * clears them all, so a recorded index holds until then.
 */
#include "platform/ObjectPool.h"

#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace platform {
namespace object_pool_detail {

// The scene's pool.
Ref<ObjectPool> g_current;

// Objects and components of a tree: a retired object that lost or gained parts is not reused.
std::size_t CountParts(const GameObject& object) {
    // An object with two components and one child that has one component counts 1 + 2 + (1 + 1) =
    // 5.
    std::size_t n = 1 + object.components().size();
    for (const auto& child : object.children()) n += CountParts(*child);
    return n;
}

}  // namespace object_pool_detail

using object_pool_detail::g_current;

void ObjectPool::Awake() { g_current = this; }

void ObjectPool::OnDestroy() {
    if (g_current.Get() == this) g_current.Reset();
    _shelves.clear();
}

ObjectPool* ObjectPool::Current() {
    ObjectPool* pool = g_current.Get();
    // A pool marked for destruction already counts as absent, so Take builds from the template
    // even before OnDestroy has run.
    return pool && !pool->IsDestroying() ? pool : nullptr;
}

GameObject* ObjectPool::Take(const std::string& path, Transform* parent) {
    if (ObjectPool* pool = Current()) return pool->Instantiate(path, parent);
    return Prefabs::Instantiate(path, parent);
}

GameObject* ObjectPool::Take(const std::string& path, Vec3 position, Transform* parent) {
    GameObject* object = Take(path, parent);
    // A revived object has already had Awake and OnEnable by now, so those hooks run before this
    // position is set.
    if (object) object->transform().SetPosition(position);
    return object;
}

std::size_t ObjectPool::RetiredCount(std::string_view path) const {
    for (const Shelf& shelf : _shelves)
        if (shelf.path == path) return shelf.retired.size();
    return 0;
}

std::size_t ObjectPool::ShelfOf(const std::string& path) {
    for (std::size_t i = 0; i < _shelves.size(); ++i)
        if (_shelves[i].path == path) return i;
    _shelves.push_back(Shelf{path, 0, {}});
    return _shelves.size() - 1;
}

GameObject* ObjectPool::Instantiate(const std::string& path, Transform* parent) {
    const std::size_t index = ShelfOf(path);
    Shelf& shelf = _shelves[index];
    if (!shelf.retired.empty()) {
        // Popped before reviving, since OnReuse or Awake may take from this pool again and move
        // the shelves.
        std::unique_ptr<GameObject> object = std::move(shelf.retired.back());
        shelf.retired.pop_back();
        return Revive(std::move(object), parent);
    }
    GameObject* made = Prefabs::Instantiate(path, parent);
    if (made) {
        made->_pool = this;
        made->_poolShelf = index;
    }
    return made;
}

void ObjectPool::Retire(std::unique_ptr<GameObject> object) {
    if (!object || object->_poolShelf >= _shelves.size()) return;
    Shelf& shelf = _shelves[object->_poolShelf];
    // The first object back sets the shape (a kind may add its component to what the template built).
    const std::size_t parts = object_pool_detail::CountParts(*object);
    // Zero means no shape is recorded yet, as a count is at least 1. With 5 recorded, an object
    // coming back with 4 or 6 is freed on return.
    if (shelf.parts == 0) shelf.parts = parts;
    if (parts != shelf.parts || shelf.retired.size() >= MaxPerTemplate) return;
    struct Walker {
        static void Retire(GameObject& o) {
            o._destroying = false;
            o.Renew();
            for (const auto& owned : o._components) {
                Component& c = *owned;
                c._destroying = false;
                // With these flags cleared, the next use can get OnDestroy, Start and OnEnable
                // again.
                c._destroyNotified = false;
                c._started = false;
                c._enabledNotified = false;
                c.Renew();
            }
            for (const auto& child : o._children) Retire(*child);
        }
    };
    Walker::Retire(*object);
    // Shelved switched off, so nothing a kind puts back before its next use reaches OnEnable.
    object->SetActiveFlag(false);
    shelf.retired.push_back(std::move(object));
}

GameObject* ObjectPool::Revive(std::unique_ptr<GameObject> object, Transform* parent) {
    struct Walker {
        static void Reuse(GameObject& o) {
            for (std::size_t i = 0; i < o._components.size(); ++i) o._components[i]->OnReuse();
            for (std::size_t i = 0; i < o._children.size(); ++i) Reuse(*o._children[i]);
        }
        // As GameObject::AddComponent does for a component it adds: registered, Awake, OnEnable.
        static void Attach(Engine& engine, GameObject& o) {
            // Both counts are fixed before any hook runs: a component added by Awake gets its
            // creation calls from AddComponent and must not get them twice.
            const std::size_t components = o._components.size();
            const std::size_t children = o._children.size();
            for (std::size_t i = 0; i < components; ++i) {
                Component* c = o._components[i].get();
                engine.Register(c);
                c->Awake();
                // Awake may have destroyed or disabled the component, which then gets no OnEnable.
                if (!c->_destroying && c->isActiveAndEnabled()) {
                    c->_enabledNotified = true;
                    c->OnEnable();
                }
            }
            for (std::size_t i = 0; i < children && i < o._children.size(); ++i) Attach(engine, *o._children[i]);
        }
    };
    Engine& engine = Engine::Get();
    GameObject* raw = object.get();
    Walker::Reuse(*raw);
    GameObject* holder = parent ? &parent->gameObject() : &engine.scenes().active().root();
    holder->AdoptChild(std::move(object));
    // Activated after adoption, so the hierarchy state includes the new parent, and before Attach,
    // which reads that state to decide on OnEnable.
    raw->SetActiveFlag(true);
    Walker::Attach(engine, *raw);
    return raw;
}

}  // namespace platform
