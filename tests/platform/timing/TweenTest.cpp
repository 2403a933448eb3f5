// Tweens and sequences: values over time, timelines, killing, dead targets.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Tween.h"

namespace platform {
namespace {

// Plays tweens and sequences by ticking a TweenManager by hand and checks the values that reach
// the setters, the callbacks and the handles. The manager runs the tweens, while Tween and
// Sequence are handles that configure, query or kill them. Each tween is tied to the life of a
// target, and when that life ends its setter and callbacks stop. A sequence takes over the tweens
// added to it and passes frame time along its timeline, so its steps must be added before its
// first tick. Several tests use one long tick to show that order and end values do not depend on
// frame length.
struct Target : Living {
    float value = 0;
    Vec3 position;
    Color color;
    int sets = 0;
};

// The returned setter keeps a reference to t, so t has to outlive every call of it. The sets
// counter shows whether a setter ran at all, even when the value did not change.
std::function<void(float)> SetValue(Target& t) {
    return [&t](float v) {
        t.value = v;
        ++t.sets;
    };
}

TEST(Tween, MovesAFloatOverItsDurationAndCompletesOnce) {
    TweenManager tweens;
    Target t;
    int completed = 0;
    int updates = 0;
    Tween tween = tweens.To(t.Life(), 10.0f, 20.0f, 1.0f, SetValue(t))
                      .OnComplete([&] { ++completed; })
                      .OnUpdate([&] { ++updates; });
    EXPECT_EQ(t.sets, 0);  // nothing happens before the first tick
    // 10 + 0.25 * (20 - 10) = 12.5; the next tick brings the time to 0.75 s and the value to 17.5.
    tweens.Tick(0.25f);
    EXPECT_FLOAT_EQ(t.value, 12.5f);
    tweens.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.value, 17.5f);
    EXPECT_TRUE(tween.IsActive());
    tweens.Tick(0.5f);  // past the end: exactly the end value
    EXPECT_FLOAT_EQ(t.value, 20.0f);
    EXPECT_EQ(completed, 1);
    // The tick that completes the tween counts as an update too, which makes three.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
    tweens.Tick(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Tween, EaseDelayAndZeroDuration) {
    struct Case {
        const char* name;
        float duration;
        float delay;
        Ease ease;
        std::vector<float> frames;
        std::vector<float> values;  // after each frame; NAN where nothing was set yet
        int completedAt;            // 1-based frame, 0 for never
    };
    // In "delayed" the clock reads 0.25, 0.75 and 1.5 s. The first frame is still inside the 0.5 s
    // delay, the second is 0.25 s into the tween, so the rest of a frame after the delay is not
    // lost, and the third is past the end. A duration of zero or less goes straight to the end
    // value in the first frame, whatever the ease.
    const Case cases[] = {
        {"eased", 1.0f, 0.0f, Ease::InQuad, {0.5f, 0.5f}, {0.25f, 1.0f}, 2},
        {"delayed", 1.0f, 0.5f, Ease::Linear, {0.25f, 0.5f, 0.75f}, {NAN, 0.25f, 1.0f}, 3},
        {"zero duration", 0.0f, 0.0f, Ease::Linear, {0.016f}, {1.0f}, 1},
        {"negative duration", -1.0f, 0.0f, Ease::OutBack, {0.016f}, {1.0f}, 1},
        {"frames of 1/60", 0.1f, 0.0f, Ease::Linear, std::vector<float>(6, 1 / 60.f),
         {1 / 6.f, 2 / 6.f, 3 / 6.f, 4 / 6.f, 5 / 6.f, 1.0f}, 6},
    };
    for (const Case& c : cases) {
        TweenManager tweens;
        Target t;
        // NAN marks a value no setter has written, which a start value of 0 could not show.
        t.value = NAN;
        int completedAt = 0;
        int frame = 0;
        tweens.To(t.Life(), 0.0f, 1.0f, c.duration, SetValue(t))
            .SetEase(c.ease)
            .SetDelay(c.delay)
            .OnComplete([&] { completedAt = frame; });
        for (size_t i = 0; i < c.frames.size(); ++i) {
            frame = static_cast<int>(i) + 1;
            tweens.Tick(c.frames[i]);
            // NAN compares unequal to itself, so the expected gaps need isnan rather than a
            // comparison.
            if (std::isnan(c.values[i]))
                EXPECT_TRUE(std::isnan(t.value)) << c.name << " frame " << frame;
            else
                EXPECT_NEAR(t.value, c.values[i], 1e-4f) << c.name << " frame " << frame;
        }
        EXPECT_EQ(completedAt, c.completedAt) << c.name;
    }
}

TEST(Tween, LoopsRestartAndYoyo) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each tick of 0.25 s on a 1 s tween from 0 to 1
        bool completes;
    };
    // A tick that lands on the end of a pass belongs to the next one: at 1.0 s "restart twice"
    // shows 0, not 1, and only the last pass stays on its end. Two yoyo passes finish back at 0.
    // Nine ticks are 2.25 s, so three passes are not yet complete.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, true},
        {"yoyo twice", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, true},
        {"yoyo three times", 3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}, false},
    };
    for (const Case& c : cases) {
        TweenManager tweens;
        Target t;
        bool completed = false;
        tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, SetValue(t)).SetLoops(c.loops, c.type).OnComplete([&] {
            completed = true;
        });
        for (size_t i = 0; i < c.values.size(); ++i) {
            tweens.Tick(0.25f);
            EXPECT_NEAR(t.value, c.values[i], 1e-5f) << c.name << " tick " << i + 1;
        }
        EXPECT_EQ(completed, c.completes) << c.name;
    }
}

