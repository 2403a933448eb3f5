#pragma once
// Retired objects of templates, kept to be used again instead of being freed and built anew.
//
// Objects taken from a pool are destroyed as usual (GameObject::Destroy, with or without a delay): their
// components get OnDisable and OnDestroy, their calls, tweens and timed sequences end, and at the sweep
// every handle to them reads as absent. Only then, instead of freeing the object, the sweep hands it back
// here. Taken again, it is a new object to the world: new lives (old handles stay absent), its components
// get OnReuse (where each kind puts back what its last use changed), then Awake and OnEnable as when
// they were built, and Start in the next frame; it joins its parent as its last child.
//
// A pool lives on an object of a scene and is emptied with it; while a scene has no pool, Take builds
// every object from its template.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class ObjectPool final : public Component {
public:
    // Retired objects kept per template at most; more are freed.
    static constexpr std::size_t MaxPerTemplate = 512;

    [[nodiscard]] std::string ClassName() const override { return "ObjectPool"; }

    // An object of template `path` under `parent` (nullptr: the scene's top level): a retired one when this
    // pool has one, else a new one from the template. Null (logged) when there is no such template.
    GameObject* Instantiate(const std::string& path, Transform* parent);
    // The same from the pool of the scene, or straight from the template when the scene has no pool.
    static GameObject* Take(const std::string& path, Transform* parent);
    // The same, at a world position.
    static GameObject* Take(const std::string& path, Vec3 position, Transform* parent);
    // The pool of the scene: the last one made that still lives; null when there is none.
    [[nodiscard]] static ObjectPool* Current();

    // Retired objects waiting for a template (0 for a template this pool never built).
    [[nodiscard]] std::size_t RetiredCount(std::string_view path) const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Engine;

    struct Shelf {
        std::string path;
        std::size_t parts = 0;  // objects and components of one built object
        std::vector<std::unique_ptr<GameObject>> retired;
    };

    // The shelf of a template, made when first asked for.
    std::size_t ShelfOf(const std::string& path);
    // Called by the sweep with an object of this pool that was destroyed: keeps it when it still has its
    // template's shape and the shelf has room (otherwise it is freed with `object`).
    void Retire(std::unique_ptr<GameObject> object);
    // Makes a retired object new under `parent`.
    GameObject* Revive(std::unique_ptr<GameObject> object, Transform* parent);

    std::vector<Shelf> _shelves;
};

}  // namespace platform
