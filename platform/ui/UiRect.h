#pragma once
// The rectangle of an interface element, placed in its parent's rectangle.
//
// An element is anchored in its parent: `anchorMin` and `anchorMax` are points
// of the parent's rectangle (0..1 on each axis, y up); when they are equal the
// element keeps its own size (`sizeDelta`), when they differ it stretches with
// the parent by that fraction plus `sizeDelta`. The `pivot` (0..1 of the element)
// is the point the transform's position stands for, and `anchoredPosition` is
// the pivot's offset from the anchor point. Units are canvas units: design
// pixels of the canvas the element lives in.
//
// The transform stays the truth for position: localPosition is the pivot's
// place relative to the parent's pivot, so Transform::position() of an element
// under a canvas is its screen point, and tweens of positions just work. When
// the parent's rectangle changes (or the anchors), the element moves with its
// anchor: anchoredPosition is kept. An element moved to another parent keeps
// the local position it arrives with.
#include <cstdint>

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

// An axis-aligned rectangle: lower-left corner and size, y up.
struct UiBounds {
    float x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    [[nodiscard]] constexpr bool Overlaps(const UiBounds& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    [[nodiscard]] UiBounds Intersect(const UiBounds& o) const;
    constexpr bool operator==(const UiBounds&) const = default;
};

// Where an element sits on the screen, ready to draw: centre and size in pixels (y down).
struct ScreenQuad {
    Vec2 center;            // backend pixels
    Vec2 size;              // backend pixels, never negative
    float rotationDeg = 0;  // clockwise on screen
    bool flipX = false;
    bool flipY = false;
    [[nodiscard]] RectF rect() const { return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y}; }
};

class UiRect final : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    [[nodiscard]] Vec2 anchorMin() const { return _anchorMin; }
    [[nodiscard]] Vec2 anchorMax() const { return _anchorMax; }
    [[nodiscard]] Vec2 pivot() const { return _pivot; }
    [[nodiscard]] Vec2 sizeDelta() const { return _sizeDelta; }
    [[nodiscard]] Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Anchors both at one point of the parent (0.5, 0.5 = centre; 0, 1 = top-left).
    void SetAnchor(Vec2 point) { SetAnchors(point, point); }
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Gives the element this size on one axis (0 = x, 1 = y) whatever its anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vec2 size);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);
    // Anchors at a parent edge: the element's edge lies `inset` inside the parent's, `size` long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchor point, pivot, anchored position and size in one call.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

    // The rectangle in the element's own space: lower-left corner relative to the pivot, and size.
    [[nodiscard]] UiBounds rect() const;
    [[nodiscard]] Vec2 size() const;
    // The element of the parent object, if it has one.
    [[nodiscard]] UiRect* parentRect() const;

    // Corners as screen points (lower-left, upper-left, upper-right, lower-right).
    void GetWorldCorners(Vec3 corners[4]) const;
    // Axis-aligned bounds of the corners, as screen points.
    [[nodiscard]] UiBounds ScreenBounds() const;
    // Axis-aligned bounds in backend pixels (y down): where to tap it.
    [[nodiscard]] RectF PixelRect() const;
    // The centre as a screen point.
    [[nodiscard]] Vec2 ScreenCenter() const;
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    [[nodiscard]] bool ContainsScreenPoint(Vec2 point) const;
    // Drawing placement on a screen of the given height.
    [[nodiscard]] ScreenQuad Quad(int screenHeight) const;
    // A screen point in this element's own space.
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 point) const;

    // Catches up with a new parent rectangle or a new parent (the interface does this every frame).
    void Resolve();
    // Moves on with every change of anchors, pivot or size of any element (and every element made or freed).
    [[nodiscard]] static std::uint64_t geometryEpoch();
    // Resolve() for every element below this one.
    void ResolveChildren();

    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] std::string ClassName() const override { return "UiRect"; }

private:
    [[nodiscard]] UiBounds ParentBounds() const;
    [[nodiscard]] Vec2 AnchorReference() const;
    template <class Change>
    void Edit(Change change);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};

    // The anchor point the local position was last matched to, and under which parent.
    Vec2 _reference;
    const GameObject* _referenceParent = nullptr;
    WeakLife _referenceParentLife;
    bool _resolved = false;

    // The parent's element (or that it has none), remembered while the parent, its element and its
    // component list stay the same.
    mutable UiRect* _parentRect = nullptr;
    mutable const GameObject* _parentRectOwner = nullptr;
    mutable WeakLife _parentRectOwnerLife;
    mutable WeakLife _parentRectLife;
    mutable size_t _parentComponentCount = 0;

    // The last computed rectangle, good while no element anywhere changed its geometry and the parent
    // element is the same.
    mutable UiBounds _rectCache;
    mutable std::uint64_t _rectEpoch = 0;
    mutable const UiRect* _rectParent = nullptr;
};

}  // namespace platform
