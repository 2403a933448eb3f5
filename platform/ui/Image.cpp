/*
 * Turns a picture, or a plain rectangle when no sprite is set, into one draw command, and reports
 * the sprite's size for layout. Emit leaves early when nothing would show.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/view/RichText.h"
#include "platform/view/Screen.h"

namespace platform {

SizeI Image::spriteSize() {
    if (sprite.empty()) return {};
    // The size is measured again only when the sprite's name changes, so layout can ask each frame
    // at little cost.
    if (sprite != _measuredSprite) {
        _measuredSprite = sprite;
        _measuredSize = Screen::Measurer().ImageSize(sprite);
    }
    return _measuredSize;
}

void Image::AnimateAlpha(float alpha) { color.a = FadeColor(Color::White(), alpha).a; }

void Image::SetNativeSize() {
    const SizeI s = spriteSize();
    if (s.w <= 0 || s.h <= 0) return;
    rectTransform().SetSize({float(s.w), float(s.h)});
}

float Image::PreferredSize(int axis) {
    const SizeI s = spriteSize();
    return float(axis == 0 ? s.w : s.h);
}

void Image::Emit(UiDrawContext& context, const UiState& state) {
    const ScreenQuad quad = rectTransform().Quad(context.screen.h);
    // Rejecting empty quads here also keeps the aspect division below from dividing by a zero
    // height.
    if (quad.size.x <= 0 || quad.size.y <= 0 || !Visible(quad, context, state)) return;
    const Color tint = DrawColor(state);
    if (tint.a == 0) return;
    if (sprite.empty()) {
        // Without a picture the grey look goes to the rectangle's colour (the same weights as pictures).
        Color face = tint;
        if (gray) face.r = face.g = face.b = uint8_t(std::lround(0.299 * tint.r + 0.587 * tint.g + 0.114 * tint.b));
        context.list.commands.emplace_back(DrawRect{quad.rect(), face, true});
        return;
    }
    DrawImage cmd;
    cmd.image = sprite;
    cmd.dst = quad.rect();
    if (preserveAspect) {
        const SizeI s = spriteSize();
        if (s.w > 0 && s.h > 0) {
            const float ratio = float(s.w) / float(s.h);
            // The box is shrunk on its longer side and centred. A square sprite in a 200x50 box
            // becomes 50 wide and moves right by 75; in a 50x200 box it becomes 50 high and moves
            // down by 75.
            if (cmd.dst.w / cmd.dst.h > ratio) {
                const float w = cmd.dst.h * ratio;
                cmd.dst.x += (cmd.dst.w - w) * 0.5f;
                cmd.dst.w = w;
            } else {
                const float h = cmd.dst.w / ratio;
                cmd.dst.y += (cmd.dst.h - h) * 0.5f;
                cmd.dst.h = h;
            }
        }
    }
    cmd.rotationDeg = quad.rotationDeg;
    cmd.flipX = quad.flipX;
    if (quad.flipY) {
        // Upside down is a half turn of the mirror image.
        cmd.rotationDeg += 180;
        cmd.flipX = !cmd.flipX;
    }
    cmd.tint = tint;
    // Values outside 0 to 1 are cut here, so the backend gets a valid fraction.
    cmd.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    cmd.gray = gray;
    context.list.commands.emplace_back(std::move(cmd));
}

}  // namespace platform
