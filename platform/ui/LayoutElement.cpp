/*
 * Answers how large an element wants to be and applies the layouts of a subtree. A size question
 * goes to the usable size parts that ViewCache lists for one object, and their answers are merged
 * into one number. Applying runs from parent to child: an object's controllers finish before the
 * walk goes down, so a nested controller already works with the size its parent gave it. The two
 * meet in the layout groups, which ask for their children's sizes while being laid out themselves.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/ui/UiRect.h"
#include "platform/view/ViewCache.h"

namespace platform {
namespace {

enum class Property { Min, Preferred, Flexible };

// A higher priority replaces the result even with a smaller value; at equal priority the larger
// value wins. Sizes 80 and 120 at priority 0 give 120, but a size of 50 at priority 1 beats both.
// The fallback remains when no part has an opinion.
float Query(UiRect& rect, int axis, Property which, float fallback) {
    float result = fallback;
    int bestPriority = -2147483647;
    bool found = false;
    for (const auto& part : ViewCache::Of(rect.gameObject()).sizes) {
        if (!part.usable()) continue;
        ILayoutElement* e = part.part;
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
    const auto& controllers = ViewCache::Of(object).controllers;
    // Those that size their own object first, then those that arrange children.
    for (int pass = 0; pass < 2 && !controllers.empty(); ++pass)
        for (size_t i = 0; i < controllers.size(); ++i) {
            const auto& part = controllers[i];
            if (part.usable() && part.part->controlsSelf() == (pass == 0)) part.part->SetLayout(axis);
        }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Lay(*children[i], axis);
}

}  // namespace

float LayoutUtility::GetMinSize(UiRect& rect, int axis) { return Query(rect, axis, Property::Min, 0); }

float LayoutUtility::GetPreferredSize(UiRect& rect, int axis) {
    return std::max(GetMinSize(rect, axis), Query(rect, axis, Property::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(UiRect& rect, int axis) { return Query(rect, axis, Property::Flexible, 0); }

UiRect* LayoutUtility::LaidOutRect(const GameObject& object) {
    if (!object.activeSelf() || object.IsDestroying()) return nullptr;
    const ViewParts& parts = ViewCache::Of(object);
    if (!parts.rect || parts.rect->IsDestroying()) return nullptr;
    for (const LayoutElement* e : parts.layoutElements)
        if (e->enabled() && !e->IsDestroying() && e->ignoreLayout) return nullptr;
    return parts.rect;
}

void LayoutRebuilder::Rebuild(Transform& root) {
    GameObject& object = root.gameObject();
    if (!object.activeInHierarchy()) return;
    Lay(object, 0);
    Lay(object, 1);
}

}  // namespace platform
