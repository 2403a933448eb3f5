// Named delayed and repeating calls.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace platform {
namespace {

// Drives a Scheduler by hand with Tick and records which calls ran, in what order and at which
// tick. A call is identified by its owner's life together with a key, so each test makes its own
// owner and scheduler and shares nothing with the others except the log history. No frame clock is
// set here, so time moves only through the dt given to Tick. The callbacks write to locals by
// reference, and those locals must outlive the ticks.
struct SchedulerOwner : Living {};

// The 1-based ticks at which the calls fired.
using Fired = std::vector<int>;

TEST(Scheduler, OnceFiresOnceAtTheFirstTickThatReachesItsDelay) {
    struct Case {
        float delay;
        float dt;
        int tick;
    };
    // Ticks of 0.1 s reach 0.1, 0.2 and 0.3, so a delay of 0.25 fires at the third. In the 1/60
    // rows the delay must count as reached at tick 6 or 60 despite float rounding in the summed
    // steps.
    const Case cases[] = {
        {0.1f, 1 / 60.f, 6},
        {1.0f, 1 / 60.f, 60},
        {0.25f, 0.1f, 3},
        {0.0f, 0.1f, 1},   // no delay: the next tick
        {-1.0f, 0.1f, 1},
        {0.05f, 0.5f, 1},  // a long frame still fires it only once
    };
    for (const Case& c : cases) {
        SchedulerOwner owner;
        Scheduler scheduler;
        Fired fired;
        int tick = 0;
        // The callback captures tick by reference, so it records the loop's value at the time of
        // firing, not the 0 it holds here.
        scheduler.Once(owner.Life(), "OnEnd", c.delay, [&] { fired.push_back(tick); });
        // Ticking goes on well past every delay in the table, so a second firing would show up as
        // an extra entry.
        for (tick = 1; tick <= 100; ++tick) scheduler.Tick(c.dt);
        EXPECT_EQ(fired, Fired{c.tick}) << "delay " << c.delay << " dt " << c.dt;
        EXPECT_FALSE(scheduler.IsScheduled(owner.Life(), "OnEnd"));
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

TEST(Scheduler, RepeatKeepsItsPhaseAndNeverMakesUpMissedCalls) {
    struct Case {
        const char* name;
        float first;
        float interval;
        std::vector<float> frames;
        Fired expected;
    };
    // In "first call at once" the second call comes at tick 60, not 61: the interval counts from
    // the scheduled time 0, not from the tick that ran the first call. In "jitter" the clock reads
    // 0.07, 0.14, 0.21, 0.28, 0.35, 0.42, which passes 0.1, 0.2, 0.3 and 0.4 at ticks 2, 3, 5 and
    // 6. In "hitch" tick 3 ends at 0.45 and the next call is due at 0.55, which is tick 5; staying
    // on the old grid would have fired at 0.5, tick 4.
    const Case cases[] = {
        {"steady frames", 0.1f, 0.1f, std::vector<float>(30, 1 / 60.f), {6, 12, 18, 24, 30}},
        {"first call later", 1.0f, 0.1f, std::vector<float>(72, 1 / 60.f), {60, 66, 72}},
        {"first call at once", 0.0f, 1.0f, std::vector<float>(61, 1 / 60.f), {1, 60}},
        // Jittery frames: calls stay on the 0.1 grid (0.1, 0.2, 0.3 ...), no drift.
        {"jitter", 0.1f, 0.1f, {0.07f, 0.07f, 0.07f, 0.07f, 0.07f, 0.07f}, {2, 3, 5, 6}},
        // A 0.35 s hitch fires once, drops the missed calls, and goes on 0.1 s later.
        {"hitch", 0.1f, 0.1f, {0.05f, 0.05f, 0.35f, 0.05f, 0.05f, 0.05f}, {2, 3, 5}},
        {"interval shorter than a frame", 0.0f, 0.01f, {0.1f, 0.1f, 0.1f}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SchedulerOwner owner;
        Scheduler scheduler;
        Fired fired;
        int tick = 0;
        scheduler.Repeat(owner.Life(), "Loop_01", c.first, c.interval, [&] { fired.push_back(tick); });
        for (float dt : c.frames) {
            ++tick;
            scheduler.Tick(dt);
        }
        EXPECT_EQ(fired, c.expected) << c.name;
        // Unlike a single call, a repeating one keeps its key after firing.
        EXPECT_TRUE(scheduler.IsScheduled(owner.Life(), "Loop_01")) << c.name;
    }
}

TEST(Scheduler, SchedulingAnExistingKeyUpdatesIt) {
    SchedulerOwner owner;
    Scheduler scheduler;
    std::vector<std::string> calls;
    scheduler.Once(owner.Life(), "CloseEnd", 1.0f, [&] { calls.push_back("first"); });
    scheduler.Once(owner.Life(), "CloseEnd", 0.1f, [&] { calls.push_back("second"); });
    EXPECT_EQ(scheduler.Count(), 1u);
    EXPECT_NEAR(scheduler.TimeLeft(owner.Life(), "CloseEnd"), 0.1f, 1e-6);
    // Five seconds in all, far past the 1.0 s of the replaced call, so a leftover "first" would
    // have fired.
    for (int i = 0; i < 100; ++i) scheduler.Tick(0.05f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    // A repeating key turned into a single call.
    scheduler.Repeat(owner.Life(), "Tick", 0.1f, 0.1f, [&] { calls.push_back("repeat"); });
    // The new call replaces the interval as well as the function: ten further ticks give one
    // "once" and no "repeat".
    scheduler.Once(owner.Life(), "Tick", 0.1f, [&] { calls.push_back("once"); });
    for (int i = 0; i < 10; ++i) scheduler.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "once"}));
}

TEST(Scheduler, KeysArePerOwner) {
    SchedulerOwner a;
    SchedulerOwner b;
    Scheduler scheduler;
    int fired = 0;
    scheduler.Once(a.Life(), "OnEnd", 0.1f, [&] { ++fired; });
    scheduler.Once(b.Life(), "OnEnd", 0.1f, [&] { ++fired; });
    EXPECT_TRUE(scheduler.Cancel(a.Life(), "OnEnd"));
    // Cancel returns true only if it removed something, so a second cancel of the same key gives
    // false, like a key that was never used.
    EXPECT_FALSE(scheduler.Cancel(a.Life(), "OnEnd"));
    EXPECT_FALSE(scheduler.Cancel(a.Life(), "Other"));
    scheduler.Tick(0.2f);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, CancelAllRemovesOnlyThatOwner) {
    SchedulerOwner a;
    SchedulerOwner b;
    Scheduler scheduler;
    std::vector<std::string> calls;
    scheduler.Once(a.Life(), "x", 0.1f, [&] { calls.push_back("a.x"); });
    scheduler.Repeat(a.Life(), "y", 0.1f, 0.1f, [&] { calls.push_back("a.y"); });
    scheduler.Once(b.Life(), "x", 0.1f, [&] { calls.push_back("b.x"); });
    scheduler.CancelAll(a.Life());
    scheduler.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.x"}));
}

TEST(Scheduler, RemovalsDuringTickTakeEffectAtOnce) {
    SchedulerOwner owner;
    Scheduler scheduler;
    std::vector<std::string> calls;
    // Both are due in the same tick; the first cancels the second before its turn.
    scheduler.Once(owner.Life(), "first", 0.1f, [&] {
        calls.push_back("first");
        scheduler.Cancel(owner.Life(), "second");
        // By now "first" is the call being run, so the scheduler must cope with its removal while
        // its own function is still on the stack.
        scheduler.CancelAll(owner.Life());  // includes itself: harmless
    });
    scheduler.Once(owner.Life(), "second", 0.1f, [&] { calls.push_back("second"); });
    scheduler.Tick(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Scheduler, ACallMayScheduleItsOwnKeyAgain) {
    SchedulerOwner owner;
    Scheduler scheduler;
    int fired = 0;
    // A named std::function lets the lambda capture itself by reference, so step has to stay alive
    // until the last tick that may run it.
    std::function<void()> step = [&] {
        ++fired;
        // The key must be free or replaceable while its own call runs. If a zero delay could fire
        // within the same tick, the first Tick would already bring fired to 3.
        if (fired < 3) scheduler.Once(owner.Life(), "step", 0.0f, step);  // next tick, not this one
    };
    scheduler.Once(owner.Life(), "step", 0.0f, step);
    scheduler.Tick(0.1f);
    EXPECT_EQ(fired, 1);
    scheduler.Tick(0.1f);
    EXPECT_EQ(fired, 2);
    scheduler.Tick(0.1f);
    // A fourth tick with nothing scheduled shows that the chain has ended.
    scheduler.Tick(0.1f);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(scheduler.IsScheduled(owner.Life(), "step"));
}

TEST(Scheduler, ARepeatingCallMayCancelItself) {
    SchedulerOwner owner;
    Scheduler scheduler;
    int fired = 0;
    scheduler.Repeat(owner.Life(), "FreeFocus", 0.1f, 0.1f, [&] {
        // The cancel comes from inside the call, so the scheduler must not put the entry back for
        // its next interval once the function returns.
        if (++fired == 2) scheduler.Cancel(owner.Life(), "FreeFocus");
    });
    for (int i = 0; i < 10; ++i) scheduler.Tick(0.1f);
    EXPECT_EQ(fired, 2);
}

TEST(Scheduler, CallsDueInOneTickFireInDueOrder) {
    SchedulerOwner owner;
    Scheduler scheduler;
    std::vector<std::string> calls;
    // Scheduled out of order on purpose: one long tick makes all four due, and they run by due
    // time, with equal times in the order they were scheduled.
    scheduler.Once(owner.Life(), "late", 0.3f, [&] { calls.push_back("late"); });
    scheduler.Once(owner.Life(), "early", 0.1f, [&] { calls.push_back("early"); });
    scheduler.Once(owner.Life(), "tie-a", 0.2f, [&] { calls.push_back("tie-a"); });
    scheduler.Once(owner.Life(), "tie-b", 0.2f, [&] { calls.push_back("tie-b"); });
    scheduler.Tick(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "tie-a", "tie-b", "late"}));
}

TEST(Scheduler, ADeadOwnersCallsAreDropped) {
    auto owner = std::make_unique<SchedulerOwner>();
    SchedulerOwner keeper;
    Scheduler scheduler;
    std::vector<std::string> calls;
    scheduler.Once(owner->Life(), "x", 0.1f, [&] { calls.push_back("x"); });
    scheduler.Repeat(owner->Life(), "y", 0.1f, 0.1f, [&] { calls.push_back("y"); });
    // The first call of the tick destroys the owner of the later ones.
    scheduler.Once(keeper.Life(), "kill", 0.05f, [&] { owner.reset(); });
    // "kill" is due at 0.05, before the others at 0.1, so it runs first although it was scheduled
    // last. The owner's life must therefore be checked before each call, not once per tick.
    scheduler.Tick(0.2f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scheduler.Count(), 0u);

    WeakLife gone;
    {
        SchedulerOwner brief;
        gone = brief.Life();
    }
    // The owner is already gone, so the call is dropped at once rather than stored until its delay
    // runs out.
    scheduler.Once(gone, "z", 0.1f, [&] { calls.push_back("z"); });
    EXPECT_FALSE(scheduler.IsScheduled(gone, "z"));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Scheduler, ACallThatThrowsIsLoggedAndTheClockGoesOn) {
    Log::ClearHistory();
    SchedulerOwner owner;
    Scheduler scheduler;
    int after = 0;
    // "bad" is scheduled before "good" with the same due time, so it throws first; "good" still
    // running shows that the exception does not end the tick. The failing call also keeps
    // repeating.
    scheduler.Repeat(owner.Life(), "bad", 0.1f, 0.1f, [] { throw std::runtime_error("no such panel"); });
    scheduler.Once(owner.Life(), "good", 0.1f, [&] { ++after; });
    scheduler.Tick(0.1f);
    scheduler.Tick(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Log::Contains("no such panel"));
    EXPECT_TRUE(scheduler.IsScheduled(owner.Life(), "bad"));
}

// Ended calls leave their room to later ones: what an ended call's function held is freed at once, and a call
// made in that room runs its own function with its own key.
TEST(Scheduler, AnEndedCallFreesWhatItHeldAndItsRoomServesTheNextCall) {
    SchedulerOwner owner;
    Scheduler scheduler;
    auto held = std::make_shared<int>(0);
    std::vector<std::string> calls;
    scheduler.Once(owner.Life(), "Cancelled", 1.0f, [held] { ++*held; });
    scheduler.Once(owner.Life(), "Fired", 0.1f, [held, &calls] { calls.push_back("fired"); });
    // One reference is the local held, and the other two are the copies captured by the stored
    // functions.
    EXPECT_EQ(held.use_count(), 3);
    EXPECT_TRUE(scheduler.Cancel(owner.Life(), "Cancelled"));
    EXPECT_EQ(held.use_count(), 2);
    scheduler.Tick(0.2f);
    // The fired call's capture must be gone once Tick returns, even though the scheduler itself
    // lives on.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(scheduler.Count(), 0u);
    for (const char* key : {"Again", "Cancelled"})
        scheduler.Once(owner.Life(), key, 0.1f, [&calls, key] { calls.push_back(key); });
    // "Cancelled" is a key used before, now with a new call behind it; "Fired" was not scheduled
    // again and must not be found through the reused room.
    EXPECT_TRUE(scheduler.IsScheduled(owner.Life(), "Cancelled"));
    EXPECT_FALSE(scheduler.IsScheduled(owner.Life(), "Fired"));
    scheduler.Tick(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"fired", "Again", "Cancelled"}));
    // The function that adds to *held was cancelled, so a nonzero value would mean that the old
    // function ran under the reused key.
    EXPECT_EQ(*held, 0);
}

}  // namespace
}  // namespace platform