TEST(Tween, VectorsAndColours) {
    TweenManager tweens;
    Target t;
    Vec2 flat;
    tweens.To(t.Life(), Vec3{0, 0, 0}, Vec3{2, -4, 1}, 1.0f, [&](Vec3 v) { t.position = v; });
    tweens.To(t.Life(), Vec2{1, 1}, Vec2{3, 5}, 1.0f, [&](Vec2 v) { flat = v; });
    tweens.To(t.Life(), Color{0, 0, 0, 255}, Color{255, 100, 10, 0}, 1.0f, [&](Color c) { t.color = c; });
    tweens.Tick(0.5f);
    EXPECT_EQ(t.position, (Vec3{1, -2, 0.5f}));
    EXPECT_EQ(flat, (Vec2{2, 3}));
    // Halfway between 0 and 255 is 127.5, which rounds to 128 for both red and the falling alpha.
    EXPECT_EQ(t.color, (Color{128, 50, 5, 128}));  // rounded per channel

    // An overshooting ease never wraps a colour channel around.
    Color overshoot;
    // OutBack at 0.6 is about 1.099, which would make a channel about 280; it must be held at 255,
    // as keeping only the low eight bits would give 24.
    tweens.To(t.Life(), Color{0, 0, 0, 0}, Color{255, 255, 255, 255}, 1.0f, [&](Color c) {
        overshoot = c;
    }).SetEase(Ease::OutBack);
    tweens.Tick(0.6f);
    EXPECT_EQ(overshoot, (Color{255, 255, 255, 255}));
}

TEST(Tween, FromCurrentReadsTheStartWhenTheTweenStarts) {
    TweenManager tweens;
    Target t;
    t.value = 5;
    // The start is given as a function and read when the delay has run out, not here. With a start
    // of 8, half of the 1 s duration gives 8 + 0.5 * (10 - 8) = 9.
    tweens.To(t.Life(), [&] { return t.value; }, 10.0f, 1.0f, SetValue(t)).SetDelay(0.5f);
    t.value = 8;  // moved before the delay ran out: the tween starts from here
    tweens.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.value, 8.0f);
    tweens.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.value, 9.0f);
}

