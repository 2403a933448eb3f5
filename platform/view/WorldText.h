#pragma once
// A text placed in the world (the coin and time labels over a role).
//
// `size` is the font size in world units (scaled by the object's scale). With
// a box (`boxSize`, world units) the text is aligned and wrapped inside the
// box centred on the object; without one it is aligned about the object's
// position (centred by default). Colour mark-up is read as in interface texts.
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

    void Emit(WorldDrawContext& context) override;
    void AnimateSprite(const std::string&) override {}
    void AnimateColor(Color tint) override { color = tint; }
    void AnimateAlpha(float alpha) override { color.a = FadeColor(Color::White(), alpha).a; }
    [[nodiscard]] std::string ClassName() const override { return "WorldText"; }

private:
    TextLayout _layout;
};

}  // namespace platform
