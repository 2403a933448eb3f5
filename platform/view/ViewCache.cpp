#include "platform/view/ViewCache.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/view/WorldRenderer.h"

namespace platform {

template <class T>
bool ViewParts::Part<T>::usable() const {
    return component->enabled() && !component->IsDestroying();
}
template struct ViewParts::Part<ILayoutElement>;
template struct ViewParts::Part<ILayoutController>;

namespace {

struct Entry {
    WeakLife life;
    // The first tick of the objects' change clock after the parts were read: a later stamp on the object
    // (a component added, freed, switched, ...) means they are read again.
    std::uint64_t readAt = 0;
    ViewParts parts;
};

// Objects to their entries: open addressing with linear probing over a power-of-two table, so a
// lookup is a multiply, a shift and (nearly always) one slot.
struct Cache {
    struct Slot {
        const GameObject* key = nullptr;
        std::unique_ptr<Entry> entry;
    };
    std::vector<Slot> slots = std::vector<Slot>(1024);
    size_t used = 0;
    int bits = 10;

    [[nodiscard]] size_t Home(const GameObject* key) const {
        return size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    }
    Slot* Find(const GameObject* key) {
        const size_t mask = slots.size() - 1;
        for (size_t i = Home(key);; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.key == key) return &s;
            if (!s.key) return nullptr;
        }
    }
    Slot& Place(const GameObject* key, std::unique_ptr<Entry> entry) {
        const size_t mask = slots.size() - 1;
        size_t i = Home(key);
        while (slots[i].key) i = (i + 1) & mask;
        slots[i].key = key;
        slots[i].entry = std::move(entry);
        ++used;
        return slots[i];
    }
    // Drops destroyed objects and resizes so that the table stays at most half full.
    void Rebuild() {
        std::vector<Slot> old = std::move(slots);
        size_t live = 0;
        for (const Slot& s : old)
            if (s.key && !s.entry->life.expired()) ++live;
        bits = 10;
        while ((size_t(1) << bits) < live * 4) ++bits;
        slots = std::vector<Slot>(size_t(1) << bits);
        used = 0;
        for (Slot& s : old)
            if (s.key && !s.entry->life.expired()) Place(s.key, std::move(s.entry));
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Build(Entry& e, const GameObject& o) {
    e.life = o.Life();
    e.readAt = GameObject::changeClock() + 1;
    ViewParts& p = e.parts;
    // Cleared, not replaced: the lists keep their room.
    p.rect = nullptr;
    p.scroll = nullptr;
    p.graphics.clear();
    p.groups.clear();
    p.canvases.clear();
    p.renderers.clear();
    p.layoutElements.clear();
    p.sizes.clear();
    p.controllers.clear();
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (auto* r = dynamic_cast<UiRect*>(c); r && !p.rect) p.rect = r;
        if (auto* g = dynamic_cast<Graphic*>(c)) p.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) p.groups.push_back(g);
        if (auto* k = dynamic_cast<Canvas*>(c)) p.canvases.push_back(k);
        if (auto* w = dynamic_cast<WorldRenderer*>(c)) p.renderers.push_back(w);
        if (auto* l = dynamic_cast<LayoutElement*>(c)) p.layoutElements.push_back(l);
        if (auto* s = dynamic_cast<ILayoutElement*>(c)) p.sizes.push_back({s, c});
        if (auto* s = dynamic_cast<ILayoutController*>(c)) p.controllers.push_back({s, c});
        if (auto* s = dynamic_cast<ScrollView*>(c); s && !p.scroll) p.scroll = s;
    }
}

}  // namespace

const ViewParts& ViewCache::Of(const GameObject& object) {
    Cache& cache = TheCache();
    if (Cache::Slot* slot = cache.Find(&object)) {
        Entry& e = *slot->entry;
        // A live entry belongs to this very object; a dead one to an earlier object at the same address.
        if (e.life.expired() || object.changeStamp() >= e.readAt) Build(e, object);
        return e.parts;
    }
    if ((cache.used + 1) * 2 > cache.slots.size()) cache.Rebuild();
    auto entry = std::make_unique<Entry>();
    Build(*entry, object);
    return cache.Place(&object, std::move(entry)).entry->parts;
}

}  // namespace platform
