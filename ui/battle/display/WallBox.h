#pragma once
// A screen-edge box that knocked-out roles bounce off.
//
// Four trigger boxes line the edges of the battle screen. A role that was
// knocked out and is flying (its current state is Death) and that touches a
// box has its flight direction mirrored by the box's side and flies on; each
// bounce uses up one of the bounces its knock-out allows, except a bounce off
// the box named "Wall" (the side of the player's wall), which is free. A role
// that stays inside a box bounces once; it can bounce off it again only after
// it has left.
//
// The box's side is read from its object's local scale: a box wider than 1
// (scale x above 1) is a horizontal edge, one taller than 1 a vertical edge.
#include "frame/ClassName.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/physics/Collider2D.h"

namespace game {

class Hero;

class WallBox : public platform::Component, public platform::ITriggerHandler {
    WK_CLASS_NAME(WallBox)

public:
    // The name of the box on the player's wall side.
    static constexpr const char* WallSide = "Wall";

    // A flying knocked-out role that is not inside a box already bounces.
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    // A knocked-out role leaving the box may bounce again.
    void OnTriggerExit2D(platform::Collider2D& other) override;

    // The flight direction after a bounce off a box of that local scale.
    [[nodiscard]] static platform::Vec3 Reflect(platform::Vec3 dir, platform::Vec3 boxScale);

    // A trigger box named `name` under `parent` at world position `at`, `scale` times a unit square.
    static WallBox* Build(platform::Transform* parent, const char* name, platform::Vec3 at, platform::Vec3 scale);
};

}  // namespace game
