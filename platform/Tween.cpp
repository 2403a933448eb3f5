/*
 * Advances values and timelines from one clock step per frame. Handle calls are passed to the
 * manager by id, and Tick hands each top-level item its total elapsed time, which Advance turns
 * into eased progress for a tween or into step times for a sequence, recursing through nested
 * ones. Ownership sits in _items until Place moves an item into a step of its parent; _byId holds
 * plain pointers to both kinds. User code may kill, create or place items at almost any point, so
 * ending only marks an item and removes its ids, and the memory goes in Sweep once nothing is
 * playing. Steps have to be placed before their sequence first plays.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/SweepOut.h"

namespace platform {

namespace detail {

// What a tween moves: reads its start value when it starts, then applies eased progress.
struct TweenTrack {
    // Items own their track through a pointer to this base, so the destructor has to be virtual
    // for the captured getter and setter to be released.
    virtual ~TweenTrack() = default;
    // Called once in a tween's life, after its delay; later loops and sequence passes reuse the
    // start value it stored.
    virtual void Start() = 0;
    // k is progress after easing, so it can fall below 0 or rise above 1 with curves that
    // overshoot.
    virtual void Apply(float k) = 0;
};

}  // namespace detail

namespace {

// Timers compare with a little slack so that six frames of 1/60 s make 0.1 s.
// A sequence shorter than a frame that loops without end plays at most this many passes per tick.
constexpr int MaxPassesPerAdvance = 1000;

// k is not clamped: from 0 to 10 with k = 1.1 gives 11, which is how an overshooting ease shows in
// the value.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Lerp(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return Vec3::Lerp(a, b, k); }
// Works in float so that a falling channel does not wrap: 200 to 100 at k = 0.25 gives 175. From 0
// to 255 at k = 1.1 the result is about 280, and converting that to uint8_t without the clamp
// would be undefined.
uint8_t LerpChannel(uint8_t a, uint8_t b, float k) {
    const float v = std::round(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * k);
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));  // Back and Elastic overshoot
}
Color Lerp(Color a, Color b, float k) {
    return {LerpChannel(a.r, b.r, k), LerpChannel(a.g, b.g, k), LerpChannel(a.b, b.b, k), LerpChannel(a.a, b.a, k)};
}

// Holds both ends in their own type, and the overloads of Lerp above choose the right blend. With
// a getter, the constructor's start value is only a placeholder until Start replaces it.
template <class T>
struct ValueTrack final : detail::TweenTrack {
    T from;
    T to;
    std::function<T()> getter;  // empty when the start value was given
    std::function<void(T)> setter;

    ValueTrack(T from_, T to_, std::function<T()> getter_, std::function<void(T)> setter_)
        : from(from_), to(to_), getter(std::move(getter_)), setter(std::move(setter_)) {}

    void Start() override {
        if (!getter) return;
        try {
            from = getter();
        } catch (const std::exception& e) {
            // With both ends equal the tween still runs its full time and fires its callbacks, but
            // it holds the end value instead of moving from an unknown start.
            from = to;
            Log::Error(std::string("Tween start value could not be read: ") + e.what());
        } catch (...) {
            from = to;
            Log::Error("Tween start value could not be read: unknown exception");
        }
    }
    void Apply(float k) override {
        if (setter) setter(Lerp(from, to, k));
    }
};

double SafeSeconds(float seconds) { return seconds > 0 ? seconds : 0; }  // NaN and negatives are none

}  // namespace

// ---- Items --------------------------------------------------------------------

struct TweenManager::Step {
    // Worked out once, at placement. Steps placed later do not move it, nor does a later change to
    // the length of an earlier step.
    double at = 0;                   // start on the sequence's timeline
    double span = 0;                 // an interval's length
    std::unique_ptr<Item> item;      // a tween or a nested sequence, or
    std::function<void()> callback;  // a callback, or neither (an interval)
    // Keeps a callback to one run per pass, since PlaySteps walks the timeline from the beginning
    // on each advance; ResetSteps clears it for the next pass.
    bool fired = false;
};

// One struct serves tweens and sequences, told apart by isSequence. Items live on the heap and
// keep their address when the owning pointer moves from _items into a Step, which keeps the plain
// pointers in _byId and parent valid. A parent owns its children, so it outlives their pointer to
// it.
struct TweenManager::Item {
    TweenId id;
    WeakLife target;
    bool isSequence = false;
    // A tween.
    std::unique_ptr<detail::TweenTrack> track;
    double duration = 0;
    Ease ease = Ease::Linear;
    // Both.
    double delay = 0;
    int loops = 1;  // -1 without end
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    // A sequence.
    std::vector<Step> steps;  // sorted by start; equal starts keep their order of placement
    double lastPlaced = 0;    // where Join places
    // Counts from 0. AdvanceSequence compares it with the pass the clock has reached to see which
    // passes still have to be played out.
    long long playedPass = 0; // the pass of the loop being played
    // Play state.
    Item* parent = nullptr;   // the sequence that plays it
    // A nested item's elapsed stays 0, because its time is derived from the parent's on each
    // advance.
    double elapsed = 0;       // top level: Tick time since it began
    bool started = false;     // past its delay (start value read)
    bool finished = false;    // reached its end (inside a sequence: for this pass)
    bool ended = false;       // top level: killed or completed, swept later
    // Makes Kill with complete end the item plainly when called from the item's own callbacks,
    // instead of advancing it again from within itself.
    bool playing = false;     // top level: being advanced right now
    std::uint64_t since = 0;  // frame of creation
};

// ---- Handles ------------------------------------------------------------------

bool Tween::IsActive() const { return _manager && _manager->IsActive(_id); }

// A sequence has no curve of its own, so the call is ignored for one. Like the other setters, it
// also does nothing once the id is gone from the manager.
Tween& Tween::SetEase(Ease ease) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr; item && !item->isSequence) item->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->delay = SafeSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) {
        // Any negative count becomes -1 and 0 becomes 1, so later code only has to tell endless
        // from at least one.
        item->loops = count < 0 ? -1 : std::max(count, 1);
        item->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_manager) _manager->Kill(_id, complete);
}

bool Sequence::IsActive() const { return _manager && _manager->IsActive(_id); }

// Covers one pass without the sequence's own delay and loops, though the delays and loops of its
// steps do count. Gives 0 once the sequence has ended.
float Sequence::Duration() const {
    auto* item = _manager ? _manager->Find(_id) : nullptr;
    return item ? static_cast<float>(_manager->Measure(*item)) : 0.0f;
}

// Only the id is passed on, so the tween must come from the same manager. A rejected step is
// logged by the manager and the chain simply goes on without it.
Sequence& Sequence::Append(const Tween& tween) {
    if (_manager) _manager->Place(_id, tween.Id(), 0, 0);
    return *this;
}
Sequence& Sequence::Append(const Sequence& sequence) {
    if (_manager) _manager->Place(_id, sequence.Id(), 0, 0);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (_manager) _manager->Place(_id, tween.Id(), 1, 0);
    return *this;
}
Sequence& Sequence::Join(const Sequence& sequence) {
    if (_manager) _manager->Place(_id, sequence.Id(), 1, 0);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (_manager) _manager->Place(_id, tween.Id(), 2, atTime);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Sequence& sequence) {
    if (_manager) _manager->Place(_id, sequence.Id(), 2, atTime);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (_manager) _manager->PlaceInterval(_id, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (_manager) _manager->PlaceCallback(_id, std::move(fn), true, 0);
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (_manager) _manager->PlaceCallback(_id, std::move(fn), false, atTime);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->delay = SafeSeconds(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->loops = count < 0 ? -1 : std::max(count, 1);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->onComplete = std::move(fn);
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
    if (auto* item = _manager ? _manager->Find(_id) : nullptr) item->onUpdate = std::move(fn);
    return *this;
}

void Sequence::Kill(bool complete) {
    if (_manager) _manager->Kill(_id, complete);
}

// ---- Creation -----------------------------------------------------------------

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Callbacks may hold objects whose destructors call back in: let them find nothing.
    _byId.clear();
    // The local vector destroys the items on return, while the members still exist. Clearing the
    // moved-from vector makes sure a destructor that calls back in walks an empty list.
    auto items = std::move(_items);
    _items.clear();
}

Tween TweenManager::MakeTween(WeakLife target, float duration, std::unique_ptr<detail::TweenTrack> track) {
    auto item = std::make_unique<Item>();
    // Incrementing first means the first id is 1, so the 0 of a default handle never matches an
    // item.
    item->id = TweenId{++_nextId};
    item->target = std::move(target);
    item->track = std::move(track);
    item->duration = SafeSeconds(duration);
    // Tick compares this frame with its own, so a tween does not receive the dt of the frame it
    // was made in.
    item->since = CurrentFrame();
    const TweenId id = item->id;
    _byId.emplace(id.value, item.get());
    _items.push_back(std::move(item));
    return Tween(this, id);
}

Tween TweenManager::To(WeakLife target, float from, float to, float duration, std::function<void(float)> setter) {
    // The null getter makes Start return early and keep the given start value.
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<float>>(from, to, nullptr, std::move(setter)));
}
Tween TweenManager::To(WeakLife target, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<Vec2>>(from, to, nullptr, std::move(setter)));
}
Tween TweenManager::To(WeakLife target, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<Vec3>>(from, to, nullptr, std::move(setter)));
}
Tween TweenManager::To(WeakLife target, Color from, Color to, float duration, std::function<void(Color)> setter) {
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<Color>>(from, to, nullptr, std::move(setter)));
}
Tween TweenManager::To(WeakLife target, std::function<float()> getter, float to, float duration,
                       std::function<void(float)> setter) {
    // The end value stands in as the start until Start calls the getter, after the delay.
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<float>>(to, to, std::move(getter), std::move(setter)));
}
Tween TweenManager::To(WeakLife target, std::function<Vec2()> getter, Vec2 to, float duration,
                       std::function<void(Vec2)> setter) {
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<Vec2>>(to, to, std::move(getter), std::move(setter)));
}
Tween TweenManager::To(WeakLife target, std::function<Vec3()> getter, Vec3 to, float duration,
                       std::function<void(Vec3)> setter) {
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<Vec3>>(to, to, std::move(getter), std::move(setter)));
}
Tween TweenManager::To(WeakLife target, std::function<Color()> getter, Color to, float duration,
                       std::function<void(Color)> setter) {
    return MakeTween(std::move(target), duration,
                     std::make_unique<ValueTrack<Color>>(to, to, std::move(getter), std::move(setter)));
}

Sequence TweenManager::CreateSequence(WeakLife target) {
    auto item = std::make_unique<Item>();
    item->id = TweenId{++_nextId};
    item->target = std::move(target);
    item->isSequence = true;
    item->since = CurrentFrame();
    const TweenId id = item->id;
    _byId.emplace(id.value, item.get());
    _items.push_back(std::move(item));
    return Sequence(this, id);
}

// ---- Placement on a timeline --------------------------------------------------

TweenManager::Item* TweenManager::Find(TweenId id) const {
    auto it = _byId.find(id.value);
    return it == _byId.end() ? nullptr : it->second;
}

TweenManager::Item* TweenManager::FindTopLevel(TweenId id) const {
    Item* item = Find(id);
    // An item with a parent is refused, so a tween can belong to one sequence at most.
    return item && !item->parent && !item->ended ? item : nullptr;
}

TweenManager::Item* TweenManager::FindOpenSequence(TweenId id) const {
    Item* item = Find(id);
    if (!item || !item->isSequence) {
        Log::Error("Tween sequence step ignored: the sequence no longer exists.");
        return nullptr;
    }
    // elapsed catches a sequence that is still waiting out its delay, when started is not yet set.
    // Refusing steps after the start also means a callback cannot change the step list while
    // PlaySteps is walking it.
    if (item->started || item->elapsed > 0) {
        Log::Error("Tween sequence step ignored: add steps before the sequence first plays.");
        return nullptr;
    }
    return item;
}

// The length is the latest end among the steps, not their sum. A 1 s tween at 0 and a 0.5 s tween
// at 0.5 with a delay of 0.25 and two loops end at 1 and 0.5 + 1.25, so the result is 1.75. A
// callback adds no span, but its start still counts.
double TweenManager::Measure(const Item& item) const {
    if (!item.isSequence) return item.duration;
    double length = 0;
    for (const Step& step : item.steps) {
        const double span = step.item ? StepLength(*step.item) : step.span;
        length = std::max(length, step.at + span);
    }
    return length;
}

double TweenManager::StepLength(const Item& item) const {
    return item.delay + Measure(item) * std::max(item.loops, 1);
}

void TweenManager::Place(TweenId sequenceId, TweenId childId, int kind, float atTime) {
    Item* sequence = FindOpenSequence(sequenceId);
    if (!sequence) return;
    Item* child = FindTopLevel(childId);
    if (!child) {
        Log::Error("Tween sequence step ignored: the tween is not active or already in a sequence.");
        return;
    }
    // The walk begins at the sequence itself and climbs to the top, so it refuses both a sequence
    // placed in itself and an outer sequence placed in one of its inner ones.
    for (const Item* up = sequence; up; up = up->parent) {
        if (up == child) {
            Log::Error("Tween sequence step ignored: a sequence cannot contain itself.");
            return;
        }
    }
    if (child->started || child->elapsed > 0) {
        Log::Error("Tween sequence step ignored: place a tween in a sequence before it first plays.");
        return;
    }
    if (child->loops < 0) {
        Log::Error("Tween in a sequence cannot loop without end; it plays once.");
        // An endless step would have no end for later steps to follow.
        child->loops = 1;
    }
    auto slot = std::find_if(_items.begin(), _items.end(), [&](const auto& p) { return p.get() == child; });
    if (slot == _items.end()) return;
    Step step;
    // The slot is emptied rather than erased because Tick may be walking _items by index.
    step.item = std::move(*slot);  // the slot stays empty until the sweep
    child->parent = sequence;
    // Append measures before the child is inserted, so the child's own length is not counted.
    // After a 1 s tween at 0, an appended tween starts at 1, a joined 3 s tween also at 1, and the
    // next Append lands at 4.
    step.at = kind == 0 ? Measure(*sequence) : kind == 1 ? sequence->lastPlaced : SafeSeconds(atTime);
    sequence->lastPlaced = step.at;
    // upper_bound puts the step behind those with the same start, which gives the stable order
    // PlaySteps relies on.
    auto pos = std::upper_bound(sequence->steps.begin(), sequence->steps.end(), step.at,
                                [](double at, const Step& s) { return at < s.at; });
    sequence->steps.insert(pos, std::move(step));
    if (!_inTick && _busy == 0) Sweep();
}

void TweenManager::PlaceCallback(TweenId sequenceId, std::function<void()> fn, bool append, float atTime) {
    Item* sequence = FindOpenSequence(sequenceId);
    if (!sequence) return;
    Step step;
    // An appended callback shares its start with whatever is appended next, and as the earlier
    // entry it fires before that step moves.
    step.at = append ? Measure(*sequence) : SafeSeconds(atTime);
    step.callback = std::move(fn);
    sequence->lastPlaced = step.at;
    auto pos = std::upper_bound(sequence->steps.begin(), sequence->steps.end(), step.at,
                                [](double at, const Step& s) { return at < s.at; });
    sequence->steps.insert(pos, std::move(step));
}

void TweenManager::PlaceInterval(TweenId sequenceId, float seconds) {
    Item* sequence = FindOpenSequence(sequenceId);
    if (!sequence) return;
    Step step;
    // The interval plays nothing; its span only lengthens what Measure returns, which pushes later
    // appended steps back.
    step.at = Measure(*sequence);
    step.span = SafeSeconds(seconds);
    sequence->lastPlaced = step.at;
    sequence->steps.push_back(std::move(step));  // nothing starts later than the end
}

// ---- Playing ------------------------------------------------------------------

void TweenManager::Tick(float dt) {
    if (_inTick) {
        Log::Error("TweenManager::Tick called from inside a tween callback; tick the tweens once per frame only.");
        return;
    }
    _inTick = true;
    ++_busy;
    // Has to come before CurrentFrame is read. Without a clock, a tween made after tick 5 has
    // since = 5 and passes the check in tick 6, while one made during tick 6 has since = 6 and
    // waits for tick 7.
    ++_ticks;
    const std::uint64_t frame = CurrentFrame();
    const size_t count = _items.size();  // tweens made during this tick start at the next
    for (size_t i = 0; i < count; ++i) {
        // Callbacks may add items and make the vector reallocate, so the loop goes by index and
        // keeps the item's own address, which does not change. A slot is empty when its item was
        // placed in a sequence.
        Item* item = _items[i].get();
        if (!item || item->ended) continue;
        if (!IsAlive(item->target)) {
            End(*item);
            continue;
        }
        if (item->since >= frame) continue;  // made in this frame
        // A zero, negative or NaN dt adds no time, but the item is still advanced, so its setter
        // and OnUpdate still run.
        if (dt > 0) item->elapsed += dt;
        item->playing = true;
        const bool done = Advance(*item, item->elapsed, *item);
        item->playing = false;
        // The target may have been destroyed by the item's own callbacks. If they killed the item,
        // End has already run and does nothing here.
        if (done || !IsAlive(item->target)) End(*item);
    }
    --_busy;
    _inTick = false;
    Sweep();
}

bool TweenManager::Advance(Item& item, double time, const Item& root) {
    if (time + kTimeEpsilon < item.delay) return false;  // still waiting
    // The slack above lets time be slightly less than the delay, and the clamp keeps that from
    // becoming negative. Time past the delay is kept: a delay of 0.5 at time 0.7 starts the item
    // 0.2 in.
    const double local = std::max(0.0, time - item.delay);
    return item.isSequence ? AdvanceSequence(item, local, root) : AdvanceTween(item, local, root);
}

bool TweenManager::AdvanceTween(Item& item, double local, const Item& root) {
    if (!item.started) {
        item.started = true;
        if (item.track) item.track->Start();
        // The getter is user code and may have killed the item or destroyed its target, so the
        // state is checked again here and after each later call out.
        if (Stopped(item, root)) return false;
    }
    const bool endless = item.loops < 0;
    const int loops = std::max(item.loops, 1);
    const bool yoyo = item.loopType == LoopType::Yoyo;
    // At the very end a yoyo with an even number of loops is back at the start.
    const float endProgress = yoyo && !endless && loops % 2 == 0 ? 0.0f : 1.0f;
    float progress;
    bool done = false;
    if (item.duration <= 0) {
        // Handled apart because the passes below divide by the duration. An endless tween of no
        // length stays at its end value and never finishes.
        progress = endless ? 1.0f : endProgress;
        done = !endless;
    } else if (!endless && local + kTimeEpsilon >= item.duration * loops) {
        // Set outright, because the division below would give a fraction of 0 at the exact end and
        // show the start value.
        progress = endProgress;
        done = true;
    } else {
        // With a duration of 2 and local time 3.5, passes is 1.75: pass 1 and fraction 0.75.
        // Restart uses 0.75, while yoyo runs odd passes backwards and uses 0.25.
        const double passes = local / item.duration;
        const double pass = std::floor(passes);
        const double fraction = passes - pass;
        const bool backwards = yoyo && std::fmod(pass, 2.0) >= 1.0;
        progress = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    }
    if (item.track) {
        try {
            item.track->Apply(Easing::Evaluate(item.ease, progress));
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween setter threw: ") + e.what());
        } catch (...) {
            Log::Error("Tween setter threw an unknown exception");
        }
    }
    if (Stopped(item, root)) return false;
    Call(item.onUpdate, "OnUpdate");
    if (Stopped(item, root)) return false;
    if (done) {
        // Set before the callback, so IsActive is already false inside OnComplete.
        item.finished = true;
        Call(item.onComplete, "OnComplete");
        return true;
    }
    return false;
}

bool TweenManager::AdvanceSequence(Item& item, double local, const Item& root) {
    item.started = true;
    const double length = Measure(item);
    const bool endless = item.loops < 0;
    const long long loops = std::max(item.loops, 1);
    bool done;
    long long pass;
    double passTime;
    if (length <= kTimeEpsilon) {
        // Nothing takes time: one pass plays everything at once, whatever the loops.
        done = true;
        // Keeping the current pass skips the catch-up loop, and there is no division by a length
        // near zero.
        pass = item.playedPass;
        passTime = length;
    } else {
        done = !endless && local + kTimeEpsilon >= length * static_cast<double>(loops);
        // With length 2 and three loops, local 4.5 is pass 2 at 0.5. At local 6 the floor would
        // give a fourth pass, so the end is pinned to pass 2 at its full length.
        pass = done ? loops - 1 : static_cast<long long>(std::floor(local / length));
        passTime = done ? length : local - static_cast<double>(pass) * length;
        // Limits the catch-up after a long frame. Going from pass 0 to pass 5000 jumps to 4000 and
        // plays on from there, so the callbacks of the passes left out do not run.
        if (pass - item.playedPass > MaxPassesPerAdvance) item.playedPass = pass - MaxPassesPerAdvance;
    }
    while (item.playedPass < pass) {  // finish the passes this frame went through
        // Each pass is played to its full length before the reset, so its tweens reach their end
        // values and its remaining callbacks fire first.
        PlaySteps(item, length, root);
        if (Stopped(item, root)) return false;
        ResetSteps(item);
        ++item.playedPass;
    }
    PlaySteps(item, passTime, root);
    if (Stopped(item, root)) return false;
    Call(item.onUpdate, "OnUpdate");
    if (Stopped(item, root)) return false;
    if (done) {
        item.finished = true;
        Call(item.onComplete, "OnComplete");
        return true;
    }
    return false;
}

void TweenManager::PlaySteps(Item& sequence, double time, const Item& root) {
    for (Step& step : sequence.steps) {
        if (step.at > time + kTimeEpsilon) break;  // sorted by start: the rest start later
        if (step.item) {
            Item& child = *step.item;
            // A finished step is not applied again, otherwise it would overwrite what later steps
            // do to the same value.
            if (child.finished) continue;
            if (!IsAlive(child.target)) {  // its own target is gone: it just ends
                child.finished = true;
                continue;
            }
            // The step gets the time since its own start. With steps at 0 and 1, each 1 s long, a
            // frame reaching 1.2 finishes the first and puts the second at 0.2.
            if (Advance(child, std::max(0.0, time - step.at), root)) child.finished = true;
        } else if (step.callback && !step.fired) {
            step.fired = true;
            Call(step.callback, "sequence callback");
        } else {
            step.fired = true;
        }
        // Checked after each step, so when one kills the top-level sequence or destroys a target
        // it depends on, the rest of the timeline is not played.
        if (Stopped(sequence, root)) return;
    }
}

void TweenManager::ResetSteps(Item& sequence) {
    // Start values stay as read the first time: each pass replays the same moves.
    for (Step& step : sequence.steps) {
        step.fired = false;
        if (step.item) {
            step.item->finished = false;
            // A nested sequence counts its own loops afresh in each pass of its parent.
            step.item->playedPass = 0;
            if (step.item->isSequence) ResetSteps(*step.item);
        }
    }
}

void TweenManager::Complete(Item& item) {
    if (item.loops < 0) {
        // An endless loop completes at the end of its current pass.
        const double local = std::max(0.0, item.elapsed - item.delay);
        // With a length of 2 and local time 5, pass is 2, so loops becomes 3 and the item runs on
        // to 6. An endless yoyo therefore finishes on the side its current pass was heading for.
        // The cap keeps the conversion within int.
        const double length = Measure(item);
        const double pass = length > 0 ? std::floor(local / length) : 0;
        item.loops = static_cast<int>(std::min(pass + 1, 1e9));
    }
    const double end = item.delay + Measure(item) * std::max(item.loops, 1);
    // Never moves time backwards. The single Advance that follows also starts an item that has not
    // begun, and plays a sequence's remaining steps in order.
    item.elapsed = std::max(item.elapsed, end);
    Advance(item, item.elapsed, item);
}

bool TweenManager::Stopped(const Item& item, const Item& root) const {
    // The root is the top-level item, the only one Kill will end, so its flag covers everything
    // nested in it. A nested item also stops when its own target is gone, while its parent can go
    // on.
    return root.ended || !IsAlive(root.target) || !IsAlive(item.target);
}

void TweenManager::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " threw an unknown exception");
    }
}

// ---- Ending -------------------------------------------------------------------

bool TweenManager::Kill(TweenId id, bool complete) {
    Item* item = Find(id);
    if (!item || item->ended) return false;
    if (item->parent) {
        Log::Error("Tween kill ignored: this tween is played by a sequence; kill the sequence instead.");
        return false;
    }
    // One that is playing right now (killed from its own callbacks) just ends.
    if (complete && !item->playing && !item->finished && IsAlive(item->target)) {
        // A counter rather than a flag, because a callback run here may complete another tween in
        // turn. While it is above 0 nothing is swept, so item stays valid until End below.
        ++_busy;
        item->playing = true;
        Complete(*item);
        item->playing = false;
        --_busy;
    }
    End(*item);
    if (!_inTick && _busy == 0) Sweep();
    return true;
}

int TweenManager::KillTarget(const WeakLife& target, bool complete) {
    std::vector<TweenId> ids;
    // Ids are gathered first because Kill may run callbacks and sweep, and both can change _items.
    // Items ended in the meantime make Kill return false and are not counted. Steps inside
    // sequences are not in this list and go on with their sequence.
    for (const auto& item : _items)
        if (item && !item->ended && item->target == target) ids.push_back(item->id);
    int killed = 0;
    for (TweenId id : ids) killed += Kill(id, complete) ? 1 : 0;
    return killed;
}

void TweenManager::Clear() {
    // End only marks items and drops their ids, so the list does not change during the loop.
    for (const auto& item : _items)
        if (item && !item->ended) End(*item);
    if (!_inTick && _busy == 0) Sweep();
}

void TweenManager::End(Item& item) {
    if (item.ended) return;
    item.ended = true;
    Forget(item);
}

void TweenManager::Forget(Item& item) {
    // Handles stop finding the item at once, though its memory stays until the sweep. The
    // recursion does the same for nested steps, whose map entries would otherwise point to freed
    // items.
    _byId.erase(item.id.value);
    for (Step& step : item.steps)
        if (step.item) Forget(*step.item);
}

void TweenManager::Sweep() {
    // Move the ended items out first: destroying their callbacks may call back in.
    std::vector<std::unique_ptr<Item>> gone;
    const auto kept = SweepOut(_items, gone, [](const auto& item) { return !item || item->ended; });
    // The list is whole again before gone is destroyed on return, so a captured object's
    // destructor can call Kill or make tweens.
    _items.erase(kept, _items.end());
}

bool TweenManager::IsActive(TweenId id) const {
    const Item* item = Find(id);
    // A finished step in a looping sequence counts as inactive until ResetSteps begins the next
    // pass.
    return item && !item->ended && !item->finished;
}

size_t TweenManager::Count() const {
    // Empty slots left by Place and ended items awaiting the sweep are skipped, so the count is
    // right even inside a callback.
    return static_cast<size_t>(
        std::count_if(_items.begin(), _items.end(), [](const auto& item) { return item && !item->ended; }));
}

size_t TweenManager::CountOf(const WeakLife& target) const {
    return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), [&](const auto& item) {
        return item && !item->ended && item->target == target;
    }));
}

}  // namespace platform
