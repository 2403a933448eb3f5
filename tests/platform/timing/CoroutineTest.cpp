// Timed sequences: waits, nesting, owners, stopping and errors.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Log.h"

namespace platform {
namespace {

// The tests start coroutines on a CoroutineRunner, step it with Tick and compare the order of the
// recorded strings. Each sequence is tied to an owner through the weak handle from Life(), so that
// it ends when the owner is gone. The sequences hold plain pointers to traces and flags in the
// test body. Those must be declared before the runner, because locals are destroyed in reverse
// order and a sequence still waiting writes "destroyed" to its trace when the runner goes.
struct CoroutineOwner : Living {};

using Trace = std::vector<std::string>;

// Records its own destruction, to see that a frame was destroyed.
struct Guard {
    Trace* trace;
    // Runs when the body finishes, when an exception leaves it, or when a waiting frame is
    // destroyed. A body that never started has no Guard yet and therefore records nothing.
    ~Guard() { trace->push_back("destroyed"); }
};

// With a count of 2 the trace becomes "frame 0", "frame 1", "end", "destroyed", with one wait
// after each frame entry. The Guard goes last, as the body's locals are destroyed after its final
// statement.
Coroutine Frames(Trace* trace, int count) {
    Guard guard{trace};
    for (int i = 0; i < count; ++i) {
        trace->push_back("frame " + std::to_string(i));
        co_await NextFrame{};
    }
    trace->push_back("end");
}

// Ticks until the predicate holds or the limit is reached; returns the ticks taken.
template <class Pred>
int TicksUntil(CoroutineRunner& runner, float dt, Pred done, int limit = 1000) {
    // The predicate is tested after each tick, so the smallest result is 1, and -1 means that the
    // limit ran out.
    for (int i = 1; i <= limit; ++i) {
        runner.Tick(dt);
        if (done()) return i;
    }
    return -1;
}

// Start runs the body itself up to the first wait, so "frame 0" is there before any tick. The
// second tick finishes the body and also removes it from the runner.
TEST(Coroutine, StartRunsToTheFirstWaitThenOneStepPerTick) {
    CoroutineOwner owner;
    Trace trace;
    CoroutineRunner runner;
    const CoroutineId id = runner.Start(owner.Life(), Frames(&trace, 2));
    EXPECT_EQ(trace, (Trace{"frame 0"}));
    EXPECT_TRUE(runner.IsRunning(id));
    runner.Tick(1 / 60.f);
    EXPECT_EQ(trace, (Trace{"frame 0", "frame 1"}));
    runner.Tick(1 / 60.f);
    EXPECT_EQ(trace, (Trace{"frame 0", "frame 1", "end", "destroyed"}));
    EXPECT_FALSE(runner.IsRunning(id));
    EXPECT_EQ(runner.Count(), 0u);
}

Coroutine WaitSeconds(float seconds, bool* done) {
    co_await Seconds{seconds};
    *done = true;
}

TEST(Coroutine, SecondsEndsAtTheFirstTickThatReachesTheTime) {
    struct Case {
        float seconds;
        float dt;
        int ticks;
    };
    // The wait ends on a whole tick, so 0.25 s in steps of 0.1 takes three ticks. The last row
    // never ends: it uses up the limit of 100 ticks, and the runner destroys the waiting sequence.
    const Case cases[] = {
        {0.1f, 1 / 60.f, 6},   // six frames of 1/60 s make 0.1 s despite rounding
        {1.0f, 1 / 60.f, 60},
        {0.25f, 0.1f, 3},      // overshoots to 0.3
        {0.0f, 0.1f, 1},       // zero is one frame
        {-2.0f, 0.1f, 1},
        {0.5f, 0.0f, -1},      // no time passes: never
    };
    for (const Case& c : cases) {
        CoroutineOwner owner;
        bool done = false;
        CoroutineRunner runner;
        runner.Start(owner.Life(), WaitSeconds(c.seconds, &done));
        // Even a wait of zero or negative length must not finish inside Start.
        EXPECT_FALSE(done);
        EXPECT_EQ(TicksUntil(runner, c.dt, [&] { return done; }, 100), c.ticks)
            << "seconds " << c.seconds << " dt " << c.dt;
    }
}

// Never returns by itself, so it ends when the runner is destroyed. The lambda copies the pointer
// and reads the flag anew at each test.
Coroutine WaitUntil(const bool* flag, int* passes) {
    while (true) {
        co_await Until{[flag] { return *flag; }};
        ++*passes;
    }
}

TEST(Coroutine, UntilIsTestedOncePerTickStartingWithTheNext) {
    CoroutineOwner owner;
    bool flag = true;  // already true: still waits for the next tick
    int passes = 0;
    CoroutineRunner runner;
    runner.Start(owner.Life(), WaitUntil(&flag, &passes));
    EXPECT_EQ(passes, 0);
    runner.Tick(0.016f);
    EXPECT_EQ(passes, 1);  // one pass per tick even though the condition keeps holding
    runner.Tick(0.016f);
    EXPECT_EQ(passes, 2);
    // With the flag down, ticks test the condition but do not resume the body, so the count stays
    // at 2.
    flag = false;
    runner.Tick(0.016f);
    runner.Tick(0.016f);
    EXPECT_EQ(passes, 2);
    flag = true;
    runner.Tick(0.016f);
    EXPECT_EQ(passes, 3);
}

Coroutine Child(Trace* trace) {
    trace->push_back("child start");
    co_await NextFrame{};
    trace->push_back("child end");
}

// Awaiting the child twice shows that a finished child hands control straight back, and that the
// next one starts without waiting for a tick.
Coroutine Parent(Trace* trace) {
    trace->push_back("parent start");
    co_await Child(trace);
    trace->push_back("parent after child");
    co_await Child(trace);
    trace->push_back("parent end");
}

TEST(Coroutine, NestedSequenceStartsAtOnceAndResumesTheCallerInTheSameTick) {
    CoroutineOwner owner;
    Trace trace;
    CoroutineRunner runner;
    runner.Start(owner.Life(), Parent(&trace));
    EXPECT_EQ(trace, (Trace{"parent start", "child start"}));
    runner.Tick(0.016f);
    // One tick ends the first child, resumes the parent and runs the second child to its wait. A
    // tick lost at either handover would shorten this trace.
    EXPECT_EQ(trace, (Trace{"parent start", "child start", "child end", "parent after child", "child start"}));
    runner.Tick(0.016f);
    EXPECT_EQ(trace.back(), "parent end");
    EXPECT_EQ(runner.Count(), 0u);
}

// Has a Guard of its own besides the one in Frames, so destroying the whole chain records
// "destroyed" twice.
Coroutine Nested(Trace* trace) {
    Guard guard{trace};
    co_await Frames(trace, 5);
}

TEST(Coroutine, OwnerDeathDestroysTheSequenceWithoutResumingIt) {
    auto owner = std::make_unique<CoroutineOwner>();
    CoroutineOwner other;
    Trace trace;
    Trace otherTrace;
    CoroutineRunner runner;
    runner.Start(owner->Life(), Nested(&trace));
    runner.Start(other.Life(), Frames(&otherTrace, 3));
    runner.Tick(0.016f);
    EXPECT_EQ(trace, (Trace{"frame 0", "frame 1"}));
    // Ends the owner's life while both frames are waiting. The trace is compared after the next
    // tick, and a resumed body would have added "frame 2".
    owner.reset();
    runner.Tick(0.016f);
    // Not resumed; both the nested and the outer frame are gone.
    EXPECT_EQ(trace, (Trace{"frame 0", "frame 1", "destroyed", "destroyed"}));
    EXPECT_EQ(otherTrace.size(), 3u);  // the other owner's sequence goes on
    EXPECT_EQ(runner.Count(), 1u);
}

// The handle outlives its owner on purpose. Start must refuse it with an id that tests false, and
// must not run even the part before the first wait.
TEST(Coroutine, StartForAGoneOwnerDoesNotRun) {
    Trace trace;
    CoroutineRunner runner;
    WeakLife gone;
    {
        CoroutineOwner owner;
        gone = owner.Life();
    }
    EXPECT_FALSE(runner.Start(gone, Frames(&trace, 1)));
    EXPECT_TRUE(trace.empty());  // never ran (the leak checker sees the frame freed)
}

// Stop names one sequence and StopAll names every sequence of an owner. Both destroy waiting
// frames at once, as the traces are checked before any tick.
TEST(Coroutine, StopAndStopAllEndOnlyWhatTheyName) {
    CoroutineOwner a;
    CoroutineOwner b;
    Trace ta1, ta2, tb;
    CoroutineRunner runner;
    const CoroutineId a1 = runner.Start(a.Life(), Frames(&ta1, 10));
    runner.Start(a.Life(), Frames(&ta2, 10));
    const CoroutineId b1 = runner.Start(b.Life(), Frames(&tb, 10));
    EXPECT_TRUE(runner.Stop(a1));
    // An id that has already been stopped is harmless to pass again and gives false.
    EXPECT_FALSE(runner.Stop(a1));
    EXPECT_EQ(ta1.back(), "destroyed");
    runner.StopAll(a.Life());
    EXPECT_EQ(ta2.back(), "destroyed");
    runner.Tick(0.016f);
    EXPECT_EQ(tb.size(), 2u);
    EXPECT_TRUE(runner.IsRunning(b1));
    EXPECT_EQ(runner.Count(), 1u);
}

// Takes a pointer to its id because the id is known only after Start returns. The first wait is
// therefore needed: before it, *self would still be the default value.
Coroutine StopsItself(CoroutineRunner* runner, CoroutineId* self, Trace* trace) {
    Guard guard{trace};
    co_await NextFrame{};
    // The frame is executing at this point and cannot be destroyed under its own feet, so Stop
    // takes effect at the next wait.
    runner->Stop(*self);
    trace->push_back("runs on to its next wait");
    co_await NextFrame{};
    trace->push_back("never");
}

TEST(Coroutine, ASequenceThatStopsItselfEndsAtItsNextWait) {
    CoroutineOwner owner;
    Trace trace;
    CoroutineId id;
    CoroutineRunner runner;
    id = runner.Start(owner.Life(), StopsItself(&runner, &id, &trace));
    runner.Tick(0.016f);
    EXPECT_EQ(trace, (Trace{"runs on to its next wait", "destroyed"}));
    runner.Tick(0.016f);
    EXPECT_EQ(runner.Count(), 0u);
}

Coroutine Throws(Trace* trace) {
    Guard guard{trace};
    co_await NextFrame{};
    throw std::runtime_error("bad row");
}

// The second wait stands after the handler because C++ does not allow co_await inside a catch
// block.
Coroutine Catches(Trace* trace) {
    try {
        co_await Throws(trace);
    } catch (const std::runtime_error& e) {
        trace->push_back(std::string("caught ") + e.what());
    }
    co_await NextFrame{};
    trace->push_back("goes on");
}

// Both sequences share an owner, so an exception must be contained per sequence and not per owner.
// It must not escape from Tick either.
TEST(Coroutine, AnExceptionEndsThatSequenceOnlyAndIsLogged) {
    Log::ClearHistory();
    CoroutineOwner owner;
    Trace failing, healthy;
    CoroutineRunner runner;
    const CoroutineId bad = runner.Start(owner.Life(), Throws(&failing));
    const CoroutineId good = runner.Start(owner.Life(), Frames(&healthy, 3));
    runner.Tick(0.016f);
    EXPECT_FALSE(runner.IsRunning(bad));
    EXPECT_EQ(failing, (Trace{"destroyed"}));
    EXPECT_TRUE(runner.IsRunning(good));
    EXPECT_TRUE(Log::Contains("bad row"));
}

TEST(Coroutine, AnExceptionInANestedSequenceReachesTheCaller) {
    Log::ClearHistory();
    CoroutineOwner owner;
    Trace trace;
    CoroutineRunner runner;
    runner.Start(owner.Life(), Catches(&trace));
    runner.Tick(0.016f);
    // The child's frame unwinds first, so "destroyed" comes before "caught", and both happen in
    // the same tick.
    EXPECT_EQ(trace, (Trace{"destroyed", "caught bad row"}));
    runner.Tick(0.016f);
    EXPECT_EQ(trace.back(), "goes on");
    // An exception that a caller handles is ordinary control flow and must not be logged as a
    // failure.
    EXPECT_FALSE(Log::Contains("bad row"));
}

// Takes the owner's handle by value, so the copy lives in the coroutine frame across the wait.
Coroutine Spawner(CoroutineRunner* runner, WeakLife owner, Trace* trace) {
    co_await NextFrame{};
    runner->Start(owner, Frames(trace, 3));
    trace->push_back("spawned");
}

// Start is called while the runner is going through its sequences, so adding one must not disturb
// that pass. "frame 0" precedes "spawned" because the new sequence runs to its first wait before
// Start returns.
TEST(Coroutine, ASequenceStartedDuringTickRunsAtOnceAndIsResumedFromTheNextTick) {
    CoroutineOwner owner;
    Trace trace;
    CoroutineRunner runner;
    runner.Start(owner.Life(), Spawner(&runner, owner.Life(), &trace));
    runner.Tick(0.016f);
    // Resuming the new sequence in the same tick would already show "frame 1" here.
    EXPECT_EQ(trace, (Trace{"frame 0", "spawned"}));
    runner.Tick(0.016f);
    EXPECT_EQ(trace, (Trace{"frame 0", "spawned", "frame 1"}));
}

// The inner scope ends the runner while the trace is still alive. Both nested frames are destroyed
// without a tick, and neither is resumed.
TEST(Coroutine, DestroyingTheRunnerDestroysWhatStillRuns) {
    CoroutineOwner owner;
    Trace trace;
    {
        CoroutineRunner runner;
        runner.Start(owner.Life(), Nested(&trace));
    }
    EXPECT_EQ(trace, (Trace{"frame 0", "destroyed", "destroyed"}));
}

// Calling a coroutine function only creates a suspended frame, and its body waits for a runner or
// an awaiting caller. Dropping the Coroutine object must release that frame.
TEST(Coroutine, AnUnstartedSequenceNeverRuns) {
    Trace trace;
    { Coroutine c = Frames(&trace, 1); }
    EXPECT_TRUE(trace.empty());  // the leak checker sees the frame freed
}

}  // namespace
}  // namespace platform
