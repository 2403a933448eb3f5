/*
 * Measures and draws a label by laying out its shown string at screen scale. Drawing uses the
 * element's quad, while measuring divides the result by the same scale to return canvas units.
 */
#include "platform/ui/Text.h"

#include "platform/view/Translation.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Screen.h"

namespace platform {

float Text::Scale() const {
    const float s = std::fabs(transform().lossyScale().y);
    // A scale near zero counts as 1, so the divisions in the preferred sizes stay finite.
    return s > 1e-4f ? s : 1.0f;
}

TextStyle Text::Style(float scale) const {
    TextStyle style;
    // Size 24 at scale 1.5 becomes 36, and it never falls below 1.
    style.fontSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    // Opaque on purpose: Emit puts the colour's alpha into the tint, and keeping it here too would
    // apply it twice.
    style.color = {color.r, color.g, color.b, 255};
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.wrap = wrap;
    style.outline = outline;
    style.rich = richText;
    return style;
}

float Text::preferredWidth() {
    const float s = Scale();
    TextStyle style = Style(s);
    style.wrap = false;
    return _sizeLayout.Measure(Screen::Measurer(), Translation::Shown(text), style, 0).x / s;
}

float Text::preferredHeight() {
    const float s = Scale();
    const float width = rectTransform().size().x * s;
    return _sizeLayout.Measure(Screen::Measurer(), Translation::Shown(text), Style(s), width).y / s;
}

void Text::Emit(UiDrawContext& context, const UiState& state) {
    if (text.empty()) return;
    const ScreenQuad quad = rectTransform().Quad(context.screen.h);
    if (!Visible(quad, context, state)) return;
    const Color st = stateTint();
    const float alpha = float(st.a) / 255.0f * float(color.a) / 255.0f * std::clamp(state.alpha, 0.0f, 1.0f);
    const Color tint = FadeColor({st.r, st.g, st.b, 255}, alpha);
    if (tint.a == 0) return;
    _drawLayout.Emit(context.backend, context.list, Translation::Shown(text), Style(Scale()), quad.rect(), tint);
}

}  // namespace platform