TEST(Sequence, AStepHandsTheRestOfTheFrameToTheNextSoNothingDrifts) {
    TweenManager tweens;
    Target t;
    float a = 0, b = 0;
    Sequence seq = tweens.CreateSequence(t.Life());
    seq.Append(tweens.To(t.Life(), 0.0f, 1.0f, 0.25f, [&](float v) { a = v; }))
        .Append(tweens.To(t.Life(), 0.0f, 1.0f, 0.25f, [&](float v) { b = v; }));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    tweens.Tick(0.3f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // The first step uses 0.25 s of the 0.3 s frame, and the remaining 0.05 s is 0.2 of the second
    // step's duration.
    EXPECT_NEAR(b, 0.2f, 1e-5f);  // 0.05 s of the frame went to the second step
    tweens.Tick(0.2f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(seq.IsActive());

    // A walk of 20 chained steps over frames of 1/60 s ends exactly on time.
    Sequence walk = tweens.CreateSequence(t.Life());
    int stepsDone = 0;
    // Each step lasts nine frames of 1/60 s. If rounding or a dropped remainder made each one end
    // a frame late, the walk would take 200 frames instead of 180.
    for (int i = 0; i < 20; ++i)
        walk.Append(tweens.To(t.Life(), 0.0f, 1.0f, 0.15f, [](float) {}).OnComplete([&] { ++stepsDone; }));
    bool walked = false;
    walk.OnComplete([&] { walked = true; });
    int frames = 0;
    // The frame limit keeps a walk that does not complete from hanging the test.
    while (!walked && frames < 1000) {
        tweens.Tick(1 / 60.f);
        ++frames;
    }
    EXPECT_EQ(frames, 180);  // 20 × 0.15 s = 3 s
    EXPECT_EQ(stepsDone, 20);
}

TEST(Sequence, CoinFlightPlacesMovesByTimeAndAPassThroughLongFramesKeepsOrder) {
    // Horizontal move over the whole flight; a rise at the start; a fall from the top
    // that starts from wherever the rise left the coin; a pause; then the landing.
    const float k = 1.5f;
    // The last dt is longer than the whole flight, so every step starts and ends within a single
    // tick.
    for (float dt : {1 / 60.f, 0.1f, 5.0f}) {
        TweenManager tweens;
        Target coin;
        coin.position = {0, 0, 0};
        const WeakLife life = coin.Life();
        // Both vertical moves read their start through this getter, so the fall picks up the
        // height the rise has reached by then, not the height at the time the sequence is built.
        auto getY = [&] { return coin.position.y; };
        auto setX = [&](float x) { coin.position.x = x; };
        auto setY = [&](float y) { coin.position.y = y; };
        std::vector<std::string> events;
        float topSeen = 0;
        Sequence flight = tweens.CreateSequence(life);
        // Join starts the rise together with the horizontal move at 0. The rise ends at 0.3 / 1.5
        // = 0.2 s, where Insert places the fall, which ends at about 0.533 s along with the
        // horizontal move. The pause then brings the landing to about 0.633 s.
        flight.Append(tweens.To(life, 0.0f, 300.0f, 0.8f / k, setX))
            .Join(tweens.To(life, getY, 50.0f, 0.3f / k, setY).SetEase(Ease::OutCirc).OnComplete([&] {
                topSeen = coin.position.y;
                events.push_back("top");
            }))
            .Insert(0.3f / k, tweens.To(life, getY, -600.0f, 0.5f / k, setY).SetEase(Ease::InCirc))
            .AppendInterval(0.1f)
            .AppendCallback([&] { events.push_back("land"); });
        flight.OnComplete([&] { events.push_back("done"); });
        EXPECT_NEAR(flight.Duration(), 0.8f / k + 0.1f, 1e-6f);
        for (int i = 0; i < 1000 && flight.IsActive(); ++i) tweens.Tick(dt);
        EXPECT_EQ(events, (std::vector<std::string>{"top", "land", "done"})) << "dt " << dt;
        // The rise must be finished, with its callback run, before the fall writes y; otherwise
        // the 5 s frame would record another height.
        EXPECT_FLOAT_EQ(topSeen, 50.0f) << "dt " << dt;
        // Rise and fall write the same y, so the -600 also shows that the fall writes last.
        EXPECT_EQ(coin.position, (Vec3{300, -600, 0})) << "dt " << dt;
    }
}

TEST(Sequence, CallbacksFireOnceInTimelineOrderAndLoopsReplayThem) {
    TweenManager tweens;
    Target t;
    std::vector<std::string> calls;
    // "quarter" is added after "middle" but sits at 0.25 s, before it at 0.5 s: callbacks fire by
    // their place on the timeline, not by the order they were added.
    Sequence seq = tweens.CreateSequence(t.Life());
    seq.AppendCallback([&] { calls.push_back("start"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("middle"); })
        .InsertCallback(0.25f, [&] { calls.push_back("quarter"); })
        .AppendInterval(0.5f)
        .SetLoops(2)
        .OnComplete([&] { calls.push_back("complete"); });
    tweens.Tick(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "quarter"}));
    tweens.Tick(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "quarter", "middle"}));
    // One pass is 1.0 s, and 0.6 s has been played. This tick crosses the end of both passes, so
    // the second replays its three callbacks in order, and "complete" comes once, after the last
    // pass.
    tweens.Tick(5.0f);  // through the rest of the first pass and the whole second
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "quarter", "middle", "start", "quarter", "middle",
                                               "complete"}));
}

