#pragma once
// Shapes in the world's x-y plane that take taps and report trigger contacts.
//
// Contents
//   ITriggerHandler  - what a component implements to hear of trigger contacts
//   Collider2D       - shared base: offset, isTrigger, world shape, point and overlap tests
//   BoxCollider2D    - a rectangle (turns with its object)
//   CircleCollider2D - a circle
//
// Pointer taps reach colliders through the main camera (see Input). Trigger
// contacts are found once per frame by Physics2D: a pair of overlapping
// colliders of which at least one is a trigger and at least one belongs to a
// Rigidbody2D that is not Static (on its object or a parent) gets OnTriggerEnter2D when they start
// to overlap, OnTriggerStay2D each following frame, and OnTriggerExit2D when
// they part, or when one of them is disabled or destroyed.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A collider's shape in world space.
struct WorldShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfSize;          // box
    float rotationDeg = 0;  // box, counter-clockwise
    float radius = 0;       // circle
    // The box's own x and y axes in the world (cosine and sine of the rotation).
    Vec2 axisX{1, 0}, axisY{0, 1};
    // Axis-aligned bounds.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    // The Rigidbody2D this collider moves with (on its object or a parent), or nullptr: the first enabled
    // one going up, found once and found again after a change on its object or a parent.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
    // The components told of this collider's contacts: the trigger handlers of its object, then those of
    // its body's object when that is another one (components being destroyed included; callers skip them).
    [[nodiscard]] const std::vector<Ref<Component>>& triggerHandlers() const;
    [[nodiscard]] virtual WorldShape Shape() const = 0;
    // Shape() as of now, worked out again only when the collider's values or the position, scale or
    // turn of its object or a parent differ from the last call (transforms tell no one of changes, so
    // the chain is compared; that is far cheaper than composing it).
    [[nodiscard]] const WorldShape& CachedShape() const;
    [[nodiscard]] bool OverlapPoint(Vec2 world) const;
    [[nodiscard]] bool Overlaps(const Collider2D& other) const;
    // A stable number in creation order (contacts are reported in this order).
    [[nodiscard]] std::uint64_t id() const { return _id; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // What the shape holds besides the offset and the transforms: the size of a box, the radius of a circle.
    [[nodiscard]] virtual Vec2 Extent() const = 0;

private:
    // One transform of the chain from the collider's object up, as its shape was last worked out.
    struct PoseLevel {
        const Transform* transform;
        float x, y, scaleX, scaleY, turn;
    };
    static constexpr int kPoseDepth = 12;  // deeper chains are composed at every call
    [[nodiscard]] bool PoseUnchanged() const;
    void RememberPose() const;

    std::uint64_t _id = 0;
    // The body as last found, and the first tick of the objects' change clock after it was (0: never).
    mutable Ref<Rigidbody2D> _body;
    mutable std::uint64_t _bodyFoundAt = 0;
    // The trigger handlers as last gathered, with the body they were gathered with, and when.
    mutable std::vector<Ref<Component>> _handlers;
    mutable Ref<Rigidbody2D> _handlersBody;
    mutable std::uint64_t _handlersGatheredAt = 0;
    // The shape as last worked out, and what it was worked out from (_poseDepth 0: not yet).
    mutable WorldShape _shape;
    mutable std::array<PoseLevel, kPoseDepth> _pose{};
    mutable int _poseDepth = 0;
    mutable Vec2 _poseOffset, _poseExtent;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};
    [[nodiscard]] WorldShape Shape() const override;
    [[nodiscard]] std::string ClassName() const override { return "BoxCollider2D"; }

protected:
    [[nodiscard]] Vec2 Extent() const override { return size; }
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    [[nodiscard]] WorldShape Shape() const override;
    [[nodiscard]] std::string ClassName() const override { return "CircleCollider2D"; }

protected:
    [[nodiscard]] Vec2 Extent() const override { return {radius, 0}; }
};

// Whether two world shapes overlap (touching counts).
[[nodiscard]] bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
[[nodiscard]] bool ShapeContains(const WorldShape& shape, Vec2 point);

}  // namespace platform
