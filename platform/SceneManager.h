#pragma once
// Scenes by name and templates by asset path.
//
// A scene is built by a registered builder function that creates its objects.
// Loading replaces the current scene at the end of the frame; objects kept with
// DontDestroyOnLoad survive. An asynchronous load holds back activation until
// the caller allows it (the loading curtain closes first).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Object.h"

namespace platform {

class Scene {
public:
    explicit Scene(std::string name);
    [[nodiscard]] const std::string& name() const { return _name; }
    // The hidden holder of the scene's top-level objects.
    [[nodiscard]] GameObject& root() { return *_root; }

private:
    friend class SceneManager;
    std::string _name;
    std::unique_ptr<GameObject> _root;
};

// Progress of a scene load whose activation may be held back.
struct SceneLoad {
    std::string name;
    bool allowSceneActivation = true;
    float progress = 0;  // reaches 0.9 when ready, 1 once activated
    bool isDone = false;
    int framesLoading = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    static void RegisterScene(const std::string& name, Builder builder);
    [[nodiscard]] static bool HasScene(const std::string& name);

    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Starts loading; the scene activates at the end of the first frame after allowSceneActivation is true.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    [[nodiscard]] Scene& active() { return *_active; }
    [[nodiscard]] GameObject& persistentRoot() { return *_persistent; }

    // Run by the engine at the end of each frame; true when a scene was activated.
    bool Advance();
    // Destroys every object of every scene (engine shutdown).
    void UnloadAll();

private:
    void Activate(const std::string& name);
    static std::map<std::string, Builder>& Builders();

    std::unique_ptr<Scene> _active;
    std::unique_ptr<GameObject> _persistent;
    std::shared_ptr<SceneLoad> _pending;
};

// Object templates ("Prefabs/Game/Role") built by registered factories.
class Prefabs {
public:
    // A factory builds the template's object tree under `parent` (may be null: top level) and returns its root.
    using Factory = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& path, Factory factory);
    [[nodiscard]] static bool Has(const std::string& path);
    // A new instance, or nullptr with an error in the log when no factory has that path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // Same, placed at a world position.
    static GameObject* Instantiate(const std::string& path, Vec3 position, Transform* parent);
};

}  // namespace platform
