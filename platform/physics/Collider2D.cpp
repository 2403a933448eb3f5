/*
 * Works out collider shapes in world space, tests them for overlap and for points inside, and
 * caches what is costly to find. CachedShape calls Shape again only when the remembered transform
 * chain, offset or extent differs, and both overlap queries of a collider go through it. The body
 * and handler lookups are cached against the GameObject change clock instead: each keeps the first
 * tick still to come, and a later stamp on the objects concerned forces a new search. Physics2D
 * keeps enabled colliders sorted by id, so Awake has to assign the id before OnEnable registers
 * the collider.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

std::uint64_t g_nextId = 0;

struct Axes {
    Vec2 x, y;
};

Axes BoxAxes(const WorldShape& s) { return {s.axisX, s.axisY}; }

// The box's axes from its turn; an unturned box needs no sine (sin of a zero is that zero, its cosine 1).
void SetAxes(WorldShape& s) {
    // A zero keeps its sign through both axes, so the shortcut gives the same bits as the sine and
    // cosine would.
    const float r = s.rotationDeg * DegToRad;
    if (r == 0) {
        s.axisX = {1, r};
        s.axisY = {-r, 1};
        return;
    }
    const float c = std::cos(r), n = std::sin(r);
    s.axisX = {c, n};
    s.axisY = {-n, c};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A point in the box's own frame (centre at the origin, unrotated).
Vec2 ToBox(const WorldShape& box, Vec2 p) {
    const Axes a = BoxAxes(box);
    const Vec2 d = p - box.center;
    return {Dot(d, a.x), Dot(d, a.y)};
}

// Needs centre and size, and for a box the rotation, to be filled in already. It also sets the
// box's axes, which the overlap tests rely on.
void SetBounds(WorldShape& s) {
    if (s.kind == WorldShape::Kind::Circle) {
        s.minX = s.center.x - s.radius;
        s.maxX = s.center.x + s.radius;
        s.minY = s.center.y - s.radius;
        s.maxY = s.center.y + s.radius;
        return;
    }
    SetAxes(s);
    const Axes a = BoxAxes(s);
    // Each half side adds its projection on the world axis. Half size {2, 1} turned by 90 degrees
    // gives ex = 1 and ey = 2, up to rounding.
    const float ex = std::fabs(a.x.x) * s.halfSize.x + std::fabs(a.y.x) * s.halfSize.y;
    const float ey = std::fabs(a.x.y) * s.halfSize.x + std::fabs(a.y.y) * s.halfSize.y;
    s.minX = s.center.x - ex;
    s.maxX = s.center.x + ex;
    s.minY = s.center.y - ey;
    s.maxY = s.center.y + ey;
}

bool BoxCircle(const WorldShape& box, const WorldShape& circle) {
    const Vec2 p = ToBox(box, circle.center);
    // The point of the box nearest to the circle's centre; a centre inside the box is its own
    // nearest point, giving distance 0. With half size {1, 1} and a centre at {3, 0} it is {1, 0},
    // so a radius of 2 just touches. Clamp needs half sizes that are not negative.
    const Vec2 nearest{std::clamp(p.x, -box.halfSize.x, box.halfSize.x), std::clamp(p.y, -box.halfSize.y, box.halfSize.y)};
    const Vec2 d = p - nearest;
    return Dot(d, d) <= circle.radius * circle.radius;
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const Axes aa = BoxAxes(a), ba = BoxAxes(b);
    const Vec2 d = b.center - a.center;
    // Separating axis test: two rectangles are apart exactly when their projections leave a gap
    // along one of their four side directions. The axes have unit length, so distances along them
    // need no scaling.
    const Vec2 axes[4] = {aa.x, aa.y, ba.x, ba.y};
    for (const Vec2& u : axes) {
        const float ra = a.halfSize.x * std::fabs(Dot(aa.x, u)) + a.halfSize.y * std::fabs(Dot(aa.y, u));
        const float rb = b.halfSize.x * std::fabs(Dot(ba.x, u)) + b.halfSize.y * std::fabs(Dot(ba.y, u));
        if (std::fabs(Dot(d, u)) > ra + rb) return false;
    }
    return true;
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // The bounds rule out most distant pairs cheaply. They must be up to date, as SetBounds leaves
    // them; strict comparisons let touching shapes through.
    if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) return false;
    using K = WorldShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const Vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return Dot(d, d) <= r * r;
    }
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    return a.kind == K::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

bool ShapeContains(const WorldShape& s, Vec2 p) {
    if (s.kind == WorldShape::Kind::Circle) {
        const Vec2 d = p - s.center;
        return Dot(d, d) <= s.radius * s.radius;
    }
    // In the box's own frame the turn is gone and two comparisons with the half size are enough.
    const Vec2 local = ToBox(s, p);
    return std::fabs(local.x) <= s.halfSize.x && std::fabs(local.y) <= s.halfSize.y;
}

// Counting starts at 1, so 0 marks a collider that has not been through Awake.
void Collider2D::Awake() { _id = ++g_nextId; }

void Collider2D::OnEnable() { Physics2D::Add(*this); }

void Collider2D::OnDisable() { Physics2D::Remove(*this); }

namespace {
// Whether nothing changed on `object` or any parent from tick `at` of the objects' change clock on.
bool ChainUnchangedSince(const GameObject& object, std::uint64_t at) {
    // Stamps are compared along this chain only, so changes elsewhere advance the clock without
    // spoiling the cached body.
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (o->changeStamp() >= at) return false;
    return true;
}
}  // namespace

// A search that found nothing is remembered as well: a stored null is returned without walking the
// chain again.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While the objects' change clock stands still, nothing anywhere changed; else the chain is asked.
    if (_bodyFoundAt != 0 &&
        (GameObject::changeClock() < _bodyFoundAt || ChainUnchangedSince(gameObject(), _bodyFoundAt))) {
        // No body was added or switched on and no parent changed: the one found must only still be usable.
        if (!_body.Raw()) return nullptr;
        // A remembered body that was disabled or is being destroyed falls through to the full
        // search, since another one further up may now be the first usable.
        if (Rigidbody2D* body = _body.Get(); body && body->enabled() && !body->IsComponentDestroying()) return body;
    }
    Rigidbody2D* found = nullptr;
    for (const GameObject* o = &gameObject(); o && !found; o = o->parentObject())
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->enabled() && !body->IsComponentDestroying()) {
                found = body;
                break;
            }
    _body = found;
    // With the clock at 7 this stores 8: stamps up to 7 count as seen, 8 and above force a new
    // search. The +1 also keeps it apart from 0, which means never searched.
    _bodyFoundAt = GameObject::changeClock() + 1;  // the first tick still to come
    return found;
}

const std::vector<Ref<Component>>& Collider2D::triggerHandlers() const {
    Rigidbody2D* body = attachedRigidbody();
    // Null when the body sits on the collider's own object, so that its handlers are not gathered
    // twice.
    const GameObject* bodyObject = body && &body->gameObject() != &gameObject() ? &body->gameObject() : nullptr;
    // Both Get and Raw must match: if the remembered body is gone and there is none now, Get alone
    // would equal null and keep the old body's handlers.
    const bool same = _handlersGatheredAt != 0 && _handlersBody.Get() == body && _handlersBody.Raw() == body &&
                      gameObject().changeStamp() < _handlersGatheredAt &&
                      (!bodyObject || bodyObject->changeStamp() < _handlersGatheredAt);
    if (same) return _handlers;
    // Callers hold a reference to this very vector, and a later call may refill it; code that runs
    // handlers while looping should work on a copy.
    _handlers.clear();
    auto gather = [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<ITriggerHandler*>(c.get())) _handlers.emplace_back(c.get());
    };
    gather(gameObject());
    if (bodyObject) gather(*bodyObject);
    _handlersBody = body;
    _handlersGatheredAt = GameObject::changeClock() + 1;
    return _handlers;
}

bool Collider2D::OverlapPoint(Vec2 world) const { return ShapeContains(CachedShape(), world); }

bool Collider2D::Overlaps(const Collider2D& other) const { return ShapesOverlap(CachedShape(), other.CachedShape()); }

namespace collider_detail {
// Float values compared by their bits: a changed sign of zero counts, a NaN equals itself.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
}  // namespace collider_detail

bool Collider2D::PoseUnchanged() const {
    using collider_detail::Same;
    if (_poseDepth == 0 || !Same(offset, _poseOffset) || !Same(Extent(), _poseExtent)) return false;
    const Transform* t = &transform();
    for (int i = 0; i < _poseDepth; ++i, t = t->parent()) {
        const PoseLevel& p = _pose[static_cast<size_t>(i)];
        // The pointer test comes first and also catches a chain that became shorter: t is then
        // null, differs from the stored transform, and is not followed.
        if (t != p.transform || !Same(t->localPosition.x, p.x) || !Same(t->localPosition.y, p.y) ||
            !Same(t->localScale.x, p.scaleX) || !Same(t->localScale.y, p.scaleY) ||
            !Same(t->localEulerAngles.z, p.turn))
            return false;
    }
    // A parent left over means the chain grew, for example from two levels to three, so the shape
    // is out of date.
    return t == nullptr;
}

void Collider2D::RememberPose() const {
    // Cleared first, so the early return for a deep chain leaves nothing that PoseUnchanged would
    // accept. A chain of exactly 12 transforms still fits; the 13th gives up.
    _poseDepth = 0;
    int depth = 0;
    for (const Transform* t = &transform(); t; t = t->parent(), ++depth) {
        if (depth == kPoseDepth) return;  // too deep to remember: worked out at every call
        _pose[static_cast<size_t>(depth)] = {t, t->localPosition.x, t->localPosition.y, t->localScale.x,
                                             t->localScale.y, t->localEulerAngles.z};
    }
    _poseDepth = depth;
    _poseOffset = offset;
    _poseExtent = Extent();
}

const WorldShape& Collider2D::CachedShape() const {
    if (!PoseUnchanged()) {
        // The returned reference stays tied to this collider's single cached shape, and a later
        // call may overwrite what it shows.
        _shape = Shape();
        RememberPose();
    }
    return _shape;
}

WorldShape BoxCollider2D::Shape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = t.TransformPoint({offset.x, offset.y, 0}).XY();
    // Mirrored objects have negative scale, and the tests need half sizes of zero or more: size 2
    // at scale -3 gives 3.
    s.halfSize = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    s.rotationDeg = t.worldRotationZ();
    SetBounds(s);
    return s;
}

WorldShape CircleCollider2D::Shape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    WorldShape s;
    s.kind = WorldShape::Kind::Circle;
    s.center = t.TransformPoint({offset.x, offset.y, 0}).XY();
    // Uneven scale does not make an ellipse; the larger factor counts. Radius 0.5 at scale {2, 3}
    // gives 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    SetBounds(s);
    return s;
}

}  // namespace platform
