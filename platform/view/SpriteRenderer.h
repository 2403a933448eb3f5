#pragma once
// A picture placed in the world.
//
// Its size in world units is the picture's pixel size divided by
// pixelsPerUnit (or `size` when set), times the object's scale; the pivot
// (0..1 of the picture) sits at the object's position. A negative scale
// mirrors the picture.
#include <string>

#include "platform/Animator.h"
#include "platform/view/WorldRenderer.h"

namespace platform {

class SpriteRenderer : public WorldRenderer, public AnimatedVisual {
public:
    // Asset path of the picture; empty draws nothing.
    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Drawn desaturated.
    bool gray = false;
    float pixelsPerUnit = 100;
    // Size in world units before scaling; (0, 0) takes the picture's own size.
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};

    // Unscaled size in world units.
    [[nodiscard]] Vec2 localSize();
    // The picture's pixel size.
    [[nodiscard]] SizeI spriteSize();

    void Emit(WorldDrawContext& context) override;
    // Animation clips switch the picture and tint it.
    void AnimateSprite(const std::string& spritePath) override { sprite = spritePath; }
    void AnimateColor(Color tint) override { color = tint; }
    void AnimateAlpha(float alpha) override;
    [[nodiscard]] std::string ClassName() const override { return "SpriteRenderer"; }

private:
    std::string _measuredSprite;
    SizeI _measuredSize;
};

}  // namespace platform
