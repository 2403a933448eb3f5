#pragma once
// A text label in an interface element.
//
// Sizes are canvas units (the font size grows with the canvas scale). The
// text may carry colour mark-up ("<color=red>-5</color>"); wrapping breaks
// lines at the element's width.
#include <string>

#include "platform/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/view/RichText.h"

namespace platform {

class Text final : public Graphic, public ILayoutElement, public AnimatedVisual {
public:
    std::string text;
    int fontSize = 24;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    // Breaks lines at the element's width.
    bool wrap = true;
    // Drawn around the glyphs when not fully transparent.
    Color outline = Color::Clear();
    // Reads colour and size mark-up.
    bool richText = true;

    // The size the text needs in canvas units: width unwrapped, height wrapped at the element's width.
    [[nodiscard]] float preferredWidth();
    [[nodiscard]] float preferredHeight();

    void Emit(UiDrawContext& context, const UiState& state) override;
    float PreferredSize(int axis) override { return axis == 0 ? preferredWidth() : preferredHeight(); }
    // Animation clips tint the text (a picture switch means nothing to a text).
    void AnimateSprite(const std::string&) override {}
    void AnimateColor(Color tint) override { color = tint; }
    void AnimateAlpha(float alpha) override { color.a = FadeColor(Color::White(), alpha).a; }
    [[nodiscard]] std::string ClassName() const override { return "Text"; }

private:
    [[nodiscard]] float Scale() const;
    [[nodiscard]] TextStyle Style(float scale) const;
    TextLayout _drawLayout;
    TextLayout _sizeLayout;
};

}  // namespace platform
