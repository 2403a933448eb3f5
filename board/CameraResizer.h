#pragma once
// Fits the camera to the screen every frame: the view is at least mMinHeight
// world units from its centre to the top, and at least mMinWidth from its
// centre to the side. With mMinWidth 0 or less the camera is left alone.
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Camera;
}

namespace game {

class CameraResizer : public platform::Component {
    WK_CLASS_NAME(CameraResizer)

public:
    platform::Ref<platform::Camera> mMainCamera;
    float mMinWidth = 0;
    float mMinHeight = 0;

    void Update(float dt) override;
    // The orthographic size for a screen aspect (width / height); `current` when mMinWidth is 0 or less.
    [[nodiscard]] float SizeFor(float aspect, float current) const;
};

}  // namespace game
