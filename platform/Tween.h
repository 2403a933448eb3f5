#pragma once
// Tweens: values moved over time through a setter, and sequences of them.
//
// Contents
//   1. Ids and loop kinds
//   2. Tween and Sequence (value handles)
//   3. TweenManager
//
// A tween moves a float, Vec2, Vec3 or Color from a start value to an end value
// over a duration, handing each eased value to a setter. It belongs to a target
// (a Life() token): when the target is destroyed the tween simply ends, with no
// further setter calls and no callbacks. The start value is either given or read
// through a getter at the moment the tween starts (after its delay), so a tween
// can begin "from wherever the object is then".
//
// A sequence places tweens, pauses and callbacks on one timeline:
//   Append      after everything placed so far
//   Join        at the same start as the last thing placed
//   Insert      at a given time from the sequence's start
//   AppendInterval / AppendCallback / InsertCallback
// The timeline is played by absolute time: a step that ends inside a frame hands
// the rest of that frame to the steps after it, so chained steps never drift and
// a long frame plays every step it passes over, in timeline order (a later step
// that starts from the current value sees the earlier step's end value).
//
// Timing rules (shared with the scheduler and the coroutine runner):
// - A tween or sequence first advances in the frame after the one in which it
//   was made, by that frame's dt, so its time is the engine time since it was
//   made (frames as told by the engine's FrameClock; without one, a tween made
//   during Tick first advances at the next Tick, one made between ticks at the
//   next Tick).
// - Delay, ease and loops should be set right after creation, before the first
//   Tick; callbacks may be set at any time.
// - Loops: 1 plays once (the default), n plays n times, -1 without end. Restart
//   jumps back to the start each loop; Yoyo runs back and forth (the way back
//   mirrors the way there, ease included). Sequences loop by restarting only
//   and have no ease of their own: ease their steps.
// - OnUpdate runs after every advance, OnComplete once at the end (never for a
//   killed tween, unless killed with complete = true). Callbacks that throw are
//   logged and the tween goes on.
// - A tween placed in a sequence is played by the sequence only; kill the
//   sequence, not the tween. A tween or sequence that completes itself from its
//   own callbacks (Kill(id, true) inside its OnUpdate) just ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Easing.h"
#include "platform/FrameClock.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

// ---- 1. Ids and loop kinds ---------------------------------------------------

// The id of a tween or a sequence; 0 is none. Ids are never reused.
struct TweenId {
    std::uint64_t value = 0;
    explicit operator bool() const noexcept { return value != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

enum class LoopType { Restart, Yoyo };

class TweenManager;
namespace detail {
struct TweenTrack;
}

// ---- 2. Tween and Sequence (value handles) -----------------------------------

// A handle to one tween: an id and the manager that plays it. Cheap to copy and
// safe to keep after the tween has ended (every call then does nothing), but not
// after the manager itself is gone.
class Tween {
public:
    Tween() = default;

    [[nodiscard]] TweenId Id() const noexcept { return _id; }
    [[nodiscard]] bool IsActive() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Ends the tween; with complete, it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, TweenId id) : _manager(manager), _id(id) {}
    TweenManager* _manager = nullptr;
    TweenId _id;
};

// A handle to a sequence. Steps must be added before the sequence first advances.
class Sequence {
public:
    Sequence() = default;

    [[nodiscard]] TweenId Id() const noexcept { return _id; }
    [[nodiscard]] bool IsActive() const;
    // Length of one pass of the timeline so far, in seconds.
    [[nodiscard]] float Duration() const;

    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& Insert(float atTime, const Sequence& sequence);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int count);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    void Kill(bool complete = false);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, TweenId id) : _manager(manager), _id(id) {}
    TweenManager* _manager = nullptr;
    TweenId _id;
};

// ---- 3. TweenManager -----------------------------------------------------------

// Plays every tween and sequence; the engine ticks it once per frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween from a given start value.
    Tween To(WeakLife target, float from, float to, float duration, std::function<void(float)> setter);
    Tween To(WeakLife target, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    Tween To(WeakLife target, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    Tween To(WeakLife target, Color from, Color to, float duration, std::function<void(Color)> setter);
    // A tween from the value the getter reads when the tween starts.
    Tween To(WeakLife target, std::function<float()> getter, float to, float duration,
             std::function<void(float)> setter);
    Tween To(WeakLife target, std::function<Vec2()> getter, Vec2 to, float duration,
             std::function<void(Vec2)> setter);
    Tween To(WeakLife target, std::function<Vec3()> getter, Vec3 to, float duration,
             std::function<void(Vec3)> setter);
    Tween To(WeakLife target, std::function<Color()> getter, Color to, float duration,
             std::function<void(Color)> setter);
    // An empty sequence on a target; it ends when the target is destroyed.
    Sequence CreateSequence(WeakLife target);

    // Ends a tween or sequence (not one placed inside a sequence). False when it was not active.
    bool Kill(TweenId id, bool complete = false);
    // Ends every tween and sequence of the target; returns how many.
    int KillTarget(const WeakLife& target, bool complete = false);
    // Ends everything, without callbacks.
    void Clear();

    // Advances everything by dt seconds.
    void Tick(float dt);

    [[nodiscard]] bool IsActive(TweenId id) const;
    // Number of active tweens and sequences (not counting the steps inside sequences).
    [[nodiscard]] size_t Count() const;
    // Number of active tweens and sequences of a target.
    [[nodiscard]] size_t CountOf(const WeakLife& target) const;
    // Frames are then the engine's.
    void SetFrameClock(FrameClock clock) { _clock = std::move(clock); }

private:
    friend class Tween;
    friend class Sequence;
    struct Item;
    struct Step;

    Tween MakeTween(WeakLife target, float duration, std::unique_ptr<detail::TweenTrack> track);
    Item* Find(TweenId id) const;
    Item* FindTopLevel(TweenId id) const;
    Item* FindOpenSequence(TweenId id) const;
    // Timeline placement; kind 0 Append, 1 Join, 2 Insert.
    void Place(TweenId sequence, TweenId child, int kind, float atTime);
    void PlaceCallback(TweenId sequence, std::function<void()> fn, bool append, float atTime);
    void PlaceInterval(TweenId sequence, float seconds);
    // Length of one pass (one loop, without the delay) of a tween or of a sequence's timeline.
    double Measure(const Item& item) const;
    // Delay plus every loop of a step inside a sequence.
    double StepLength(const Item& item) const;

    // Plays an item to a time measured from its own start (delay included).
    // Returns true when it has reached its end.
    bool Advance(Item& item, double time, const Item& root);
    bool AdvanceTween(Item& item, double local, const Item& root);
    bool AdvanceSequence(Item& item, double local, const Item& root);
    void PlaySteps(Item& sequence, double time, const Item& root);
    void ResetSteps(Item& sequence);
    void Complete(Item& item);
    bool Stopped(const Item& item, const Item& root) const;
    void Call(const std::function<void()>& fn, const char* what);
    void End(Item& item);
    void Forget(Item& item);
    void Sweep();
    [[nodiscard]] std::uint64_t CurrentFrame() const { return _clock ? _clock().frame : _ticks; }

    std::vector<std::unique_ptr<Item>> _items;        // top level, in creation order
    std::unordered_map<std::uint64_t, Item*> _byId;   // every live item, nested ones too
    std::uint64_t _nextId = 0;
    std::uint64_t _ticks = 0;
    int _busy = 0;          // > 0 while callbacks may run: no sweeping then
    bool _inTick = false;
    FrameClock _clock;
};

}  // namespace platform
