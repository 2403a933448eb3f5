#pragma once
// The base of everything the interface draws (pictures, texts).
//
// A graphic fills its element's rectangle (a UiRect, added at creation when the
// object has none). Its colour is multiplied by the look its selectable gives
// it (pressed, disabled) and by the alpha of the canvas groups above it. A
// graphic that is a raycast target takes the pointer: taps on it never reach
// what lies below, and go to the nearest handler up its object's parents.
#include "platform/Backend.h"
#include "platform/Object.h"
#include "platform/ui/UiRect.h"

namespace platform {

// What the groups and scroll views above an element decide for it.
struct UiState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;  // only the part inside `clip` (screen points) is shown and hit
    UiBounds clip;
};

struct UiDrawContext {
    Backend& backend;
    DrawList& list;
    SizeI screen;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether it takes the pointer.
    bool raycastTarget = true;

    // The element's rectangle.
    [[nodiscard]] UiRect& rectTransform();
    // The look given by a selectable (multiplied with `color`).
    void SetStateTint(Color tint) { _stateTint = tint; }
    [[nodiscard]] Color stateTint() const { return _stateTint; }
    // The colour drawn under the given state.
    [[nodiscard]] Color DrawColor(const UiState& state) const;

    // Appends the graphic's draw commands.
    virtual void Emit(UiDrawContext& context, const UiState& state) = 0;
    // Whether a screen point hits the graphic (its rectangle by default).
    [[nodiscard]] virtual bool Raycast(Vec2 point);

    void Awake() override;
    [[nodiscard]] std::string ClassName() const override { return "Graphic"; }

protected:
    // False when the quad lies wholly outside the screen or the clip.
    [[nodiscard]] static bool Visible(const ScreenQuad& quad, const UiDrawContext& context, const UiState& state);

private:
    Ref<UiRect> _rect;
    Color _stateTint = Color::White();
};

}  // namespace platform
