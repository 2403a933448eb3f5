#pragma once
// A bounded cache that forgets what was used longest ago.
//
// Entries have a cost (pixels for textures, 1 for small values); when the
// count or the total cost passes its limit, the least recently used entries
// are dropped (their values destroyed) until both fit again. The entry just
// added is never dropped, so a single oversized value still works once.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

template <typename Value>
class LruCache {
public:
    LruCache(size_t maxCount, size_t maxCost) : _maxCount(maxCount), _maxCost(maxCost) {}

    // The value under key, now the most recent; nullptr when absent.
    Value* Find(const std::string& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->value;
    }

    // Stores a value (replacing one under the same key) and returns it.
    Value& Put(const std::string& key, Value value, size_t cost = 1) {
        Erase(key);
        _order.push_front(Entry{key, std::move(value), cost});
        _index.emplace(key, _order.begin());
        _cost += cost;
        while (_order.size() > 1 && (_order.size() > _maxCount || _cost > _maxCost)) {
            _cost -= _order.back().cost;
            _index.erase(_order.back().key);
            _order.pop_back();
        }
        return _order.front().value;
    }

    void Erase(const std::string& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return;
        _cost -= it->second->cost;
        _order.erase(it->second);
        _index.erase(it);
    }

    void Clear() {
        _index.clear();
        _order.clear();
        _cost = 0;
    }

    [[nodiscard]] size_t Size() const { return _order.size(); }
    [[nodiscard]] size_t Cost() const { return _cost; }

private:
    struct Entry {
        std::string key;
        Value value;
        size_t cost;
    };
    size_t _maxCount;
    size_t _maxCost;
    size_t _cost = 0;
    std::list<Entry> _order;  // most recent first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> _index;
};

}  // namespace platform
