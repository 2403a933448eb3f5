#pragma once
// The panels open on screen, by type, for code that answers them as a player would (the auto-play runner).
//
// A panel class derives from Panel<its base component>: it joins the list in OnEnable and leaves it in
// OnDisable, so it is listed exactly while it is active and enabled (a subclass that overrides either calls
// Panel's). A panel marked for destruction stays listed until the end-of-frame sweep disables it; the
// lookups skip it from the mark on.
// The lookups answer what a depth-first search of the running scenes (the active scene, then the objects
// kept across scenes) answers, in the same order, without walking the scenes.
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

// What every listed panel derives from (through Panel<Base>).
class OpenPanel {
protected:
    OpenPanel() = default;
    ~OpenPanel() = default;
};

class OpenPanels {
public:
    // Lists `panel` (once) while it is active and enabled; from its OnEnable.
    static void Join(platform::Component& panel);
    // Takes `panel` off the list; from its OnDisable.
    static void Leave(platform::Component& panel);

    // Every listed panel of type T (or a subclass) not being destroyed, in scene order.
    template <class T>
    static std::vector<T*> FindAll() {
        static_assert(std::is_base_of_v<OpenPanel, T>,
                      "OpenPanels::FindAll<T>: only panels are listed; derive T from Panel<its base component>");
        std::vector<platform::Component*> found;
        for (platform::Component* panel : Listed())
            if (dynamic_cast<T*>(panel)) found.push_back(panel);
        if (found.size() > 1) SortInSceneOrder(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (platform::Component* panel : found) out.push_back(dynamic_cast<T*>(panel));
        return out;
    }
    // The first of FindAll<T>(), or null.
    template <class T>
    static T* Find() {
        const std::vector<T*> all = FindAll<T>();
        return all.empty() ? nullptr : all.front();
    }

private:
    // The listed panels that are alive and not being destroyed, in the order they joined.
    static std::vector<platform::Component*> Listed();
    // Sorts panels into the order a depth-first walk of the active scene, then of the kept objects, meets them.
    static void SortInSceneOrder(std::vector<platform::Component*>& panels);

    static std::vector<platform::Ref<platform::Component>>& List();
};

// A component of class `Base` (platform::Component or one of its subclasses) listed by OpenPanels while it
// is active and enabled.
template <class Base>
class Panel : public Base, public OpenPanel {
    static_assert(std::is_base_of_v<platform::Component, Base>, "Panel<Base>: Base must be a component class");

public:
    void OnEnable() override {
        Base::OnEnable();
        OpenPanels::Join(*this);
    }
    void OnDisable() override {
        OpenPanels::Leave(*this);
        Base::OnDisable();
    }
};

}  // namespace game
