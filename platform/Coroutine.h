#pragma once
// Timed sequences: C++20 coroutines resumed by the engine once per frame.
//
// A timed sequence is a function returning `Coroutine` that waits with
//   co_await NextFrame{};            // until the next frame
//   co_await Until{[&] { ... }};     // until a condition holds (tested once per frame)
//   co_await Seconds{0.5f};          // until that much engine time has passed
//   co_await OtherSequence(...);     // until a nested sequence has finished
// and is run by a `CoroutineRunner` on behalf of an owner (a component's Life()).
// When the owner is destroyed the sequence is destroyed without being resumed
// again, so a sequence may use its owner freely between waits.
//
// Timing rules (the same for every wait):
// - Start() runs the body at once, up to its first wait, like the common engines do.
// - A wait never ends in the frame in which it began (frames as told by the
//   engine's FrameClock; without one, a wait begun during Tick ends at the next
//   Tick at the earliest, one begun between ticks at the next Tick). So
//   `co_await NextFrame{}` always gives up exactly one frame, and
//   `co_await Until{cond}` tests cond first in the next frame, even if it already
//   holds (a loop around Until can therefore never hang a frame).
// - Seconds{s} ends at the first Tick by which s seconds of Tick time have
//   passed since the wait began; Seconds{0} (or less) is one frame.
// - A nested sequence starts at once inside the co_await and, when it finishes,
//   resumes its caller at once in the same frame: nesting costs no frames.
// - Each running sequence is resumed at most once per Tick, in the order the
//   sequences were started. Sequences started during Tick first run inside
//   Start() and are resumed from the next Tick on.
// - An exception that escapes a nested sequence is rethrown at its co_await in
//   the caller; one that escapes the started sequence ends that sequence only and
//   goes to the log.
//
// Beware of lambda coroutines with captures: the captures live in the lambda
// object, not in the coroutine, and dangle once the lambda is gone. Pass what the
// body needs as parameters (they are copied into the coroutine) instead.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/FrameClock.h"
#include "platform/Handle.h"

namespace platform {

// Wait until the next frame.
struct NextFrame {};
// Wait until the condition holds; it is tested once per frame.
struct Until {
    std::function<bool()> condition;
};
// Wait this many seconds of engine time.
struct Seconds {
    float seconds = 0;
};

class CoroutineRunner;
namespace detail {
struct CoroutineTask;
}

// The return type of a timed sequence. Move-only; owns the coroutine until it is
// handed to a runner or awaited by another sequence. A sequence that is never
// started is simply destroyed with this object.
class [[nodiscard]] Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::CoroutineTask* task = nullptr;  // the run this frame belongs to
        std::coroutine_handle<> continuation;   // the caller of a nested sequence
        std::exception_ptr exception;           // what escaped the body

        Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept {
                    auto next = self.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Only the waits of this header can be awaited inside a sequence.
        struct WaitAwaiter {
            int kind;
            std::function<bool()> condition;
            float seconds;
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        struct NestedAwaiter {  // owns the nested sequence while the caller waits for it
            Handle child;
            explicit NestedAwaiter(Handle h) noexcept : child(h) {}
            NestedAwaiter(NestedAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
            NestedAwaiter& operator=(NestedAwaiter&&) = delete;
            ~NestedAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume();
        };
        WaitAwaiter await_transform(NextFrame) noexcept { return {0, {}, 0}; }
        WaitAwaiter await_transform(Until until) noexcept { return {1, std::move(until.condition), 0}; }
        WaitAwaiter await_transform(Seconds wait) noexcept { return {2, {}, wait.seconds}; }
        NestedAwaiter await_transform(Coroutine&& child) noexcept {
            return NestedAwaiter(std::exchange(child._handle, {}));
        }
    };

    Coroutine() noexcept = default;
    Coroutine(Coroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;  // one owner of a running body
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Whether this object holds a body that has not finished.
    [[nodiscard]] bool Valid() const noexcept { return _handle && !_handle.done(); }

private:
    friend class CoroutineRunner;
    explicit Coroutine(Handle handle) noexcept : _handle(handle) {}
    Handle _handle;
};

// The id of a started sequence; 0 is none. Ids are never reused.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const noexcept { return value != 0; }
    friend bool operator==(CoroutineId, CoroutineId) = default;
};

// Runs timed sequences for their owners; the engine ticks it once per frame.
class CoroutineRunner {
public:
    CoroutineRunner();
    ~CoroutineRunner();  // destroys every sequence still running
    CoroutineRunner(const CoroutineRunner&) = delete;
    CoroutineRunner& operator=(const CoroutineRunner&) = delete;

    // Runs the sequence up to its first wait and keeps it until it ends. Returns
    // its id, or none when the owner is already gone or the sequence is empty. A
    // sequence that finishes within Start still gets an id (no longer running).
    CoroutineId Start(WeakLife owner, Coroutine sequence);
    // Ends a running sequence without resuming it. A sequence that stops itself
    // runs on to its next wait and ends there. False when it was not running.
    bool Stop(CoroutineId id);
    // Ends every sequence of this owner.
    void StopAll(const WeakLife& owner);
    // Resumes each running sequence whose wait is over, once.
    void Tick(float dt);

    [[nodiscard]] bool IsRunning(CoroutineId id) const;
    // Number of running sequences.
    [[nodiscard]] size_t Count() const;
    // Number of ticks so far.
    [[nodiscard]] std::uint64_t TickCount() const noexcept { return _ticks; }
    // Frames are then the engine's: a wait begun in frame N ends in frame N + 1 at the earliest.
    void SetFrameClock(FrameClock clock) { _clock = std::move(clock); }

private:
    [[nodiscard]] std::uint64_t CurrentFrame() const { return _clock ? _clock().frame : _ticks; }

    void Resume(detail::CoroutineTask& task);
    void EndTask(detail::CoroutineTask& task);
    detail::CoroutineTask* Find(CoroutineId id) const;

    std::vector<std::unique_ptr<detail::CoroutineTask>> _tasks;  // in start order
    std::uint64_t _nextId = 0;
    std::uint64_t _ticks = 0;
    int _ticking = 0;  // > 0 while Tick walks _tasks
    bool _closing = false;
    FrameClock _clock;
};

}  // namespace platform
