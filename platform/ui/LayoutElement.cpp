#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/ui/UiRect.h"

namespace platform {
namespace {

enum class Property { Min, Preferred, Flexible };

float Query(UiRect& rect, int axis, Property which, float fallback) {
    float result = fallback;
    int bestPriority = -2147483647;
    bool found = false;
    for (const auto& c : rect.gameObject().components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || c->IsDestroying() || !c->enabled()) continue;
        const float v = which == Property::Min         ? e->MinSize(axis)
                        : which == Property::Preferred ? e->PreferredSize(axis)
                                                       : e->FlexibleSize(axis);
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (!found || p > bestPriority) {
            result = v;
            bestPriority = p;
            found = true;
        } else if (p == bestPriority && v > result) {
            result = v;
        }
    }
    return result;
}

void Lay(GameObject& object, int axis) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    std::vector<ILayoutController*> selfControllers, groups;
    for (const auto& c : object.components()) {
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (!controller || c->IsDestroying() || !c->enabled()) continue;
        (controller->controlsSelf() ? selfControllers : groups).push_back(controller);
    }
    for (ILayoutController* c : selfControllers) c->SetLayout(axis);
    for (ILayoutController* c : groups) c->SetLayout(axis);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Lay(*children[i], axis);
}

}  // namespace

float LayoutUtility::GetMinSize(UiRect& rect, int axis) { return Query(rect, axis, Property::Min, 0); }

float LayoutUtility::GetPreferredSize(UiRect& rect, int axis) {
    return std::max(GetMinSize(rect, axis), Query(rect, axis, Property::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(UiRect& rect, int axis) { return Query(rect, axis, Property::Flexible, 0); }

bool LayoutUtility::TakesPartInLayout(const GameObject& object) {
    if (!object.activeSelf() || object.IsDestroying() || !object.GetComponent<UiRect>()) return false;
    for (const auto* e : object.GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return false;
    return true;
}

void LayoutRebuilder::Rebuild(Transform& root) {
    GameObject& object = root.gameObject();
    if (!object.activeInHierarchy()) return;
    Lay(object, 0);
    Lay(object, 1);
}

}  // namespace platform
