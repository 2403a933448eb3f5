#pragma once
// Keys to 32-bit numbers in one flat table (open addressing, grown at half full), for the record ids
// the reader and the writer look up once or twice per record: no allocation per key, unlike a node map.
// Keys are copied in; a key that views text must outlive the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace platform::nrbf {

template <class Key, class Hash = std::hash<Key>>
class FlatIds {
public:
    static constexpr uint32_t kAbsent = std::numeric_limits<uint32_t>::max();

    // Room for `count` keys without growing.
    void Reserve(size_t count) {
        size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        if (capacity > _slots.size()) Rehash(capacity);
    }
    [[nodiscard]] uint32_t Find(const Key& key) const {
        if (_slots.empty()) return kAbsent;
        for (size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
            const Slot& slot = _slots[i];
            if (slot.value == kAbsent) return kAbsent;
            if (slot.key == key) return slot.value;
        }
    }
    [[nodiscard]] bool Contains(const Key& key) const { return Find(key) != kAbsent; }
    // Adds a key that is not present yet; `value` must not be kAbsent.
    void Add(const Key& key, uint32_t value) {
        if ((_count + 1) * 2 > _slots.size()) Rehash(std::max<size_t>(16, _slots.size() * 2));
        Put(key, value);
        ++_count;
    }

private:
    struct Slot {
        Key key{};
        uint32_t value = kAbsent;
    };
    [[nodiscard]] size_t Home(const Key& key) const {
        // The multiplier spreads keys that differ in their low bits only (ids 1, 2, 3, aligned pointers).
        const auto h = static_cast<uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (_slots.size() - 1);
    }
    void Put(const Key& key, uint32_t value) {
        size_t i = Home(key);
        while (_slots[i].value != kAbsent) i = (i + 1) & (_slots.size() - 1);
        _slots[i] = {key, value};
    }
    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(capacity, Slot{});
        for (const Slot& slot : old)
            if (slot.value != kAbsent) Put(slot.key, slot.value);
    }

    std::vector<Slot> _slots;
    size_t _count = 0;
};

}  // namespace platform::nrbf
