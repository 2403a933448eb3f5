/*
 * Computes an element's rectangle from its anchors, pivot and size delta within the parent's
 * rectangle, and keeps the transform's local position in step with the anchor point. Rectangles
 * are cached against one global epoch, so a geometry edit anywhere makes them all stale. Changes
 * of anchors, pivot or size go through Edit, which settles pending parent changes, applies its
 * own, restores the anchored position and then resolves the elements below. Resolve adds only the
 * anchor point's shift since the last match, so moves made directly on the transform survive.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/view/ViewCache.h"

namespace platform {
namespace {
// Bumped by every change of anchors, pivot or size anywhere: cached rectangles are then computed again.
std::uint64_t g_geometryEpoch = 1;
}  // namespace

UiBounds UiBounds::Intersect(const UiBounds& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Rectangles that do not meet give size zero, never a negative one: 0..10 and 15..20 give x
    // 15, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::uint64_t UiRect::geometryEpoch() { return g_geometryEpoch; }

void UiRect::Awake() {
    ++g_geometryEpoch;
    Resolve();
}

// A new element may reuse a freed one's address, so the parent comparison in rect() is not enough
// without a new epoch.
void UiRect::OnDestroy() { ++g_geometryEpoch; }

UiRect* UiRect::parentRect() const {
    const GameObject* parent = gameObject().parentObject();
    if (!parent) return nullptr;
    // The life test catches another object at the same address. When the parent had no element, a
    // changed component count is the sign that one may have been added.
    if (parent == _parentRectOwner && !_parentRectOwnerLife.expired() &&
        (_parentRect ? !_parentRectLife.expired() : parent->components().size() == _parentComponentCount))
        return _parentRect;
    _parentRect = ViewCache::Of(*parent).rect;
    _parentRectOwner = parent;
    _parentRectOwnerLife = parent->Life();
    _parentRectLife = _parentRect ? _parentRect->Life() : WeakLife{};
    _parentComponentCount = parent->components().size();
    return _parentRect;
}

UiBounds UiRect::ParentBounds() const {
    if (const UiRect* p = parentRect()) return p->rect();
    // Without a parent element the bounds are zero, so the size is the size delta alone.
    return {};
}

// The result is in the parent's own space, with the pivot choosing a point between the two
// anchors. In a parent spanning -100 to 100, anchors 0 and 1 with pivot 0.25 give -50.
Vec2 UiRect::AnchorReference() const {
    const UiBounds p = ParentBounds();
    const Vec2 lo{p.x + p.width * _anchorMin.x, p.y + p.height * _anchorMin.y};
    const Vec2 hi{p.x + p.width * _anchorMax.x, p.y + p.height * _anchorMax.y};
    return {lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
}

Vec2 UiRect::size() const {
    const UiBounds r = rect();
    return {r.width, r.height};
}

UiBounds UiRect::rect() const {
    const UiRect* parent = parentRect();
    if (_rectEpoch == g_geometryEpoch && _rectParent == parent) return _rectCache;
    const UiBounds p = parent ? parent->rect() : UiBounds{};
    // Parent width 200, anchors 0.25 and 0.75 and delta 20 give 200 * 0.5 + 20 = 120; with pivot
    // 0.5 the left edge is then -60.
    const Vec2 s{p.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 p.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    _rectCache = {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
    _rectEpoch = g_geometryEpoch;
    _rectParent = parent;
    return _rectCache;
}

Vec2 UiRect::anchoredPosition() const {
    const Vec3& local = transform().localPosition;
    const Vec2 ref = AnchorReference();
    return {local.x - ref.x, local.y - ref.y};
}

void UiRect::Resolve() {
    const GameObject* parent = gameObject().parentObject();
    const Vec2 ref = AnchorReference();
    // The expired test recognises a new parent that took the address of a destroyed one.
    if (!_resolved || parent != _referenceParent || (parent && _referenceParentLife.expired())) {
        // New here: the position it arrived with stands.
        _resolved = true;
        _referenceParent = parent;
        _referenceParentLife = parent ? parent->Life() : WeakLife{};
        _reference = ref;
        return;
    }
    if (ref == _reference) return;
    Vec3& local = transform().localPosition;
    local.x += ref.x - _reference.x;
    local.y += ref.y - _reference.y;
    _reference = ref;
}

void UiRect::ResolveChildren() {
    for (const auto& child : gameObject().children()) {
        // An object without an element ends the walk on its branch: parentRect() looks only at the
        // direct parent, so nothing below depends on this rectangle.
        if (UiRect* r = ViewCache::Of(*child).rect) {
            r->Resolve();
            r->ResolveChildren();
        }
    }
}

// Resolve comes first, or a parent change still pending would be read as part of the anchored
// position and kept. The epoch moves before ResolveChildren, or the children would measure against
// this element's old cached rectangle.
template <class Change>
void UiRect::Edit(Change change) {
    Resolve();
    const Vec2 anchored = anchoredPosition();
    change();
    ++g_geometryEpoch;
    const Vec2 ref = AnchorReference();
    Vec3& local = transform().localPosition;
    local.x = ref.x + anchored.x;
    local.y = ref.y + anchored.y;
    _reference = ref;
    ResolveChildren();
}

void UiRect::SetAnchorMin(Vec2 v) {
    if (v == _anchorMin) return;
    Edit([&] { _anchorMin = v; });
}
void UiRect::SetAnchorMax(Vec2 v) {
    if (v == _anchorMax) return;
    Edit([&] { _anchorMax = v; });
}
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Edit([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}
void UiRect::SetPivot(Vec2 v) {
    if (v == _pivot) return;
    Edit([&] { _pivot = v; });
}
void UiRect::SetSizeDelta(Vec2 v) {
    if (v == _sizeDelta) return;
    Edit([&] { _sizeDelta = v; });
}

void UiRect::SetAnchoredPosition(Vec2 v) {
    // Brings the stored reference up to date; otherwise the next Resolve would add the outstanding
    // shift to the position set here.
    Resolve();
    const Vec2 ref = AnchorReference();
    Vec3& local = transform().localPosition;
    local.x = ref.x + v.x;
    local.y = ref.y + v.y;
}

void UiRect::SetSizeWithCurrentAnchors(int axis, float value) {
    const UiBounds p = ParentBounds();
    Vec2 delta = _sizeDelta;
    // Solves the formula in rect() for the delta: 120 wanted in a parent of 200 with anchors 0.25
    // and 0.75 gives 20.
    if (axis == 0)
        delta.x = value - p.width * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = value - p.height * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

void UiRect::SetSize(Vec2 s) {
    const UiBounds p = ParentBounds();
    SetSizeDelta({s.x - p.width * (_anchorMax.x - _anchorMin.x), s.y - p.height * (_anchorMax.y - _anchorMin.y)});
}

// With left 10, right 30 and pivot 0.5 in a parent spanning -100 to 100, the width is 160 and the
// pivot lies at -10, so the element spans -90 to 70.
void UiRect::Stretch(float left, float right, float top, float bottom) {
    Edit([&] {
        _anchorMin = {0, 0};
        _anchorMax = {1, 1};
        _sizeDelta = {-(left + right), -(top + bottom)};
    });
    // The pivot lands halfway between the insets.
    SetAnchoredPosition({left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y});
}

void UiRect::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vec2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta;
    (axis == 0 ? min.x : min.y) = anchor;
    (axis == 0 ? max.x : max.y) = anchor;
    (axis == 0 ? delta.x : delta.y) = value;
    // Unchanged geometry skips Edit and so leaves every cached rectangle valid.
    if (min != _anchorMin || max != _anchorMax || delta != _sizeDelta)
        Edit([&] {
            _anchorMin = min;
            _anchorMax = max;
            _sizeDelta = delta;
        });
    else
        Resolve();
    const float p = axis == 0 ? _pivot.x : _pivot.y;
    Vec2 anchored = anchoredPosition();
    float& along = axis == 0 ? anchored.x : anchored.y;
    // From the right edge, inset 10, size 50 and pivot 0.5 give -10 - 25 = -35, so the element
    // covers -60 to -10 from that edge.
    const float wanted = fromEnd ? -inset - value * (1 - p) : inset + value * p;
    if (along == wanted) return;  // already there (a settled layout)
    along = wanted;
    SetAnchoredPosition(anchored);
}

void UiRect::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 s) {
    Edit([&] {
        _anchorMin = anchor;
        _anchorMax = anchor;
        _pivot = pivotPoint;
        _sizeDelta = s;
    });
    // Comes after Edit, which would otherwise restore the old anchored position over the new one.
    SetAnchoredPosition(position);
}

void UiRect::GetWorldCorners(Vec3 corners[4]) const {
    const UiBounds r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

UiBounds UiRect::ScreenBounds() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF UiRect::PixelRect() const {
    const UiBounds b = ScreenBounds();
    const SizeI screen = Engine::Instance() ? Engine::Get().screenSize() : SizeI{720, 1280};
    // The top edge becomes y: on a screen 1280 high, bounds from 100 to 150 start at 1130.
    return {b.x, float(screen.h) - b.yMax(), b.width, b.height};
}

Vec2 UiRect::ScreenCenter() const {
    const UiBounds r = rect();
    return transform().TransformPoint({r.center().x, r.center().y, 0}).XY();
}

Vec2 UiRect::ScreenToLocal(Vec2 point) const { return transform().InverseTransformPoint({point.x, point.y, 0}).XY(); }

bool UiRect::ContainsScreenPoint(Vec2 point) const {
    const Vec3 scale = transform().lossyScale();
    // A zero scale has no inverse, so a collapsed element is never hit.
    if (scale.x == 0 || scale.y == 0) return false;
    return rect().Contains(ScreenToLocal(point));
}

ScreenQuad UiRect::Quad(int screenHeight) const {
    const UiBounds r = rect();
    const Transform& t = transform();
    // The centre is transformed because the transform's own position is the pivot, which may lie
    // elsewhere.
    const Vec3 c = t.TransformPoint({r.center().x, r.center().y, 0});
    const Vec3 scale = t.lossyScale();
    ScreenQuad q;
    q.center = {c.x, float(screenHeight) - c.y};
    q.size = {std::fabs(r.width * scale.x), std::fabs(r.height * scale.y)};
    // Flipping the y axis reverses the sense of rotation.
    q.rotationDeg = -t.worldRotationZ();
    // A negative scale and a negative width cancel out; only one of them alone mirrors the
    // picture.
    q.flipX = (scale.x < 0) != (r.width < 0);
    q.flipY = (scale.y < 0) != (r.height < 0);
    return q;
}

}  // namespace platform
