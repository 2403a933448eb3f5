/*
 * Fits the boards into the band between the interface's bars by deriving the camera's size and
 * height from the screen's shape. CanvasSize gives the interface units, UnitsPerWorld the scale,
 * and ViewFor combines them; LateUpdate applies the result every frame, so a resized window is
 * followed.
 */
#include "ui/battle/display/BattleFrame.h"

#include <algorithm>

#include "platform/view/Camera.h"
#include "platform/view/Screen.h"

namespace game {

namespace battle_frame_detail {
constexpr float DesignWidth = 720;
constexpr float DesignHeight = 1280;

// Interface units per world unit for a screen.
float UnitsPerWorld(platform::Vec2 canvas) {
    const float band = canvas.y - BattleFrame::BandBottom - BattleFrame::TopBarHeight;
    const float byHeight = band / (BattleFrame::WorldTop - BattleFrame::WorldBottom);
    const float byWidth = canvas.x / 2 / BattleFrame::WorldHalfWidth;
    // The tighter direction wins so that neither is cut off: 720 x 1280 gives min(49.2, 66.1),
    // while at 720 x 1600 the width limits. The floor of 1 keeps the later divisions valid.
    return std::max(1.0f, std::min(byHeight, byWidth));
}
}  // namespace battle_frame_detail

platform::Vec2 BattleFrame::CanvasSize(platform::SizeI screen) {
    using namespace battle_frame_detail;
    if (screen.w <= 0 || screen.h <= 0) return {DesignWidth, DesignHeight};
    const float a = float(screen.w) / float(screen.h);
    if (a > DesignWidth / DesignHeight) return {DesignHeight * a, DesignHeight};
    return {DesignWidth, DesignWidth / a};
}

BattleFrame::View BattleFrame::ViewFor(platform::SizeI screen) {
    const platform::Vec2 canvas = CanvasSize(screen);
    const float k = battle_frame_detail::UnitsPerWorld(canvas);
    // The band's middle on the interface (units from the centre) shows the boards' middle.
    const float bandMiddle = (-canvas.y / 2 + BandBottom + canvas.y / 2 - TopBarHeight) / 2;
    const float worldMiddle = (WorldBottom + WorldTop) / 2;
    // At 720 x 1280 the band's middle lies 175 units above the centre, so the camera sits at 1.275
    // - 175 / 49.16, about -2.29, with a half-height of about 13.02.
    return {canvas.y / 2 / k, worldMiddle - bandMiddle / k};
}

float BattleFrame::CanvasY(platform::SizeI screen, float worldY) {
    const float k = battle_frame_detail::UnitsPerWorld(CanvasSize(screen));
    return (worldY - ViewFor(screen).y) * k;
}

void BattleFrame::LateUpdate(float) {
    platform::Camera* view = camera.Get();
    if (!view) return;
    const View fit = ViewFor(platform::Screen::size());
    view->orthographicSize = fit.orthographicSize;
    view->transform().localPosition.y = fit.y;
}

}  // namespace game
