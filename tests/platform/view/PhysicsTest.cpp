// Trigger contacts between 2D colliders.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider2D;
using platform::GameObject;
using platform::Rigidbody2D;
using platform::Vec2;
using ::testing::ElementsAre;

namespace {

// Writes "<object>+<other>", "<object>=<other>" (stay) or "<object>-<other>" for each trigger call.
class TriggerLog final : public platform::Component, public platform::ITriggerHandler {
public:
    // The log is not owned and must outlive the component. Several components may share one, which
    // then keeps the order of calls across objects.
    explicit TriggerLog(std::vector<std::string>* log, bool stays = false) : _log(log), _stays(stays) {}
    void OnTriggerEnter2D(Collider2D& other) override { Note("+", other); }
    // Stays are dropped unless asked for, so tests of entering and leaving need not count the
    // frames spent inside.
    void OnTriggerStay2D(Collider2D& other) override {
        if (_stays) Note("=", other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Note("-", other); }

private:
    // The first name is the object that holds this handler, the second the object that holds the
    // other collider. They need not be the two colliders' objects, as the handler may sit on a
    // parent that has the body.
    void Note(const char* what, Collider2D& other) {
        _log->push_back(gameObject().name + what + other.gameObject().name);
    }
    std::vector<std::string>* _log;
    bool _stays;
};

// Shared setup for the contact tests. Box and Ball give each object a TriggerLog that writes to
// the one log, so a test moves or changes objects, runs frames and then compares the whole
// sequence of calls.
class PhysicsTest : public wktest::EngineTest {
protected:
    // A box without a body. It takes part in a contact only if the other side brings one.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, bool trigger) {
        auto* o = GameObject::Create(name);
        o->transform().localPosition = {at.x, at.y, 0};
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    // A solid circle with a body; it is never a trigger, so its partner has to be one.
    GameObject* Ball(const std::string& name, Vec2 at, Vec2 velocity) {
        auto* o = GameObject::Create(name);
        o->transform().localPosition = {at.x, at.y, 0};
        o->AddComponent<CircleCollider2D>()->radius = 0.5f;
        o->AddComponent<Rigidbody2D>()->velocity = velocity;
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    std::vector<std::string> log;
};

// The box spans -0.5 to 0.5 and the ball has radius 0.5, so they overlap while the ball's centre
// is between -1 and 1. Both sides are told of each change, and ElementsAre also fixes the order of
// the calls.
TEST_F(PhysicsTest, MovingBodyEntersAndLeavesATriggerOnceEach) {
    Box("Edge", {0, 0}, {1, 4}, true);
    GameObject* ball = Ball("Ball", {-3, 0}, {6, 0});  // crosses the box in about half a second
    Frames(60);
    EXPECT_THAT(log, ElementsAre("Edge+Ball", "Ball+Edge", "Edge-Ball", "Ball-Edge"));
    // The ball went on past the box: a trigger reports contacts but does not hold a body back.
    EXPECT_GT(ball->transform().position().x, 2.5f);
}

TEST_F(PhysicsTest, NoContactsWithoutABodyOrWithoutATrigger) {
    Box("A", {0, 0}, {2, 2}, true);
    Box("B", {0.5f, 0}, {2, 2}, true);  // two still triggers: no body, no contact
    auto* c = GameObject::Create("C");
    // Placed far from A and B, so that C and D overlap each other but neither trigger.
    c->transform().localPosition = {10, 0, 0};
    c->AddComponent<CircleCollider2D>();
    c->AddComponent<TriggerLog>(&log);
    c->AddComponent<Rigidbody2D>();
    auto* d = GameObject::Create("D");
    d->transform().localPosition = {10.5f, 0, 0};
    d->AddComponent<CircleCollider2D>();
    d->AddComponent<TriggerLog>(&log);
    d->AddComponent<Rigidbody2D>();  // two solid bodies: a collision, not a trigger
    auto* e = GameObject::Create("E");
    // E lies inside both A and B, so only its static body type keeps these pairs from counting.
    e->transform().localPosition = {0.2f, 0, 0};
    e->AddComponent<CircleCollider2D>();
    e->AddComponent<Rigidbody2D>()->bodyType = Rigidbody2D::BodyType::Static;  // a still body in a trigger
    e->AddComponent<TriggerLog>(&log);
    Frames(3);
    EXPECT_TRUE(log.empty());
}

// The frame that reports the entry reports no stay, so three frames give one entry and two stays.
TEST_F(PhysicsTest, StayIsReportedEveryFrameWhileInside) {
    // A log of its own, filled from the zone's side only, because the body has no handler.
    std::vector<std::string> stays;
    auto* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->isTrigger = true;
    zone->AddComponent<TriggerLog>(&stays, true);
    auto* body = GameObject::Create("Body");
    body->AddComponent<CircleCollider2D>();
    body->AddComponent<Rigidbody2D>();
    Frames(3);
    EXPECT_THAT(stays, ElementsAre("Zone+Body", "Zone=Body", "Zone=Body"));
}

TEST_F(PhysicsTest, DisablingOrDestroyingEndsTheContactAtOnce) {
    GameObject* edge = Box("Edge", {0, 0}, {2, 2}, true);
    GameObject* ball = Ball("Ball", {0, 0}, {0, 0});
    Frames();
    // Drops the two entries, so that the next check sees only what the disabling causes.
    log.clear();
    edge->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No frame has run since SetEnabled, so both exits must have been sent from within that call.
    EXPECT_THAT(log, ElementsAre("Edge-Ball", "Ball-Edge"));
    log.clear();
    edge->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // Unlike the exit, the new entry is looked for only after a frame has run.
    Frames();
    EXPECT_THAT(log, ElementsAre("Edge+Ball", "Ball+Edge"));
    log.clear();
    GameObject::Destroy(ball);
    Frames();
    // The box hears of the end; the ball, going away, is not called.
    EXPECT_THAT(log, ElementsAre("Edge-Ball"));
    log.clear();
    Frames(2);
    // The ended contact must not be reported a second time in later frames.
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, HandlerThatDisablesTheOtherColliderDuringEnterGetsNoStaleCalls) {
    Box("Edge", {0, 0}, {2, 2}, true);
    GameObject* ball = Ball("Ball", {0, 0}, {0, 0});
    // A second handler on the box turns the ball off as soon as it enters: the ball never hears of the
    // entry, so it hears of no exit either; the box hears both.
    struct Killer final : platform::Component, platform::ITriggerHandler {
        // Switches off the other object while its contact is still being reported, so the
        // remaining calls of that contact have to take the change into account.
        void OnTriggerEnter2D(Collider2D& other) override { other.gameObject().SetActive(false); }
    };
    // Added after the box's TriggerLog, which therefore notes its entry before the ball is turned
    // off.
    GameObject::Find("Edge")->AddComponent<Killer>();
    Frames(2);
    EXPECT_THAT(log, ElementsAre("Edge+Ball", "Edge-Ball"));
    EXPECT_FALSE(ball->activeSelf());
}

// Two shapes and whether they should overlap. The shapes are held by value, so a case does not
// depend on the colliders they came from.
struct OverlapCase {
    const char* name;
    platform::WorldShape a, b;
    bool overlap;
};

// Takes half the size, as WorldShape holds it, and doubles it for the collider. It creates an
// object, so it may only be called while the fixture's engine is up.
platform::WorldShape BoxShape(Vec2 c, Vec2 half, float rot) {
    // Built through a collider so the bounds are filled the same way.
    auto* o = GameObject::Create("shape");
    o->transform().localPosition = {c.x, c.y, 0};
    o->transform().localEulerAngles.z = rot;
    auto* b = o->AddComponent<BoxCollider2D>();
    b->size = half * 2;
    return b->Shape();
}

// The round counterpart of BoxShape, also read from a real collider and returned as a copy.
platform::WorldShape CircleShape(Vec2 c, float r) {
    auto* o = GameObject::Create("shape");
    o->transform().localPosition = {c.x, c.y, 0};
    auto* s = o->AddComponent<CircleCollider2D>();
    s->radius = r;
    return s->Shape();
}

// Edges that just touch count as overlap: boxes with half width 1 at 0 and 2 meet at x = 1. The
// circle by the corner is sqrt(0.6² + 0.6²), about 0.85, away from (1, 1), more than its radius of
// 0.8. The last circles are about 2.12 apart against radii adding up to 2, though their bounds
// overlap.
TEST_F(PhysicsTest, ShapeOverlapGeometry) {
    const OverlapCase cases[] = {
        {"boxes apart", BoxShape({0, 0}, {1, 1}, 0), BoxShape({2.5f, 0}, {1, 1}, 0), false},
        {"boxes touching", BoxShape({0, 0}, {1, 1}, 0), BoxShape({2, 0}, {1, 1}, 0), true},
        // A diamond reaches sqrt(2) along x: it overlaps a box 2.3 away, but not 2.5.
        {"turned box reaches", BoxShape({0, 0}, {1, 1}, 45), BoxShape({2.3f, 0}, {1, 1}, 0), true},
        {"turned box short", BoxShape({0, 0}, {1, 1}, 45), BoxShape({2.5f, 0}, {1, 1}, 0), false},
        // Bounds overlap at the corner, the shapes do not.
        {"circle by a corner", BoxShape({0, 0}, {1, 1}, 0), CircleShape({1.6f, 1.6f}, 0.8f), false},
        {"circle on an edge", BoxShape({0, 0}, {1, 1}, 0), CircleShape({1.7f, 0}, 0.8f), true},
        {"circles", CircleShape({0, 0}, 1), CircleShape({1.9f, 0}, 1), true},
        {"circles apart", CircleShape({0, 0}, 1), CircleShape({1.5f, 1.5f}, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // Asked both ways round, because the answer must not depend on which shape comes first.
        EXPECT_EQ(platform::ShapesOverlap(c.b, c.a), c.overlap) << c.name;
    }
}

// The parent's scale of 3 makes the default box reach 1.5 to each side along x, so 1.4 is inside
// and 1.6 is not. Along y the scale is 1 and the box reaches only 0.5, which leaves 0.6 outside.
TEST_F(PhysicsTest, ScaledParentScalesTheCollider) {
    auto* parent = GameObject::Create("Parent");
    parent->transform().localScale = {3, 1, 1};
    auto* child = GameObject::Create("Box", &parent->transform());
    auto* box = child->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(box->OverlapPoint({1.4f, 0}));
    EXPECT_FALSE(box->OverlapPoint({1.6f, 0}));
    EXPECT_FALSE(box->OverlapPoint({0, 0.6f}));
    // The search over the whole scene must find the same collider as the direct question.
    EXPECT_EQ(platform::Physics2D::OverlapPoint({1.4f, 0}), box);
}

// The remembered shape is the one worked out anew after every kind of change along the chain.
TEST_F(PhysicsTest, TheRememberedShapeFollowsEveryChangeOfTheObjectAndItsParents) {
    auto* top = GameObject::Create("top");
    auto* middle = GameObject::Create("middle", &top->transform());
    auto* leaf = GameObject::Create("leaf", &middle->transform());
    auto* box = leaf->AddComponent<BoxCollider2D>();
    auto* other = GameObject::Create("other");
    // A named step. The steps are not undone, so each one starts from the state the earlier ones
    // left behind.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"top moves", [&] { top->transform().localPosition.x = 2; }},
        {"middle turns", [&] { middle->transform().localEulerAngles.z = 30; }},
        {"middle turns back to minus zero", [&] { middle->transform().localEulerAngles.z = -0.0f; }},
        {"top scales", [&] { top->transform().localScale.y = 2; }},
        {"leaf moves", [&] { leaf->transform().localPosition.y = -1; }},
        {"offset", [&] { box->offset = {0.5f, 0}; }},
        {"size", [&] { box->size = {2, 3}; }},
        {"new parent", [&] { middle->transform().SetParent(&other->transform(), false); }},
        {"new parent moves", [&] { other->transform().localPosition = {-4, 1, 0}; }},
    };
    for (const Change& change : changes) {
        (void)box->CachedShape();
        // The shape was asked for just before this, so there is a remembered one that the change
        // has to make invalid.
        change.apply();
        const platform::WorldShape fresh = box->Shape(), kept = box->CachedShape();
        // Exact equality is meant here and below: the remembered shape must be the same result,
        // not merely a close one.
        EXPECT_EQ(kept.center, fresh.center) << change.name;
        EXPECT_EQ(kept.halfSize, fresh.halfSize) << change.name;
        EXPECT_EQ(kept.rotationDeg, fresh.rotationDeg) << change.name;
        // 0.0 and -0.0 compare equal, so EXPECT_EQ on the values would not notice a wrong sign of
        // zero. The step that turns back to minus zero needs this check.
        EXPECT_EQ(std::signbit(kept.axisX.y), std::signbit(fresh.axisX.y)) << change.name;
        EXPECT_EQ(kept.minX, fresh.minX) << change.name;
        EXPECT_EQ(kept.maxY, fresh.maxY) << change.name;
    }
}

// Colliders with no possible partner are left out of a step, and count again once one appears.
TEST_F(PhysicsTest, AStillBoxMeetsATriggerThatStartsToMove) {
    Box("Cell", {0, 0}, {1, 1}, false);
    // At first neither box has a body and they lie 3 apart, so two frames pass without any
    // contact.
    auto* edge = Box("Edge", {-3, 0}, {1, 1}, true);
    Frames(2);
    EXPECT_TRUE(log.empty());
    // The body arrives after steps have already run, so the pair must be considered anew. The
    // trigger is the side that moves here, and the solid box needs no body of its own.
    auto* body = edge->AddComponent<Rigidbody2D>();
    body->velocity = {6, 0};
    Frames(60);
    EXPECT_THAT(log, ElementsAre("Cell+Edge", "Edge+Cell", "Cell-Edge", "Edge-Cell"));
}

}  // namespace

// The body found is the nearest enabled one, from the collider's own object upwards. Each change
// is followed at once by a question, without a frame between, so a remembered answer must not
// outlive the change.
TEST_F(PhysicsTest, AColliderFindsItsBodyAgainWhenItsParentsOrTheirBodiesChange) {
    auto* holder = GameObject::Create("holder");
    auto* part = GameObject::Create("part", &holder->transform());
    auto* box = part->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // A body added to a parent, switched off and on again, and a move to another parent.
    auto* body = holder->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    body->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    body->SetEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), body);
    auto* other = GameObject::Create("other");
    auto* otherBody = other->AddComponent<Rigidbody2D>();
    part->transform().SetParent(&other->transform());
    EXPECT_EQ(box->attachedRigidbody(), otherBody);
    // A body on the collider's own object comes first; once destroyed, the parent's counts again.
    auto* own = part->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), own);
    GameObject::Destroy(own);
    // A destroyed body stops counting right away, before the next frame; the check after that
    // frame makes sure the answer stays the same.
    EXPECT_EQ(box->attachedRigidbody(), otherBody);
    Frames(1);
    EXPECT_EQ(box->attachedRigidbody(), otherBody);
}