TEST(Sequence, AnEmptySequenceCompletesAtItsFirstTick) {
    TweenManager tweens;
    Target t;
    int completed = 0;
    tweens.CreateSequence(t.Life()).OnComplete([&] { ++completed; });
    tweens.Tick(0.016f);
    tweens.Tick(0.016f);
    // The second tick shows that a sequence with no length does not complete again.
    EXPECT_EQ(completed, 1);
}

TEST(Sequence, StepsCannotBeAddedOnceItPlaysNorTakenFromAnother) {
    Log::ClearHistory();
    TweenManager tweens;
    Target t;
    Sequence seq = tweens.CreateSequence(t.Life());
    seq.AppendInterval(1.0f);
    // The first tick starts the sequence, and from then on its timeline is fixed.
    tweens.Tick(0.1f);
    Tween late = tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, SetValue(t));
    // The refused step leaves the sequence's duration as it was, and the tween stays with the
    // manager, which plays it on its own.
    seq.Append(late);
    EXPECT_TRUE(Log::Contains("before the sequence first plays"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_TRUE(late.IsActive());  // still plays on its own
    tweens.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.value, 0.5f);

    Sequence other = tweens.CreateSequence(t.Life());
    Tween inner = tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, [](float) {});
    other.Append(inner);
    Sequence third = tweens.CreateSequence(t.Life());
    third.Append(inner);  // already placed
    // The refused Append adds no length, so third stays empty while inner remains a step of other.
    EXPECT_FLOAT_EQ(third.Duration(), 0.0f);
    // A step is played by its sequence, so it cannot be killed by its own id; Kill returns false
    // and logs why.
    EXPECT_FALSE(tweens.Kill(inner.Id()));  // the sequence owns it
    EXPECT_TRUE(Log::Contains("kill the sequence instead"));
}

