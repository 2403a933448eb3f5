#pragma once
// What the view layer finds among an object's components, looked up once.
//
// Drawing, layout and hit-testing visit every interface element and world
// drawable each frame; asking each component "are you a graphic? a layout
// group?" on every visit costs more than all the rest. The cache keeps, per
// object, the components of each kind the view layer cares about, and builds
// it again whenever the object's change stamp moved on (its component list changed, among others).
// Whether a component is enabled is asked at use, not cached.
#include <vector>

namespace platform {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class ScrollView;
class UiRect;
class WorldRenderer;

struct ViewParts {
    template <class T>
    struct Part {
        T* part;
        const Component* component;  // the same object, as a component
        [[nodiscard]] bool usable() const;
    };
    UiRect* rect = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<Canvas*> canvases;
    std::vector<WorldRenderer*> renderers;
    std::vector<LayoutElement*> layoutElements;
    std::vector<Part<ILayoutElement>> sizes;
    std::vector<Part<ILayoutController>> controllers;
    ScrollView* scroll = nullptr;
};

class ViewCache {
public:
    // The parts of an object (valid until its components change or the next lookup of another object
    // that has never been looked up may prune the cache of destroyed objects; never across frames).
    [[nodiscard]] static const ViewParts& Of(const GameObject& object);
};

}  // namespace platform
