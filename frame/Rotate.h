#pragma once
// Spins its object about the y axis, 100 degrees per second of frame time.
#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game {

class Rotate : public platform::Component {
    WK_CLASS_NAME(Rotate)

public:
    platform::Vec3 angle;
    void Start() override { angle = transform().localEulerAngles; }
    void Update(float dt) override {
        angle.y += 100.0f * dt;
        transform().localEulerAngles = angle;
    }
};

}  // namespace game
