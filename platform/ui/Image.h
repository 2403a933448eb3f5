#pragma once
// A picture in an interface element (or a plain coloured rectangle when it has no picture).
#include <string>

#include "platform/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

class Image : public Graphic, public ILayoutElement, public AnimatedVisual {
public:
    // Asset path of the picture ("Images/Role/骑士"); empty draws a filled rectangle in `color`.
    std::string sprite;
    // 0..1: the part of the picture shown, from the left.
    float fillAmount = 1;
    // Drawn desaturated (the grey look of locked or unaffordable things).
    bool gray = false;
    // Keeps the picture's proportions inside the rectangle (centred).
    bool preserveAspect = false;

    // Resizes the element to the picture's pixel size.
    void SetNativeSize();
    // The picture's pixel size (zero without a picture).
    [[nodiscard]] SizeI spriteSize();

    void Emit(UiDrawContext& context, const UiState& state) override;
    float PreferredSize(int axis) override;
    // Animation clips switch the picture and tint it.
    void AnimateSprite(const std::string& spritePath) override { sprite = spritePath; }
    void AnimateColor(Color tint) override { color = tint; }
    void AnimateAlpha(float alpha) override;
    [[nodiscard]] std::string ClassName() const override { return "Image"; }

private:
    std::string _measuredSprite;
    SizeI _measuredSize;
};

}  // namespace platform
