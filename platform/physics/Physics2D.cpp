#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/Engine.h"
#include "platform/ScratchStack.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct Contact {
    Ref<Collider2D> a, b;  // a has the smaller id
    // Which sides heard of the start: only those hear of the end.
    bool toldA = false, toldB = false;
};
using ContactEntry = std::pair<PairKey, Contact>;

enum class Call { Enter, Stay, Exit };

struct Event {
    Call call;
    PairKey key;
    Contact contact;
};

struct Entry {
    Collider2D* collider;
    const Rigidbody2D* body;
    bool moves;    // belongs to a body that is not Static
    bool trigger;  // the collider's isTrigger, as of this step
    float minX, maxX;  // the shape's bounds along the sweep
    const WorldShape* shape;  // the collider's cached shape (nothing runs during the sweep that changes it)
};

struct World {
    const Engine* engine = nullptr;
    std::vector<Collider2D*> colliders;  // enabled, by id
    std::vector<Rigidbody2D*> bodies;    // enabled, in the order they were enabled
    std::vector<ContactEntry> contacts;  // by key
    Ref<GameObject> keeper;
    // The colliders that take part (live, active and enabled) with their bodies, as last sorted out, and
    // the first tick of the objects' change clock after that (0: to be sorted out again). While the clock
    // stands still and no collider or body came or went, only their flags are read again.
    struct Member {
        Collider2D* collider;
        const Rigidbody2D* body;
    };
    std::vector<Member> members;  // by collider id
    std::uint64_t membersAt = 0;
    // What one step works with, kept from frame to frame so that a step allocates nothing.
    std::vector<Entry> entries;         // by collider id
    std::vector<std::uint32_t> order;   // entries by the left edge of their bounds
    std::vector<Collider2D*> ordered;   // the colliders of the entries `order` was last sorted for
    std::vector<std::uint32_t> moving;  // the places in `order` of the entries that move
    std::vector<std::uint32_t> nextMoving;  // per place in `order`: the first of `moving` after it
    std::vector<PairKey> touching;          // by key
    std::vector<ContactEntry> merged;   // the contacts after this step, by key
    std::vector<Event> exits, others;   // by key
};

World& State() {
    static World world;
    // A new engine starts with an empty world.
    if (world.engine != Engine::Instance()) {
        world = World{};
        world.engine = Engine::Instance();
    }
    return world;
}

PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.id() < b.id() ? PairKey{a.id(), b.id()} : PairKey{b.id(), a.id()};
}

std::vector<ContactEntry>::iterator FindContact(World& w, const PairKey& key) {
    auto it = std::lower_bound(w.contacts.begin(), w.contacts.end(), key,
                               [](const ContactEntry& e, const PairKey& k) { return e.first < k; });
    return it != w.contacts.end() && it->first == key ? it : w.contacts.end();
}

// Runs the trigger handlers on `self`'s object (and its body's object) about `other`.
void Tell(Collider2D& self, Collider2D& other, Call call) {
    static ScratchStack<Ref<Component>> snapshots;
    // The handlers present now are told, even if the calls change the list.
    const auto lease = snapshots.Take();
    std::vector<Ref<Component>>& targets = *lease;
    const auto& handlers = self.triggerHandlers();
    targets.assign(handlers.begin(), handlers.end());
    const Ref<Collider2D> otherRef(&other);
    for (size_t i = 0; i < targets.size(); ++i) {
        Component* c = targets[i].Get();
        if (!c || c->IsDestroying() || !otherRef) continue;
        auto* handler = dynamic_cast<ITriggerHandler*>(c);
        switch (call) {
            case Call::Enter: handler->OnTriggerEnter2D(other); break;
            case Call::Stay: handler->OnTriggerStay2D(other); break;
            case Call::Exit: handler->OnTriggerExit2D(other); break;
        }
    }
}

void TellOne(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Call call) {
    if (Collider2D* x = self.Get(); x && other) Tell(*x, *other.Get(), call);
}

void TellEnd(const Contact& c) {
    if (c.toldA) TellOne(c.a, c.b, Call::Exit);
    if (c.toldB) TellOne(c.b, c.a, Call::Exit);
}

