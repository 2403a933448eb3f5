#pragma once
// Fades, locks or lets through the pointer a whole branch of the interface at once.
//
// The values combine down the tree: alpha multiplies, interactable and
// blocksRaycasts must hold at every group above, unless a group ignores the
// groups above it.
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

class CanvasGroup final : public Component, public AnimatedVisual {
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

    // Animation clips fade the group (pictures and tints mean nothing to a group; a tint's alpha fades it).
    void AnimateSprite(const std::string&) override {}
    void AnimateColor(Color tint) override { alpha = float(tint.a) / 255.0f; }
    void AnimateAlpha(float value) override { alpha = value; }

    [[nodiscard]] std::string ClassName() const override { return "CanvasGroup"; }
};

}  // namespace platform
