#pragma once
// Marks an object as a moving body: its colliders report trigger contacts with
// still colliders, and it can move by a velocity each frame. A Static body
// neither moves nor meets other still colliders; Dynamic and Kinematic behave
// the same here (no gravity, no collision response).
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Rigidbody2D final : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    BodyType bodyType = BodyType::Kinematic;
    // World units per second, applied each frame to the object's position (not for Static bodies).
    Vec2 velocity;
    // Degrees per second, counter-clockwise.
    float angularVelocity = 0;
    // False: the body neither moves nor takes part in contacts.
    bool simulated = true;

    // Moves the object by the velocity over dt seconds.
    void Integrate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] std::string ClassName() const override { return "Rigidbody2D"; }
};

}  // namespace platform
