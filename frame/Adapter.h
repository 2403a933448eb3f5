#pragma once
// Screen fit: the camera's size and the interface scaling follow the screen's
// aspect so the 720 × 1280 design fills a phone held upright.
#include <string>

#include "frame/ClassName.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

namespace game {

// On the main camera: sets the orthographic size and the canvas match at start.
class Adapter : public platform::Component {
    WK_CLASS_NAME(Adapter)

public:
    float width = 720;
    float height = 1280;
    float size = 5;

    void Awake() override;
    void Start() override;
    // The camera's view in world units: (orthographic size × width / height, orthographic size).
    [[nodiscard]] platform::Vec2 GetRectWorld() const;
    // The fit for a given screen (used at start; exposed for tests).
    void Fit(platform::SizeI screen);

private:
    platform::Camera* _camera = nullptr;
    platform::Canvas* _canvas = nullptr;
};

// In the battle scene: one second after start, four boxes just outside the visible
// screen, against which knocked-out heroes bounce.
class SceneAdapter : public platform::Component {
    WK_CLASS_NAME(SceneAdapter)

public:
    // Template path of one screen-edge box.
    std::string prefab = "Prefabs/Game/EdgeBox";

    void Start() override;
    void PlaceBoxes();
};

}  // namespace game
