#include "platform/view/WorldText.h"

#include <algorithm>
#include <cmath>

namespace platform {

void WorldText::Emit(WorldDrawContext& context) {
    if (text.empty() || color.a == 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float px = size * std::fabs(scale.y) * context.pixelsPerUnit;
    if (!(px >= 1)) return;
    TextStyle style;
    style.fontSize = std::min(1024, int(std::lround(px)));
    style.color = {color.r, color.g, color.b, 255};
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.wrap = wrap && boxSize.x > 0;
    style.outline = outline;
    style.rich = richText;
    const Vec2 at = context.ToPixel(t.position());
    RectF box;
    if (boxSize.x > 0 && boxSize.y > 0) {
        const float w = boxSize.x * std::fabs(scale.x) * context.pixelsPerUnit;
        const float h = boxSize.y * std::fabs(scale.y) * context.pixelsPerUnit;
        box = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    } else {
        const Vec2 need = _layout.Measure(context.backend, text, style, 0);
        const float fx = hAlign == HAlign::Left ? 0.0f : hAlign == HAlign::Center ? 0.5f : 1.0f;
        const float fy = vAlign == VAlign::Top ? 0.0f : vAlign == VAlign::Middle ? 0.5f : 1.0f;
        box = {at.x - need.x * fx, at.y - need.y * fy, need.x, need.y};
    }
    if (box.x > float(context.screen.w) || box.y > float(context.screen.h) || box.x + box.w < 0 || box.y + box.h < 0)
        return;
    const Color tint{255, 255, 255, color.a};
    _layout.Emit(context.backend, context.list, text, style, box, tint);
}

}  // namespace platform
