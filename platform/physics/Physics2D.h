#pragma once
// The 2D contact world: the enabled colliders and bodies, and the trigger
// contacts between them.
//
// Once per frame (the LateUpdate of a small keeper object, "Physics2D", made
// with the first collider or body and kept across scenes) bodies move by their
// velocity, overlaps are found and the trigger calls are made: every component
// of a collider's object (and of its body's object, when that is a parent)
// that implements ITriggerHandler is told, components being destroyed
// excepted. Calls happen in the colliders' creation order, so a replayed game
// sees the same contacts in the same order.
#include <vector>

#include "platform/Math.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    // Moves bodies and reports trigger contacts now (the keeper does this every frame).
    static void Step(float dt);
    // Every enabled collider containing a world point, in creation order.
    [[nodiscard]] static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // The first enabled collider containing a world point, or nullptr.
    [[nodiscard]] static Collider2D* OverlapPoint(Vec2 point);
    // Enabled colliders, in creation order.
    [[nodiscard]] static std::vector<Collider2D*> colliders();
    // Whether the two colliders are in contact now (as of the last step).
    [[nodiscard]] static bool InContact(const Collider2D& a, const Collider2D& b);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Add(Collider2D& collider);
    static void Remove(Collider2D& collider);
    static void Add(Rigidbody2D& body);
    static void Remove(Rigidbody2D& body);
    static void EnsureKeeper();
};

}  // namespace platform