TEST_F(PhysicsTest, AHandlerAddedToTheBodyObjectHearsOfTheNextContacts) {
    Box("Edge", {0, 0}, {1, 4}, true);
    Box("Rest", {-3, 0}, {1, 4}, true);
    auto* ball = GameObject::Create("ball");
    ball->transform().localPosition = {-3, 0, 0};
    auto* body = ball->AddComponent<Rigidbody2D>();
    // The collider sits on a child of the object with the body. Contacts are therefore logged
    // against "part", while a handler on "ball" hears them as well.
    auto* part = GameObject::Create("part", &ball->transform());
    part->AddComponent<CircleCollider2D>()->radius = 0.5f;
    Frames(3);  // resting in "Rest": the part's side has been told (with no handler to hear it)
    EXPECT_THAT(log, ElementsAre("Rest+part"));
    // Added in the middle of a contact: this handler never hears of the entry into "Rest", but it
    // does hear the exit.
    ball->AddComponent<TriggerLog>(&log);
    body->velocity = {6, 0};
    Frames(60);
    // The part leaves "Rest" when its centre passes -2 and reaches "Edge" at -1, so the two
    // contacts never overlap and their calls come in this order.
    EXPECT_THAT(log, ElementsAre("Rest+part", "Rest-part", "ball-Rest", "Edge+part", "ball+Edge", "Edge-part",
                                 "ball-Edge"));
}
