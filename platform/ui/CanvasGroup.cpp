/*
 * Folds the values of canvas groups into one UiState, from the top of the tree down to an object.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/view/ViewCache.h"

namespace platform {

void CanvasGroup::Apply(UiState& state) const {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // Replaces what came from above but leaves the clip alone. Otherwise alphas multiply: 0.5
    // below 0.5 gives 0.25.
    if (ignoreParentGroups) {
        state.alpha = a;
        state.interactable = interactable;
        state.blocksRaycasts = blocksRaycasts;
        return;
    }
    state.alpha *= a;
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
}

namespace {
// Applies the groups of `object`'s parents, top first, and then its own.
void ApplyFromTop(const GameObject& object, UiState& state) {
    // Parents must come first, or a group that ignores its parents would be overruled by them.
    if (const GameObject* parent = object.parentObject()) ApplyFromTop(*parent, state);
    for (const CanvasGroup* g : ViewCache::Of(object).groups)
        if (g->enabled() && !g->IsDestroying()) g->Apply(state);
}
}  // namespace

UiState CanvasGroup::StateAt(const GameObject& object) {
    UiState state;
    ApplyFromTop(object, state);
    return state;
}

}  // namespace platform
