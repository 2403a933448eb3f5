#pragma once
// Fades, locks or lets through the pointer a whole branch of the interface at once.
//
// The values combine down the tree: alpha multiplies, interactable and
// blocksRaycasts must hold at every group above, unless a group ignores the
// groups above it.
#include "platform/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    // Buttons, toggles and sliders below react to the pointer.
    bool interactable = true;
    // Graphics below take the pointer (false lets taps through to what lies beneath).
    bool blocksRaycasts = true;
    // This group's values are not combined with the groups above.
    bool ignoreParentGroups = false;

    // Combines this group into the state inherited from above.
    void Apply(UiState& state) const;
    // The state the groups on `object` and above it give (clipping not included).
    [[nodiscard]] static UiState StateAt(const GameObject& object);
    // Whether the groups on `object` and above it allow interaction.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object) { return StateAt(object).interactable; }

    [[nodiscard]] std::string ClassName() const override { return "CanvasGroup"; }
};

}  // namespace platform
