/*
 * Draws a text in the world. Emit turns the world size into a pixel size, finds the text's box on
 * screen, leaves out what lies off screen, hands the rest to the text layout and notes what was
 * drawn. In ellipsis mode Fitted first chooses a smaller size or a cut text, and keeps its last
 * answer so that an unchanged label isn't measured again every frame.
 */
#include "platform/view/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/view/Translation.h"

namespace platform {

const WorldText::Fit& WorldText::Fitted(Backend& backend, const std::string& shown, int fontSize, int least,
                                        float width) {
    if (_fit.source == shown && _fit.fontSize == fontSize && _fit.least == least && _fit.width == width) return _fit;
    _fit = {shown, shown, fontSize, least, fontSize, width};
    // Clamped only after the key is stored: callers pass the raw value, and that is what the
    // comparison above must meet.
    least = std::clamp(least, 1, fontSize);
    // From 20 down to a least of 14 this tries 20 to 15; the line after the loop tries 14.
    for (; _fit.size > least; --_fit.size)
        if (backend.MeasureText(shown, _fit.size).x <= width) return _fit;
    if (backend.MeasureText(shown, _fit.size).x <= width) return _fit;
    // Drop whole characters from the end (a UTF-8 lead byte starts each) until the rest and the ellipsis fit.
    size_t end = shown.size();
    while (end > 0) {
        do --end;
        while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80);
        size_t keep = end;
        while (keep > 0 && shown[keep - 1] == ' ') --keep;
        std::string cut = shown.substr(0, keep) + Ellipsis;
        // With nothing left to keep, the bare ellipsis is taken even if it is too wide.
        if (keep == 0 || backend.MeasureText(cut, _fit.size).x <= width) {
            _fit.cut = std::move(cut);
            break;
        }
    }
    return _fit;
}

void WorldText::Emit(WorldDrawContext& context) {
    // Cleared first, so that every early return reads as not drawn.
    _drawn.px = 0;
    if (text.empty() || color.a == 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float px = size * std::fabs(scale.y) * context.pixelsPerUnit;
    // Written as a negation so that a NaN size is refused too.
    if (!(px >= 1)) return;
    TextStyle style;
    style.fontSize = std::min(1024, int(std::lround(px)));
    // Opaque here because the object's alpha travels in the tint below.
    style.color = {color.r, color.g, color.b, 255};
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.wrap = wrap && boxSize.x > 0;
    style.outline = outline;
    style.rich = richText;
    const Vec2 at = context.ToPixel(t.position());
    const std::string* shown = &Translation::Shown(text);
    const float fx = hAlign == HAlign::Left ? 0.0f : hAlign == HAlign::Center ? 0.5f : 1.0f;
    const float fy = vAlign == VAlign::Top ? 0.0f : vAlign == VAlign::Middle ? 0.5f : 1.0f;
    RectF box;
    if (boxSize.x > 0 && boxSize.y > 0) {
        const float w = boxSize.x * std::fabs(scale.x) * context.pixelsPerUnit;
        const float h = boxSize.y * std::fabs(scale.y) * context.pixelsPerUnit;
        box = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
        if (ellipsis && !style.wrap) {
            const float shrunk = minSize * std::fabs(scale.y) * context.pixelsPerUnit;
            // The 0.01 absorbs rounding noise: 12.001 gives 12, not 13. Without a minSize the text
            // isn't shrunk, only cut.
            const int least = std::max(minPixels, minSize > 0 ? int(std::ceil(shrunk - 0.01f)) : style.fontSize);
            const Fit& fit = Fitted(context.backend, *shown, style.fontSize, least, w);
            shown = &fit.cut;
            style.fontSize = fit.size;
        }
    } else {
        const Vec2 need = _layout.Measure(context.backend, *shown, style, 0);
        box = {at.x - need.x * fx, at.y - need.y * fy, need.x, need.y};
    }
    if (box.x > float(context.screen.w) || box.y > float(context.screen.h) || box.x + box.w < 0 || box.y + box.h < 0)
        return;
    const Vec2 ink = _layout.Measure(context.backend, *shown, style, style.wrap ? box.w : 0);
    _drawn.text = *shown;
    _drawn.px = style.fontSize;
    // In a box 100 wide, centred ink of 40 starts 30 in.
    _drawn.ink = {box.x + (box.w - ink.x) * fx, box.y + (box.h - ink.y) * fy, ink.x, ink.y};
    const Color tint{255, 255, 255, color.a};
    _layout.Emit(context.backend, context.list, *shown, style, box, tint);
}

}  // namespace platform