TEST(Tween, KillTargetEndsEveryTweenOfThatTargetSilently) {
    TweenManager tweens;
    Target hero;
    Target other;
    int completed = 0;
    tweens.To(hero.Life(), 0.0f, 1.0f, 1.0f, SetValue(hero)).OnComplete([&] { ++completed; });
    Sequence walk = tweens.CreateSequence(hero.Life());
    walk.Append(tweens.To(hero.Life(), 0.0f, 1.0f, 1.0f, [](float) {})).OnComplete([&] { ++completed; });
    Tween kept = tweens.To(other.Life(), 0.0f, 1.0f, 1.0f, SetValue(other));
    tweens.Tick(0.5f);
    // The walk counts as one: its inner tween belongs to the sequence and is not counted
    // separately.
    EXPECT_EQ(tweens.CountOf(hero.Life()), 2u);
    EXPECT_EQ(tweens.KillTarget(hero.Life()), 2);
    EXPECT_EQ(tweens.CountOf(hero.Life()), 0u);
    // Taken after the kill, so that any later write to the hero would change the count.
    const int heroSets = hero.sets;
    tweens.Tick(1.0f);
    EXPECT_EQ(hero.sets, heroSets);
    // Neither the tween nor the sequence reports completion, because KillTarget ends them without
    // it.
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(other.value, 1.0f);
    EXPECT_FALSE(kept.IsActive());
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    TweenManager tweens;
    Target t;
    int completed = 0;
    Tween tween = tweens.To(t.Life(), 0.0f, 4.0f, 1.0f, SetValue(t)).OnComplete([&] { ++completed; });
    tweens.Tick(0.25f);
    tween.Kill(true);
    EXPECT_FLOAT_EQ(t.value, 4.0f);
    EXPECT_EQ(completed, 1);
    // The handle now refers to an ended tween, so a second Kill(true) must not run OnComplete
    // again.
    tween.Kill(true);
    tweens.Tick(1.0f);
    EXPECT_EQ(completed, 1);

    // A sequence completed early plays its remaining steps and callbacks in order.
    std::vector<std::string> calls;
    Sequence seq = tweens.CreateSequence(t.Life());
    seq.Append(tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, SetValue(t)))
        .AppendCallback([&] { calls.push_back("callback"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // The sequence has not been ticked yet, so completing it has to play the whole timeline at
    // once, with the step's end value set before the callback runs.
    EXPECT_TRUE(tweens.Kill(seq.Id(), true));
    EXPECT_FLOAT_EQ(t.value, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete"}));

    // An endless loop completes at the end of its current pass.
    Tween endless = tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, SetValue(t)).SetLoops(-1, LoopType::Yoyo);
    tweens.Tick(1.5f);  // on the way back
    // After 1.5 s the second yoyo pass is running from 1 back to 0, so the end of the current pass
    // is 0, not the tween's end value of 1.
    endless.Kill(true);
    EXPECT_FLOAT_EQ(t.value, 0.0f);
}

TEST(Tween, ADeadTargetSimplyEnds) {
    TweenManager tweens;
    auto target = std::make_unique<Target>();
    int completed = 0;
    int updates = 0;
    float seen = 0;
    // The setter writes to a local rather than to the target, so its last value can still be read
    // after the target is gone.
    tweens.To(target->Life(), 0.0f, 1.0f, 1.0f, [&](float v) { seen = v; })
        .OnComplete([&] { ++completed; })
        .OnUpdate([&] { ++updates; });
    Target keeper;
    // The sequence and its step have different targets here, so the step can lose its target while
    // the sequence goes on.
    Sequence seq = tweens.CreateSequence(keeper.Life());
    float inSequence = 0;
    bool sequenceDone = false;
    seq.Append(tweens.To(target->Life(), 0.0f, 1.0f, 1.0f, [&](float v) { inSequence = v; }))
        .OnComplete([&] { sequenceDone = true; });
    tweens.Tick(0.5f);
    target.reset();
    tweens.Tick(1.0f);
    EXPECT_FLOAT_EQ(seen, 0.5f);
    // Just the tick before the reset updated the tween; the later one must not call OnUpdate or
    // OnComplete.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(inSequence, 0.5f);  // the step of the gone target stops ...
    EXPECT_TRUE(sequenceDone);          // ... and the sequence of a live one goes on
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Tween, ATargetDestroyedByACallbackStopsItsOtherCallbacks) {
    TweenManager tweens;
    auto target = std::make_unique<Target>();
    std::vector<std::string> calls;
    Sequence seq = tweens.CreateSequence(target->Life());
    // All of these callbacks sit at time 0 and are due in the same tick. The target dies inside
    // the first, so its life has to be checked again before each later callback and before
    // OnComplete.
    seq.AppendCallback([&] {
           calls.push_back("destroy");
           target.reset();
       })
        .AppendCallback([&] { calls.push_back("after"); })
        .OnComplete([&] { calls.push_back("complete"); });
    tweens.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy"}));
}

TEST(Tween, TweensMadeDuringTickStartAtTheNextTick) {
    TweenManager tweens;
    Target t;
    float second = -1;
    // The new tween is made while the manager is ticking, so the manager must accept additions in
    // the middle of its own pass.
    tweens.To(t.Life(), 0.0f, 1.0f, 0.5f, SetValue(t)).OnComplete([&] {
        tweens.To(t.Life(), 0.0f, 1.0f, 0.5f, [&](float v) { second = v; });
    });
    tweens.Tick(0.5f);
    // Still -1, so the new tween's setter has not run; the next tick gives 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(second, -1.0f);
    tweens.Tick(0.25f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST(Tween, KillingItselfOrOthersFromCallbacksIsSafe) {
    TweenManager tweens;
    Target t;
    Tween self;
    Tween other;
    int otherSets = 0;
    int completed = 0;
    // Both handles are captured by reference and assigned before the first Tick, so the callback
    // sees the finished handles although other is set further down.
    self = tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, SetValue(t)).OnUpdate([&] {
        // Kill(true) normally jumps to the end and completes, but from the tween's own callback it
        // ends it without OnComplete, so completed stays 0.
        self.Kill(true);  // from its own callback: just ends
        other.Kill();
    }).OnComplete([&] { ++completed; });
    other = tweens.To(t.Life(), 0.0f, 1.0f, 1.0f, [&](float) { ++otherSets; });
    tweens.Tick(0.1f);
    tweens.Tick(0.1f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    // The tween killed here was made later and would have had its turn later in the same tick, so
    // its setter must not run even once.
    EXPECT_EQ(otherSets, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Tween, CallbacksThatThrowAreLogged) {
    Log::ClearHistory();
    TweenManager tweens;
    Target t;
    int completed = 0;
    // The setter throws in both ticks, yet the tween's time still advances and it completes at 0.5
    // s.
    tweens.To(t.Life(), 0.0f, 1.0f, 0.5f, [](float) { throw std::runtime_error("missing sprite"); })
        .OnComplete([&] { ++completed; });
    tweens.Tick(0.25f);
    tweens.Tick(0.25f);
    EXPECT_TRUE(Log::Contains("missing sprite"));
    EXPECT_EQ(completed, 1);
}

TEST(Tween, HandlesOfEndedTweensAreHarmless) {
    TweenManager tweens;
    Target t;
    Tween tween = tweens.To(t.Life(), 0.0f, 1.0f, 0.1f, SetValue(t));
    tweens.Tick(0.2f);
    // The tween has ended and the manager has let go of it, so every call in the chain must do
    // nothing yet still return a handle for the next one.
    tween.SetEase(Ease::OutBounce).SetDelay(1).SetLoops(3).OnComplete([] {}).Kill(true);
    // A default-made handle was never given out by a manager, and its calls must also do nothing.
    Tween none;
    none.SetEase(Ease::InQuad).Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(tweens.Kill(TweenId{}));
    // An id that matches no tween gives false, just like the empty id above.
    EXPECT_FALSE(tweens.Kill(TweenId{12345}));
}

}  // namespace
}  // namespace platform
