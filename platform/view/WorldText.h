#pragma once
// A text placed in the world (the coin and time labels over a role).
//
// `size` is the font size in world units (scaled by the object's scale). With
// a box (`boxSize`, world units) the text is aligned and wrapped inside the
// box centred on the object; without one it is aligned about the object's
// position (centred by default). Colour mark-up is read as in interface texts,
// and the text is shown in the player's language (Translation::Shown) as they are.
#include <string>

#include "platform/Animator.h"
#include "platform/view/RichText.h"
#include "platform/view/WorldRenderer.h"

namespace platform {

class WorldText final : public WorldRenderer, public AnimatedVisual {
public:
    std::string text;
    float size = 0.3f;
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    Vec2 boxSize;
    bool wrap = false;
    Color outline = Color::Clear();
    bool richText = true;
    // With a box and no wrapping: a text wider than the box first shrinks, down to `minSize` (world units) but
    // never below `minPixels` on screen, and what still does not fit is cut, ending in an ellipsis ("Spear…"; a
    // name on a small card). For texts without mark-up.
    bool ellipsis = false;
    float minSize = 0;
    int minPixels = 0;

    void Emit(WorldDrawContext& context) override;
    void AnimateSprite(const std::string&) override {}
    void AnimateColor(Color tint) override { color = tint; }
    void AnimateAlpha(float alpha) override { color.a = FadeColor(Color::White(), alpha).a; }
    [[nodiscard]] std::string ClassName() const override { return "WorldText"; }

    // What the last drawing showed, as the player read it: the text in the shown language (cut to its box with
    // an ellipsis; with its mark-up), its font size and the rectangle its letters took (pixels, y down). A px of
    // 0: the last frame did not draw it.
    struct Drawn {
        std::string text;
        int px = 0;
        RectF ink;
    };
    [[nodiscard]] const Drawn& drawn() const { return _drawn; }

    static constexpr const char* Ellipsis = "…";

private:
    // The shown text fitted to `width` pixels: the font size it shrinks to (from `fontSize`, not below `least`)
    // and the text, cut with an ellipsis when even that size is too wide. Remembered for the next frame.
    struct Fit {
        std::string source, cut;
        int fontSize = 0, least = 0, size = 0;
        float width = -1;
    };
    const Fit& Fitted(Backend& backend, const std::string& shown, int fontSize, int least, float width);

    TextLayout _layout;
    Drawn _drawn;
    Fit _fit;
};

}  // namespace platform