// Puts `order` in the order of the entries' left edges (ties by place). The colliders of a step are
// mostly those of the one before and move little between frames: then last step's order is sorted again
// by insertion, in about one pass; a changed set of colliders is sorted afresh.
void SortByLeftEdge(World& w) {
    const auto& entries = w.entries;
    auto& order = w.order;
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        const float ax = entries[a].minX, bx = entries[b].minX;
        return ax < bx || (!(bx < ax) && a < b);
    };
    const bool sameSet = w.ordered.size() == entries.size() &&
                         std::equal(entries.begin(), entries.end(), w.ordered.begin(),
                                    [](const Entry& e, const Collider2D* c) { return e.collider == c; });
    if (!sameSet) {
        order.resize(entries.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
        std::sort(order.begin(), order.end(), before);
        w.ordered.clear();
        for (const Entry& e : entries) w.ordered.push_back(e.collider);
        return;
    }
    for (size_t i = 1; i < order.size(); ++i) {
        const std::uint32_t item = order[i];
        size_t j = i;
        for (; j > 0 && before(item, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = item;
    }
}

// The keeper that steps the world once per frame, after every Update.
class PhysicsKeeper final : public Component {
public:
    void LateUpdate(float dt) override { Physics2D::Step(dt); }
    [[nodiscard]] std::string ClassName() const override { return "Physics2D"; }
};

}  // namespace

void Physics2D::EnsureKeeper() {
    World& w = State();
    if (w.keeper || !Engine::Instance()) return;
    GameObject* keeper = GameObject::Create("Physics2D");
    GameObject::DontDestroyOnLoad(keeper);
    keeper->AddComponent<PhysicsKeeper>();
    w.keeper = keeper;
}

void Physics2D::Add(Collider2D& collider) {
    World& w = State();
    auto& list = w.colliders;
    const auto at = std::lower_bound(list.begin(), list.end(), collider.id(),
                                     [](const Collider2D* c, std::uint64_t id) { return c->id() < id; });
    if (at == list.end() || *at != &collider) list.insert(at, &collider);
    w.membersAt = 0;
    EnsureKeeper();
}

void Physics2D::Remove(Collider2D& collider) {
    World& w = State();
    std::erase(w.colliders, &collider);
    w.membersAt = 0;
    // Its contacts end now, while both sides still exist.
    std::vector<Contact> ended;
    std::erase_if(w.contacts, [&](const ContactEntry& e) {
        const bool mine = e.first.first == collider.id() || e.first.second == collider.id();
        if (mine) ended.push_back(e.second);
        return mine;
    });
    for (const Contact& c : ended) TellEnd(c);
}

void Physics2D::Add(Rigidbody2D& body) {
    World& w = State();
    if (std::find(w.bodies.begin(), w.bodies.end(), &body) == w.bodies.end()) w.bodies.push_back(&body);
    w.membersAt = 0;
    EnsureKeeper();
}

void Physics2D::Remove(Rigidbody2D& body) {
    World& w = State();
    std::erase(w.bodies, &body);
    w.membersAt = 0;
}


std::vector<Collider2D*> Physics2D::colliders() {
    std::vector<Collider2D*> out;
    for (Collider2D* c : State().colliders)
        if (!c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders())
        if (c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    for (Collider2D* c : colliders())
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

bool Physics2D::InContact(const Collider2D& a, const Collider2D& b) {
    World& w = State();
    return FindContact(w, KeyOf(a, b)) != w.contacts.end();
}

void Physics2D::Step(float dt) {
    World& w = State();
    // Moving a body calls nothing, so the list stays as it is meanwhile.
    for (Rigidbody2D* b : w.bodies)
        if (!b->IsDestroying() && b->isActiveAndEnabled()) b->Integrate(dt);

    if (w.membersAt == 0 || GameObject::changeClock() >= w.membersAt) {
        w.members.clear();
        for (Collider2D* c : w.colliders)
            if (!c->IsDestroying() && c->isActiveAndEnabled()) w.members.push_back({c, c->attachedRigidbody()});
        w.membersAt = GameObject::changeClock() + 1;
    }
    auto& entries = w.entries;
    entries.clear();
    bool anyTrigger = false, anyMoving = false, anyMovingTrigger = false;
    for (const World::Member& m : w.members) {
        Collider2D* c = m.collider;
        const Rigidbody2D* body = m.body;
        if (body && !body->simulated) continue;
        const bool moves = body && body->bodyType != Rigidbody2D::BodyType::Static;
        anyTrigger |= c->isTrigger;
        anyMoving |= moves;
        anyMovingTrigger |= moves && c->isTrigger;
        entries.push_back({c, body, moves, c->isTrigger, 0, 0, nullptr});
    }
    // A pair needs a trigger and a moving side: a collider that can have no such partner this step is
    // left out of the sweep, and its shape is not looked at (the board's cells, while nothing that
    // moves is a trigger).
    std::erase_if(entries, [&](const Entry& e) {
        if (e.trigger) return !e.moves && !anyMoving;
        return e.moves ? !anyTrigger : !anyMovingTrigger;
    });
    for (Entry& e : entries) {
        e.shape = &e.collider->CachedShape();
        e.minX = e.shape->minX;
        e.maxX = e.shape->maxX;
    }
    // Sweep along x: only boxes whose x ranges meet are compared. Equal edges keep the id order.
    SortByLeftEdge(w);
    auto& order = w.order;
    // Two still things never meet: after a still entry only the moving ones are looked at.
    auto& moving = w.moving;
    auto& nextMoving = w.nextMoving;
    moving.clear();
    nextMoving.resize(order.size());
    for (size_t i = order.size(); i-- > 0;) {
        nextMoving[i] = static_cast<std::uint32_t>(moving.size());
        if (entries[order[i]].moves) moving.push_back(static_cast<std::uint32_t>(i));
    }
    std::reverse(moving.begin(), moving.end());
    for (auto& n : nextMoving) n = static_cast<std::uint32_t>(moving.size()) - n;
    auto& touching = w.touching;
    touching.clear();
    auto test = [&](const Entry& a, const Entry& b) {
        if (!a.trigger && !b.trigger) return;
        if (a.body && a.body == b.body) return;  // parts of one body
        if (ShapesOverlap(*a.shape, *b.shape)) touching.push_back(KeyOf(*a.collider, *b.collider));
    };
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry& a = entries[order[i]];
        if (a.moves) {
            for (size_t j = i + 1; j < order.size(); ++j) {
                const Entry& b = entries[order[j]];
                if (b.minX > a.maxX) break;
                test(a, b);
            }
        } else {
            for (size_t m = nextMoving[i]; m < moving.size(); ++m) {
                const Entry& b = entries[order[moving[m]]];
                if (b.minX > a.maxX) break;
                test(a, b);
            }
        }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    // Entries are in id order: a collider of this step is found by its id.
    auto find = [&](std::uint64_t id) {
        auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const Entry& e, std::uint64_t v) { return e.collider->id() < v; });
        return it->collider;
    };
    // One walk over the touching pairs and the known contacts, both by key: a pair in both stays, a
    // new pair enters, a known contact no longer touching exits.
    auto& merged = w.merged;
    auto& exits = w.exits;
    auto& others = w.others;
    merged.clear();
    exits.clear();
    others.clear();
    size_t k = 0;
    for (const PairKey& key : touching) {
        for (; k < w.contacts.size() && w.contacts[k].first < key; ++k)
            exits.push_back({Call::Exit, w.contacts[k].first, w.contacts[k].second});
        if (k < w.contacts.size() && w.contacts[k].first == key) {
            others.push_back({Call::Stay, key, w.contacts[k].second});
            merged.push_back(std::move(w.contacts[k]));
            ++k;
        } else {
            Contact c{find(key.first), find(key.second)};
            others.push_back({Call::Enter, key, c});
            merged.emplace_back(key, std::move(c));
        }
    }
    for (; k < w.contacts.size(); ++k) exits.push_back({Call::Exit, w.contacts[k].first, w.contacts[k].second});
    w.contacts.swap(merged);

    // Exits first, then entries and stays, each in id order.
    for (size_t i = 0; i < exits.size(); ++i) TellEnd(exits[i].contact);
    for (size_t i = 0; i < others.size(); ++i) {
        const Event& e = others[i];
        // A contact that a handler ended meanwhile (by disabling a collider) is not reported again.
        for (int side = 0; side < 2; ++side) {
            auto it = FindContact(w, e.key);
            if (it == w.contacts.end()) break;
            Contact& c = it->second;
            if (e.call == Call::Enter) (side == 0 ? c.toldA : c.toldB) = true;
            const Ref<Collider2D> self = side == 0 ? c.a : c.b, other = side == 0 ? c.b : c.a;
            TellOne(self, other, e.call);
        }
    }
}

}  // namespace platform
