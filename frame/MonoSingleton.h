#pragma once
// A manager created on first use that lives for the rest of the run.
//
// GetMe() makes a new scene object named after the class, adds the component
// (its creation code runs inside Awake, so it must not reach its own GetMe()),
// stores it and calls OnWake(), which by default keeps the object across scene
// changes. Once the instance is destroyed (at exit) GetMe() answers none for
// good and never makes a second one.
#include "platform/Engine.h"
#include "platform/Object.h"

namespace game {

template <class T>
class MonoSingleton : public platform::Component {
public:
    static inline bool isDelete = false;
    static inline platform::Ref<T> instance;

    static T* GetMe() {
        if (isDelete) return nullptr;
        if (!instance) {
            if (!platform::Engine::Instance()) return nullptr;
            auto* object = platform::GameObject::Create(T::TypeName());
            T* component = object->template AddComponent<T>();
            instance = platform::Ref<T>(component);
            component->OnWake();
        }
        return instance.Get();
    }
    // The live instance without creating one (for code that runs during shutdown).
    static T* Existing() { return isDelete ? nullptr : instance.Get(); }
    // Forgets a destroyed instance so a new engine (tests) may create another.
    static void ResetForNewEngine() {
        isDelete = false;
        instance.Reset();
    }

    virtual void OnWake() { platform::GameObject::DontDestroyOnLoad(&this->gameObject()); }
    void OnDestroy() override {
        if (instance.Raw() == this) isDelete = true;
    }
};

}  // namespace game
