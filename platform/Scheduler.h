#pragma once
// Named delayed and repeating calls on the engine clock.
//
// A call belongs to an owner (a component's Life()) and has a key that is unique
// per owner: scheduling a key that already exists updates that call (its delay,
// interval and function) instead of adding a second one. Calls of a destroyed
// owner are dropped without being made.
//
// Timing rules:
// - Delays count from the engine time of the frame in which the call was
//   scheduled (with the engine's FrameClock; without one, from the Tick clock),
//   and a call never fires in the frame in which it was scheduled: a delay of 0
//   fires in the next frame. Once(0.1) made in frame N fires in the first frame
//   whose time is at least 0.1 s later.
// - Calls due in the same Tick fire in order of their due time, then in the
//   order they were first scheduled.
// - A repeating call fires at most once per Tick and keeps its phase
//   (due, due + interval, due + 2 × interval, ...), so it does not drift. When a
//   long frame leaves it more than one interval behind, the missed calls are
//   dropped, not made up: the next one is due one interval after this tick. A
//   repeating 0.1 s call therefore fires about every 0.1 s and never in bursts.
// - Cancelling, or an owner dying, during Tick takes effect at once: a call that
//   is cancelled before its turn in the same Tick does not fire. Removed entries
//   are swept at the end of the Tick.
// - A call that throws is logged and the clock goes on; a repeating call stays
//   scheduled.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FrameClock.h"
#include "platform/Handle.h"

namespace platform {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls fn once, delay seconds from now.
    void Once(WeakLife owner, std::string key, float delay, std::function<void()> fn);
    // Calls fn firstDelay seconds from now and then every interval seconds.
    void Repeat(WeakLife owner, std::string key, float firstDelay, float interval, std::function<void()> fn);
    // Removes a call; false when there was none.
    bool Cancel(const WeakLife& owner, std::string_view key);
    // Removes every call of an owner.
    void CancelAll(const WeakLife& owner);
    // Whether the owner (still alive) has a call under this key.
    [[nodiscard]] bool IsScheduled(const WeakLife& owner, std::string_view key) const;
    // Seconds until the call is due (0 when overdue), or a negative number when there is none.
    [[nodiscard]] float TimeLeft(const WeakLife& owner, std::string_view key) const;
    // Advances the clock by dt and makes the calls that are due.
    void Tick(float dt);

    // Number of scheduled calls (dead owners' calls count until the next Tick).
    [[nodiscard]] size_t Count() const noexcept { return _index.size(); }
    // The clock's seconds: the engine's time, or Tick time so far without a FrameClock.
    [[nodiscard]] double Now() const { return _clock ? _clock().time : _now; }
    // Times and frames are then the engine's.
    void SetFrameClock(FrameClock clock) { _clock = std::move(clock); }

private:
    struct Entry;
    struct Key {
        WeakLife owner;
        std::string key;
    };
    struct KeyLess {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const;
        struct View {
            const WeakLife& owner;
            std::string_view key;
        };
        bool operator()(const Key& a, const View& b) const;
        bool operator()(const View& a, const Key& b) const;
    };

    void Schedule(WeakLife owner, std::string key, float delay, bool repeat, float interval,
                  std::function<void()> fn);
    Entry* FindLive(const WeakLife& owner, std::string_view key) const;
    void Remove(Entry& entry);
    void Sweep();
    [[nodiscard]] std::uint64_t CurrentFrame() const { return _clock ? _clock().frame : _ticks; }

    using Index = std::map<Key, Entry*, KeyLess>;
    // Removed entries and index nodes are kept for the next calls, so a steady game schedules without the heap.
    static constexpr size_t MaxSpare = 1024;

    std::vector<std::unique_ptr<Entry>> _entries;  // in order of first scheduling
    Index _index;                                  // the live entries by owner and key
    std::vector<Entry*> _due;                      // the calls of one Tick, kept with its room
    std::vector<std::unique_ptr<Entry>> _removed;  // one Sweep's removed entries, kept with its room
    std::vector<std::unique_ptr<Entry>> _spareEntries;
    std::vector<Index::node_type> _spareNodes;
    bool _sweeping = false;
    double _now = 0;
    std::uint64_t _ticks = 0;
    std::uint64_t _nextSequence = 0;
    bool _ticking = false;
    FrameClock _clock;
};

}  // namespace platform
