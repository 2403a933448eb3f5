/*
 * Turns a sprite in the world into one image command in backend pixels. Emit takes the unscaled
 * size, applies the object's transform, drops what cannot be seen, and expresses mirroring through
 * a flip and a rotation.
 */
#include "platform/view/SpriteRenderer.h"

#include <cmath>

#include "platform/view/RichText.h"
#include "platform/view/Screen.h"

namespace platform {

SizeI SpriteRenderer::spriteSize() {
    if (sprite.empty()) return {};
    // The picture is measured again only when its path differs from the last one measured.
    if (sprite != _measuredSprite) {
        _measuredSprite = sprite;
        _measuredSize = Screen::Measurer().ImageSize(sprite);
    }
    return _measuredSize;
}

Vec2 SpriteRenderer::localSize() {
    if (size.x > 0 && size.y > 0) return size;
    const SizeI s = spriteSize();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {float(s.w) / ppu, float(s.h) / ppu};
}

void SpriteRenderer::AnimateAlpha(float alpha) { color.a = FadeColor(Color::White(), alpha).a; }

void SpriteRenderer::Emit(WorldDrawContext& context) {
    if (sprite.empty() || color.a == 0) return;
    const Vec2 local = localSize();
    if (local.x <= 0 || local.y <= 0) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    // Moves from the pivot to the picture's middle: pivot (0, 0) and size 2 by 1 give (1, 0.5).
    const Vec3 centre = t.TransformPoint({(0.5f - pivot.x) * local.x, (0.5f - pivot.y) * local.y, 0});
    const Vec2 px = context.ToPixel(centre);
    const float w = std::fabs(local.x * scale.x) * context.pixelsPerUnit;
    const float h = std::fabs(local.y * scale.y) * context.pixelsPerUnit;
    if (w <= 0 || h <= 0) return;
    // Half the diagonal covers the picture at any rotation.
    const float radius = 0.5f * std::sqrt(w * w + h * h);
    if (px.x + radius < 0 || px.x - radius > float(context.screen.w) || px.y + radius < 0 ||
        px.y - radius > float(context.screen.h))
        return;
    DrawImage cmd;
    cmd.image = sprite;
    cmd.dst = {px.x - w * 0.5f, px.y - h * 0.5f, w, h};
    cmd.rotationDeg = -t.worldRotationZ();
    // Two mirrorings cancel out.
    cmd.flipX = flipX != (scale.x < 0);
    if (flipY != (scale.y < 0)) {
        // A vertical mirror equals a half turn plus a horizontal mirror.
        cmd.rotationDeg += 180;
        cmd.flipX = !cmd.flipX;
    }
    cmd.tint = color;
    cmd.gray = gray;
    context.list.commands.emplace_back(std::move(cmd));
}

}  // namespace platform
