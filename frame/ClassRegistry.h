#pragma once
// The program's own classes by full name ("Game.Skill.收税", "Game.Bullet.Arrow").
//
// Tables name behaviour by class name; each such class registers a maker that
// adds it as a component to an object. WK_REGISTER_CLASS does it at start-up
// from the class's own .cpp file.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace game {

struct ClassInfo {
    std::string fullName;
    // Adds a new instance of the class to `object` and returns it.
    std::function<platform::Component*(platform::GameObject& object)> addTo;
};

class ClassRegistry {
public:
    static void Register(const std::string& fullName, std::function<platform::Component*(platform::GameObject&)> addTo);
    // The class with that full name, or nullptr.
    [[nodiscard]] static const ClassInfo* Find(const std::string& fullName);
    // Every full name that starts with `prefix`, sorted.
    [[nodiscard]] static std::vector<std::string> Names(const std::string& prefix = "");

private:
    static std::map<std::string, ClassInfo>& Classes();
};

namespace detail {
struct ClassRegistrar {
    ClassRegistrar(const char* fullName, std::function<platform::Component*(platform::GameObject&)> addTo) {
        ClassRegistry::Register(fullName, std::move(addTo));
    }
};
}  // namespace detail

}  // namespace game

#define WK_REGISTRY_CAT2(a, b) a##b
#define WK_REGISTRY_CAT(a, b) WK_REGISTRY_CAT2(a, b)
// Registers class `Type` under `fullName`; use once in the class's .cpp file.
#define WK_REGISTER_CLASS(fullName, Type)                                                         \
    static const ::game::detail::ClassRegistrar WK_REGISTRY_CAT(wkRegistrar_, __COUNTER__)(       \
        fullName, [](::platform::GameObject& object) -> ::platform::Component* {                  \
            return object.AddComponent<Type>();                                                   \
        })
