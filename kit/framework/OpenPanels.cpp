#include "kit/framework/OpenPanels.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace game {

using platform::Component;
using platform::GameObject;
using platform::Ref;

std::vector<Ref<Component>>& OpenPanels::List() {
    static std::vector<Ref<Component>> list;
    return list;
}

void OpenPanels::Join(Component& panel) {
    auto& list = List();
    const Ref<Component> self(&panel);
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void OpenPanels::Leave(Component& panel) { std::erase(List(), Ref<Component>(&panel)); }

std::vector<Component*> OpenPanels::Listed() {
    auto& list = List();
    // Panels freed without a goodbye (a whole engine going away) read as absent: drop them.
    std::erase_if(list, [](const Ref<Component>& ref) { return !ref; });
    std::vector<Component*> out;
    out.reserve(list.size());
    for (const Ref<Component>& ref : list)
        if (Component* panel = ref.Get(); !panel->IsDestroying()) out.push_back(panel);
    return out;
}

namespace {

// Where a depth-first walk meets a component: the scene (0 active, 1 kept objects, 2 neither), then for each
// object from the top the child's index plus one, then 0 and the component's index on its object. A 0 sorts
// an object's own components before its children's.
std::vector<int> SceneOrderKey(const Component& component) {
    std::vector<int> key;
    const GameObject& object = component.gameObject();
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &component) key.push_back(static_cast<int>(i));
    key.push_back(0);
    const GameObject* top = &object;
    for (; top->parentObject(); top = top->parentObject()) key.push_back(top->transform().GetSiblingIndex() + 1);
    int scene = 2;
    if (platform::Engine* engine = platform::Engine::Instance()) {
        if (top == &engine->scenes().active().root()) scene = 0;
        else if (top == &engine->scenes().persistentRoot()) scene = 1;
    }
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void OpenPanels::SortInSceneOrder(std::vector<Component*>& panels) {
    std::vector<std::pair<std::vector<int>, Component*>> keyed;
    keyed.reserve(panels.size());
    for (Component* panel : panels) keyed.emplace_back(SceneOrderKey(*panel), panel);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < panels.size(); ++i) panels[i] = keyed[i].second;
}

}  // namespace game
