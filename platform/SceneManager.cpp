/*
 * Replaces one scene with another at a single point of the frame, and builds object trees from
 * factories looked up by path. A load request only fills _pending; Advance steps it and, once it
 * is ready and permitted, Activate clears the old scene and runs the new builder. Builders and
 * factories sit in static tables shared by all managers.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

Scene::Scene(std::string name) : _name(std::move(name)), _root(std::make_unique<GameObject>("")) {
    _root->_sceneRoot = true;
}

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("")), _persistent(std::make_unique<GameObject>("")) {
    _persistent->_sceneRoot = true;
}

SceneManager::~SceneManager() = default;

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    // Takes the place of a request still waiting; only the latest is activated.
    _pending = std::make_shared<SceneLoad>();
    _pending->name = name;
    // Starting at 0.9 skips the counted frames, so the next Advance can activate at once.
    _pending->progress = 0.9f;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    _pending = std::make_shared<SceneLoad>();
    _pending->name = name;
    return _pending;
}

bool SceneManager::Advance() {
    if (!_pending) return false;
    // Loading takes a few frames before the scene is ready; activation then waits for permission.
    auto load = _pending;
    if (load->progress < 0.9f) {
        ++load->framesLoading;
        // The first call gives 0.3, the second 0.6; the third reaches 0.9 and may activate in that
        // same call.
        load->progress = std::min(0.9f, 0.3f * static_cast<float>(load->framesLoading));
        if (load->progress < 0.9f) return false;
    }
    if (!load->allowSceneActivation) return false;
    // Cleared first, so a load requested by the builder stays pending instead of being wiped.
    _pending.reset();
    Activate(load->name);
    load->progress = 1;
    load->isDone = true;
    return true;
}

void SceneManager::Activate(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("no scene: " + name);
        return;
    }
    Engine& engine = Engine::Get();
    // The old scene's objects are destroyed now; the sweep after this call frees them.
    for (auto& child : _active->_root->_children) engine.MarkDestroy(child.get());
    auto old = std::move(_active);
    // The new empty scene is in place before the sweep, so active() stays valid while objects are
    // freed.
    _active = std::make_unique<Scene>(name);
    // The old holder stays alive until its children are freed.
    engine.Sweep();
    old.reset();
    it->second(*_active);
}

// The two holders stay, so active() and persistentRoot() can still be called afterwards.
void SceneManager::UnloadAll() {
    Engine& engine = Engine::Get();
    for (auto& child : _active->_root->_children) engine.MarkDestroy(child.get());
    for (auto& child : _persistent->_children) engine.MarkDestroy(child.get());
    engine.Sweep();
}

// ---------------------------------------------------------------- Prefabs

namespace {
std::map<std::string, Prefabs::Factory>& Factories() {
    static std::map<std::string, Prefabs::Factory> factories;
    return factories;
}
}  // namespace

void Prefabs::Register(const std::string& path, Factory factory) { Factories()[path] = std::move(factory); }

bool Prefabs::Has(const std::string& path) { return Factories().count(path) != 0; }

GameObject* Prefabs::Instantiate(const std::string& path, Transform* parent) {
    auto it = Factories().find(path);
    if (it == Factories().end()) {
        Log::Error("no template: " + path);
        return nullptr;
    }
    return it->second(parent);
}

GameObject* Prefabs::Instantiate(const std::string& path, Vec3 position, Transform* parent) {
    GameObject* object = Instantiate(path, parent);
    // Set after the factory returns, so it overrides a position chosen there; null from an unknown
    // path is passed on.
    if (object) object->transform().SetPosition(position);
    return object;
}

}  // namespace platform
