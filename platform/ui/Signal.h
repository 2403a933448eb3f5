#pragma once
// A list of listeners called in the order they were added (a button's onClick).
//
// A listener may be tied to an owner's life: once the owner is destroyed the
// listener is dropped instead of called. A listener that is not an engine
// object holds a Connection instead: the listener goes when its connection
// does. Listeners may add or remove listeners while the signal runs; the
// change applies from the next Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Handle.h"

namespace platform {

// The life of one listener: destroying (or resetting) the connection drops the listener.
// Movable, not copyable: one listener, one owner.
class Connection {
public:
    Connection() = default;
    [[nodiscard]] bool Connected() const { return _life && _life->IsAliveNow(); }
    // Drops the listener now.
    void Disconnect() { _life.reset(); }

private:
    template <class...>
    friend class Signal;
    std::unique_ptr<Living> _life;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint32_t;

    // Adds a listener; the id removes it again.
    Id AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    // Adds a listener that is dropped once `owner` is destroyed.
    Id AddListener(const WeakLife& owner, Listener listener) { return Add(std::move(listener), owner, true); }
    // Adds a listener that lives as long as the returned connection.
    [[nodiscard]] Connection Connect(Listener listener) {
        Connection connection;
        connection._life = std::make_unique<Living>();
        Add(std::move(listener), connection._life->Life(), true);
        return connection;
    }
    bool RemoveListener(Id id) {
        return std::erase_if(_entries, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { _entries.clear(); }
    // The listeners that would be called now.
    [[nodiscard]] size_t listenerCount() const {
        size_t n = 0;
        for (const Entry& e : _entries)
            if (!e.owned || IsAlive(e.owner)) ++n;
        return n;
    }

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
