#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/view/ViewCache.h"

namespace platform {

void CanvasGroup::Apply(UiState& state) const {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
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

UiState CanvasGroup::StateAt(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parentObject()) chain.push_back(o);
    UiState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const CanvasGroup* g : ViewCache::Of(**it).groups)
            if (g->enabled() && !g->IsDestroying()) g->Apply(state);
    return state;
}

}  // namespace platform
