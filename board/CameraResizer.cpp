/*
 * Recomputes the camera's orthographic size each frame from the current screen shape.
 */
#include "board/CameraResizer.h"

#include "platform/view/Camera.h"

namespace game {

float CameraResizer::SizeFor(float aspect, float current) const {
    float size = current;
    if (mMinWidth > 0) size = mMinHeight;
    // With minimums 5.4 and 10, an aspect of 0.5 shows 5 units sideways, so the size grows to 5.4
    // / 0.5 = 10.8.
    if (mMinWidth > aspect * mMinHeight) size = mMinWidth / aspect;
    return size;
}

void CameraResizer::Update(float) {
    platform::Camera* camera = mMainCamera.Get();
    if (!camera) return;
    const platform::SizeI screen = platform::Camera::screenSize();
    if (screen.w <= 0 || screen.h <= 0) return;
    const float aspect = static_cast<float>(screen.w) / static_cast<float>(screen.h);
    camera->orthographicSize = SizeFor(aspect, camera->orthographicSize);
}

}  // namespace game
