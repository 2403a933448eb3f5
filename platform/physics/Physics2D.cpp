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

using Key = std::pair<std::uint64_t, std::uint64_t>;

struct Contact {
    Ref<Collider2D> a, b;  // a has the smaller id
    // Which sides heard of the start: only those hear of the end.
    bool toldA = false, toldB = false;
};
using ContactEntry = std::pair<Key, Contact>;

enum class Call { Enter, Stay, Exit };

struct Event {
    Call call;
    Key key;
    Contact contact;
};

struct Entry {
    Collider2D* collider;
    const Rigidbody2D* body;
    bool moves;    // belongs to a body that is not Static
    bool trigger;  // the collider's isTrigger, as of this step
    WorldShape shape;
};

struct World {
    const Engine* engine = nullptr;
    std::vector<Collider2D*> colliders;  // enabled, by id
    std::vector<Rigidbody2D*> bodies;    // enabled, in the order they were enabled
    std::vector<ContactEntry> contacts;  // by key
    Ref<GameObject> keeper;
    // What one step works with, kept from frame to frame so that a step allocates nothing.
    std::vector<Entry> entries;         // by collider id
    std::vector<std::uint32_t> order;   // entries by the left edge of their bounds
    std::vector<std::uint32_t> moving;  // the places in `order` of the entries that move
    std::vector<std::uint32_t> nextMoving;  // per place in `order`: the first of `moving` after it
    std::vector<Key> touching;          // by key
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

Key KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.id() < b.id() ? Key{a.id(), b.id()} : Key{b.id(), a.id()};
}

std::vector<ContactEntry>::iterator FindContact(World& w, const Key& key) {
    auto it = std::lower_bound(w.contacts.begin(), w.contacts.end(), key,
                               [](const ContactEntry& e, const Key& k) { return e.first < k; });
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
    EnsureKeeper();
}

void Physics2D::Remove(Collider2D& collider) {
    World& w = State();
    std::erase(w.colliders, &collider);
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
    EnsureKeeper();
}

void Physics2D::Remove(Rigidbody2D& body) { std::erase(State().bodies, &body); }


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

    auto& entries = w.entries;
    entries.clear();
    for (Collider2D* c : w.colliders) {
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        const Rigidbody2D* body = c->attachedRigidbody();
        if (body && !body->simulated) continue;
        entries.push_back({c, body, body && body->bodyType != Rigidbody2D::BodyType::Static, c->isTrigger, c->Shape()});
    }
    // Sweep along x: only boxes whose x ranges meet are compared. Equal edges keep the id order.
    auto& order = w.order;
    order.resize(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float ax = entries[a].shape.minX, bx = entries[b].shape.minX;
        return ax < bx || (!(bx < ax) && a < b);
    });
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
        if (ShapesOverlap(a.shape, b.shape)) touching.push_back(KeyOf(*a.collider, *b.collider));
    };
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry& a = entries[order[i]];
        if (a.moves) {
            for (size_t j = i + 1; j < order.size(); ++j) {
                const Entry& b = entries[order[j]];
                if (b.shape.minX > a.shape.maxX) break;
                test(a, b);
            }
        } else {
            for (size_t m = nextMoving[i]; m < moving.size(); ++m) {
                const Entry& b = entries[order[moving[m]]];
                if (b.shape.minX > a.shape.maxX) break;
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
    for (const Key& key : touching) {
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
