#pragma once
// An orthographic camera: which part of the world the screen shows.
//
// The camera looks at the world's x-y plane from its object's position; the
// view is `orthographicSize` world units from its centre to the top edge, and
// as wide as the screen's aspect makes it. Rotation and scale of the camera's
// object are not used. The main camera is the first active one tagged
// "MainCamera", else the first active camera.
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Camera final : public Component {
public:
    // Half the view's height in world units.
    float orthographicSize = 5;
    // The colour the screen is cleared to before the world is drawn.
    Color backgroundColor = Color::Rgb(0x314D79);

    // The camera the world is drawn through, or nullptr.
    [[nodiscard]] static Camera* main();
    // Every active, enabled camera, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> allCameras();

    // World position to screen point (x, y in pixels from the bottom-left; z = depth in front of the camera).
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen point to world position; the screen point's z is the distance in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Screen pixels per world unit at the current screen size.
    [[nodiscard]] float pixelsPerUnit() const;
    // Screen size the camera draws to (the engine's screen).
    [[nodiscard]] static SizeI screenSize();
    // Width / height of the screen.
    [[nodiscard]] float aspect() const;

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] std::string ClassName() const override { return "Camera"; }
};

}  // namespace platform
