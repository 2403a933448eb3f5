#include "ui/menu/ProgressBar.h"

#include "kit/framework/UiKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace game {

platform::GameObject* MakeProgressBar(platform::Transform* parent, platform::Vec2 position, float width) {
    constexpr float kHeight = 28;
    MakeImage(parent, "BarBack", {width, kHeight}, position, platform::Color::Rgb(0x1C2433))->raycastTarget = false;
    platform::Image* fill = MakeImage(parent, "Bar", {width, kHeight}, position, UiPalette::Button());
    // Pivot on the left end, so the x scale grows the fill to the right.
    fill->rectTransform().Place({0.5f, 0.5f}, {0.0f, 0.5f}, {position.x - width / 2, position.y}, {width, kHeight});
    fill->raycastTarget = false;
    return &fill->gameObject();
}

}  // namespace game
