#pragma once
// A small dictionary that keeps its keys in insertion order.
//
// The game's tables use maps as ordered lists (skill slots, card groups,
// reward lists) and code walks them in the order of the file, so every map
// read from a table is one of these. Lookups are linear: table maps hold a
// handful of entries. Assigning to an existing key keeps its place.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game::data {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }

    [[nodiscard]] size_t size() const noexcept { return _items.size(); }
    [[nodiscard]] bool empty() const noexcept { return _items.empty(); }
    void clear() noexcept { _items.clear(); }
    void reserve(size_t n) { _items.reserve(n); }

    iterator begin() noexcept { return _items.begin(); }
    iterator end() noexcept { return _items.end(); }
    const_iterator begin() const noexcept { return _items.begin(); }
    const_iterator end() const noexcept { return _items.end(); }

    // The entry with this key, or end().
    iterator find(const K& key) {
        return std::find_if(_items.begin(), _items.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(_items.begin(), _items.end(), [&](const value_type& e) { return e.first == key; });
    }
    [[nodiscard]] bool contains(const K& key) const { return find(key) != end(); }

    // The value of a key, or null when the key is absent.
    V* Get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* Get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    // The value of a key that must be present (throws std::out_of_range otherwise).
    V& at(const K& key) {
        if (V* v = Get(key)) return *v;
        throw std::out_of_range("OrderedMap: no such key");
    }
    const V& at(const K& key) const {
        if (const V* v = Get(key)) return *v;
        throw std::out_of_range("OrderedMap: no such key");
    }

    // The value of a key, appended with a default value when absent.
    V& operator[](const K& key) {
        if (V* v = Get(key)) return *v;
        _items.emplace_back(key, V{});
        return _items.back().second;
    }

    // Sets a key's value; a new key goes to the end, an existing one keeps its place.
    // Returns true when the key was new.
    template <class U>
    bool insert_or_assign(const K& key, U&& value) {
        if (V* v = Get(key)) {
            *v = std::forward<U>(value);
            return false;
        }
        _items.emplace_back(key, std::forward<U>(value));
        return true;
    }

    // Adds a key that is not yet present; returns false (and changes nothing) when it is.
    template <class U>
    bool insert(const K& key, U&& value) {
        if (contains(key)) return false;
        _items.emplace_back(key, std::forward<U>(value));
        return true;
    }

    // Removes a key; the others keep their order. Returns whether it was present.
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) return false;
        _items.erase(it);
        return true;
    }
    iterator erase(const_iterator it) { return _items.erase(it); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._items == b._items; }

private:
    std::vector<value_type> _items;
};

}  // namespace game::data
