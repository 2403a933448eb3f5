#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "platform/Engine.h"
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

struct World {
    const Engine* engine = nullptr;
    std::vector<Collider2D*> colliders;  // enabled, by id
    std::vector<Rigidbody2D*> bodies;    // enabled, in the order they were enabled
    std::map<Key, Contact> contacts;
    Ref<GameObject> keeper;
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

// Runs the trigger handlers on `self`'s object (and its body's object) about `other`.
enum class Call { Enter, Stay, Exit };
void Tell(Collider2D& self, Collider2D& other, Call call) {
    std::vector<Ref<Component>> targets;
    auto gather = [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<ITriggerHandler*>(c.get())) targets.emplace_back(c.get());
    };
    gather(self.gameObject());
    if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        gather(body->gameObject());
    const Ref<Collider2D> otherRef(&other);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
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
    for (auto it = w.contacts.begin(); it != w.contacts.end();) {
        if (it->first.first == collider.id() || it->first.second == collider.id()) {
            ended.push_back(it->second);
            it = w.contacts.erase(it);
        } else {
            ++it;
        }
    }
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
    return State().contacts.contains(KeyOf(a, b));
}

void Physics2D::Step(float dt) {
    World& w = State();
    {
        std::vector<Ref<Rigidbody2D>> bodies(w.bodies.begin(), w.bodies.end());
        for (const auto& ref : bodies)
            if (Rigidbody2D* b = ref.Get(); b && !b->IsDestroying() && b->isActiveAndEnabled()) b->Integrate(dt);
    }

    struct Entry {
        Collider2D* collider;
        const Rigidbody2D* body;
        bool moves;  // belongs to a body that is not Static
        WorldShape shape;
    };
    std::vector<Entry> entries;
    for (Collider2D* c : colliders()) {
        const Rigidbody2D* body = c->attachedRigidbody();
        if (body && !body->simulated) continue;
        entries.push_back({c, body, body && body->bodyType != Rigidbody2D::BodyType::Static, c->Shape()});
    }
    // Sweep along x: only boxes whose x ranges meet are compared.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].shape.minX < entries[b].shape.minX; });
    std::set<Key> touching;
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry& a = entries[order[i]];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Entry& b = entries[order[j]];
            if (b.shape.minX > a.shape.maxX) break;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.moves && !b.moves) continue;  // two still things never meet
            if (a.body && a.body == b.body) continue;  // parts of one body
            if (ShapesOverlap(a.shape, b.shape)) touching.insert(KeyOf(*a.collider, *b.collider));
        }
    }

    struct Event {
        Call call;
        Key key;
        Contact contact;
    };
    std::vector<Event> events;
    std::map<Key, Collider2D*> byId;
    for (const Entry& e : entries) byId[{e.collider->id(), 0}] = e.collider;
    auto find = [&](std::uint64_t id) { return byId.at({id, 0}); };
    for (const Key& key : touching) {
        auto it = w.contacts.find(key);
        if (it != w.contacts.end()) {
            events.push_back({Call::Stay, key, it->second});
        } else {
            Contact c{find(key.first), find(key.second)};
            w.contacts.emplace(key, c);
            events.push_back({Call::Enter, key, c});
        }
    }
    for (auto it = w.contacts.begin(); it != w.contacts.end();) {
        if (!touching.contains(it->first)) {
            events.push_back({Call::Exit, it->first, it->second});
            it = w.contacts.erase(it);
        } else {
            ++it;
        }
    }
    // Exits first, then entries and stays, each in id order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return (a.call == Call::Exit) > (b.call == Call::Exit); });
    for (const Event& e : events) {
        if (e.call == Call::Exit) {
            TellEnd(e.contact);
            continue;
        }
        // A contact that a handler ended meanwhile (by disabling a collider) is not reported again.
        for (int side = 0; side < 2; ++side) {
            auto it = w.contacts.find(e.key);
            if (it == w.contacts.end()) break;
            Contact& c = it->second;
            if (e.call == Call::Enter) (side == 0 ? c.toldA : c.toldB) = true;
            const Ref<Collider2D> self = side == 0 ? c.a : c.b, other = side == 0 ? c.b : c.a;
            TellOne(self, other, e.call);
        }
    }
}

}  // namespace platform
