#include "platform/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/SweepOut.h"

namespace platform {

namespace {

// Timers compare with a little slack so that six frames of 1/60 s make 0.1 s.

}  // namespace

struct Scheduler::Entry {
    WeakLife owner;
    std::string key;
    double due = 0;        // clock time at which it fires
    double interval = 0;   // repeating calls only
    bool repeat = false;
    std::shared_ptr<std::function<void()>> fn;  // shared so a call may replace itself while it runs
    std::uint64_t sequence = 0;  // order of first scheduling
    std::uint64_t since = 0;     // frame in which it was (re)scheduled
    bool removed = false;
};

bool Scheduler::KeyLess::operator()(const Key& a, const Key& b) const {
    if (a.owner != b.owner) return a.owner < b.owner;
    return a.key < b.key;
}
bool Scheduler::KeyLess::operator()(const Key& a, const View& b) const {
    if (a.owner != b.owner) return a.owner < b.owner;
    return std::string_view(a.key) < b.key;
}
bool Scheduler::KeyLess::operator()(const View& a, const Key& b) const {
    if (a.owner != b.owner) return a.owner < b.owner;
    return a.key < std::string_view(b.key);
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Functions may hold objects whose destructors call back in: let them find nothing.
    auto entries = std::move(_entries);
    _entries.clear();
    _index.clear();
}

void Scheduler::Once(WeakLife owner, std::string key, float delay, std::function<void()> fn) {
    Schedule(std::move(owner), std::move(key), delay, false, 0, std::move(fn));
}

void Scheduler::Repeat(WeakLife owner, std::string key, float firstDelay, float interval,
                       std::function<void()> fn) {
    Schedule(std::move(owner), std::move(key), firstDelay, true, interval, std::move(fn));
}

void Scheduler::Schedule(WeakLife owner, std::string key, float delay, bool repeat, float interval,
                         std::function<void()> fn) {
    if (!IsAlive(owner) || !fn) return;
    const double wait = delay > 0 ? delay : 0;  // NaN and negative delays count as none
    Entry* entry = FindLive(owner, key);
    if (!entry) {
        std::unique_ptr<Entry> created;
        if (!_spareEntries.empty()) {
            created = std::move(_spareEntries.back());
            _spareEntries.pop_back();
        } else {
            created = std::make_unique<Entry>();
        }
        created->owner = owner;
        created->key = key;
        created->sequence = ++_nextSequence;
        created->removed = false;
        entry = created.get();
        _entries.push_back(std::move(created));
        if (!_spareNodes.empty()) {
            Index::node_type node = std::move(_spareNodes.back());
            _spareNodes.pop_back();
            node.key().owner = owner;
            node.key().key = std::move(key);
            node.mapped() = entry;
            _index.insert(std::move(node));
        } else {
            _index.emplace(Key{std::move(owner), std::move(key)}, entry);
        }
    }
    entry->due = Now() + wait;
    entry->repeat = repeat;
    entry->interval = repeat && interval > 0 ? interval : 0;
    // A function nobody else holds (no call of it is running) takes the new one in place.
    if (entry->fn && entry->fn.use_count() == 1)
        *entry->fn = std::move(fn);
    else
        entry->fn = std::make_shared<std::function<void()>>(std::move(fn));
    entry->since = CurrentFrame();
}

bool Scheduler::Cancel(const WeakLife& owner, std::string_view key) {
    Entry* entry = FindLive(owner, key);
    if (!entry) return false;
    Remove(*entry);
    if (!_ticking) Sweep();
    return true;
}

void Scheduler::CancelAll(const WeakLife& owner) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (!entry.removed && entry.owner == owner) Remove(entry);
    }
    if (!_ticking) Sweep();
}

bool Scheduler::IsScheduled(const WeakLife& owner, std::string_view key) const {
    return IsAlive(owner) && FindLive(owner, key) != nullptr;
}

float Scheduler::TimeLeft(const WeakLife& owner, std::string_view key) const {
    const Entry* entry = IsAlive(owner) ? FindLive(owner, key) : nullptr;
    if (!entry) return -1;
    return static_cast<float>(std::max(0.0, entry->due - Now()));
}

void Scheduler::Tick(float dt) {
    if (_ticking) {
        Log::Error("Scheduler::Tick called from inside a scheduled call; tick the scheduler once per frame only.");
        return;
    }
    _ticking = true;
    ++_ticks;
    if (dt > 0) _now += dt;
    const std::uint64_t frame = CurrentFrame();
    const double now = Now();

    std::vector<Entry*>& due = _due;
    due.clear();
    for (const auto& e : _entries) {
        if (e->removed) continue;
        if (!IsAlive(e->owner)) {
            Remove(*e);
            continue;
        }
        if (e->since < frame && e->due <= now + kTimeEpsilon) due.push_back(e.get());
    }
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });

    for (Entry* e : due) {
        // Earlier calls of this tick may have cancelled, re-scheduled or killed the owner of this one.
        if (e->removed || e->since >= frame) continue;
        if (!IsAlive(e->owner)) {
            Remove(*e);
            continue;
        }
        std::shared_ptr<std::function<void()>> fn = e->fn;
        if (e->repeat) {
            double next = e->due + e->interval;
            if (next <= now + kTimeEpsilon) next = now + e->interval;  // behind: drop the missed calls
            e->due = next;
        } else {
            Remove(*e);  // before the call, so the call may schedule its own key again
        }
        try {
            (*fn)();
        } catch (const std::exception& ex) {
            Log::Error("Scheduled call \"" + e->key + "\" threw: " + ex.what());
        } catch (...) {
            Log::Error("Scheduled call \"" + e->key + "\" threw an unknown exception");
        }
    }
    _ticking = false;
    Sweep();
}

Scheduler::Entry* Scheduler::FindLive(const WeakLife& owner, std::string_view key) const {
    auto it = _index.find(KeyLess::View{owner, key});
    return it == _index.end() ? nullptr : it->second;
}

void Scheduler::Remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    auto it = _index.find(KeyLess::View{entry.owner, entry.key});
    if (it == _index.end() || it->second != &entry) return;
    Index::node_type node = _index.extract(it);
    if (_spareNodes.size() < MaxSpare) _spareNodes.push_back(std::move(node));
}

void Scheduler::Sweep() {
    // A sweep that a function's destructor starts leaves its entries to the next one.
    if (_sweeping) return;
    _sweeping = true;
    // Move the removed entries out first: destroying their functions may call back in.
    std::vector<std::unique_ptr<Entry>>& removed = _removed;
    removed.clear();
    const auto kept = SweepOut(_entries, removed, [](const auto& e) { return e->removed; });
    _entries.erase(kept, _entries.end());
    for (std::unique_ptr<Entry>& e : removed) {
        // The function goes now (what it holds is freed); the entry and its room stay for a later call.
        if (e->fn && e->fn.use_count() == 1)
            *e->fn = nullptr;
        else
            e->fn.reset();
        if (_spareEntries.size() < MaxSpare) _spareEntries.push_back(std::move(e));
    }
    removed.clear();
    _sweeping = false;
}

}  // namespace platform
