#pragma once
// A list of listeners told of an event, in the order they were added.
//
// Add returns an id; the listener removes itself with that id when it goes
// away. A listener removed while the list is being called (by itself or by
// another listener) is not called after its removal; one added during a call
// waits for the next call.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace game::data {

template <class Arg>
class ListenerList {
public:
    using Handler = std::function<void(const Arg&)>;
    using Id = uint64_t;

    // Adds a listener at the end; returns the id that removes it.
    Id Add(Handler handler) {
        const Id id = ++_lastId;
        _entries.push_back({id, std::move(handler)});
        return id;
    }

    // Removes the listener with this id; returns whether it was there.
    bool Remove(Id id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->id == id) {
                _entries.erase(it);
                return true;
            }
        return false;
    }

    // Calls every listener in order.
    void Call(const Arg& arg) {
        const auto snapshot = _entries;  // listeners may add or remove during the call
        for (const auto& entry : snapshot)
            if (Contains(entry.id) && entry.handler) entry.handler(arg);
    }

    [[nodiscard]] size_t Count() const noexcept { return _entries.size(); }
    void Clear() noexcept { _entries.clear(); }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    bool Contains(Id id) const {
        for (const auto& e : _entries)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> _entries;
    Id _lastId = 0;
};

}  // namespace game::data
