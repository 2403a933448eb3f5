#pragma once
// A list of listeners called in the order they were added (a button's onClick).
//
// A listener may be tied to an owner's life: once the owner is destroyed the
// listener is dropped instead of called. Listeners may add or remove listeners
// while the signal runs; the change applies from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace platform {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint32_t;

    // Adds a listener; the id removes it again.
    Id AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    // Adds a listener that is dropped once `owner` is destroyed.
    Id AddListener(const WeakLife& owner, Listener listener) { return Add(std::move(listener), owner, true); }
    bool RemoveListener(Id id) {
        return std::erase_if(_entries, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { _entries.clear(); }
    [[nodiscard]] size_t listenerCount() const { return _entries.size(); }

    // Calls every listener present when the call starts, in order.
    void Invoke(Args... args) {
        std::erase_if(_entries, [](const Entry& e) { return e.owned && !IsAlive(e.owner); });
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& e : snapshot) {
            if (e.owned && !IsAlive(e.owner)) continue;
            if (e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        Id id = 0;
        Listener listener;
        WeakLife owner;
        bool owned = false;
    };
    Id Add(Listener listener, WeakLife owner, bool owned) {
        const Id id = ++_nextId;
        _entries.push_back({id, std::move(listener), std::move(owner), owned});
        return id;
    }
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

}  // namespace platform
