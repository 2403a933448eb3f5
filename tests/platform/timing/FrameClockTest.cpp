// The clock services driven the way the engine drives them: each frame begins
// (frame number and time advance), the game's updates run, then the services
// tick, then late updates run. Whatever is made during frame N first runs in
// frame N + 1, and delays count from frame N's time, whichever phase made it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace platform {
namespace {

struct ClockOwner : Living {};

enum class Phase { Update, LateUpdate };

struct MiniEngine {
    FrameTime now;
    CoroutineRunner coroutines;
    Scheduler scheduler;
    TweenManager tweens;
    MiniEngine() {
        coroutines.SetFrameClock([this] { return now; });
        scheduler.SetFrameClock([this] { return now; });
        tweens.SetFrameClock([this] { return now; });
    }
    // One frame: `update` runs before the services tick, `late` after.
    void Frame(float dt, const std::function<void()>& update = {}, const std::function<void()>& late = {}) {
        ++now.frame;
        now.time += dt;
        if (update) update();
        coroutines.Tick(dt);
        scheduler.Tick(dt);
        tweens.Tick(dt);
        if (late) late();
    }
};

Coroutine OneFrame(long* resumedIn, const FrameTime* now) {
    co_await NextFrame{};
    *resumedIn = static_cast<long>(now->frame);
}

TEST(FrameClock, EverythingMadeInFrameNRunsFromFrameNPlusOne) {
    for (Phase phase : {Phase::Update, Phase::LateUpdate}) {
        MiniEngine engine;
        ClockOwner owner;
        long resumedIn = 0;
        long firedIn = 0;
        long tweenDoneIn = 0;
        float tweenFirstValue = -1;
        auto make = [&] {
            engine.coroutines.Start(owner.Life(), OneFrame(&resumedIn, &engine.now));
            engine.scheduler.Once(owner.Life(), "later", 0.1f, [&] { firedIn = static_cast<long>(engine.now.frame); });
            engine.tweens.To(owner.Life(), 0.0f, 1.0f, 0.1f, [&](float v) {
                if (tweenFirstValue < 0) tweenFirstValue = v;
            }).OnComplete([&] { tweenDoneIn = static_cast<long>(engine.now.frame); });
        };
        const float dt = 1 / 60.f;
        for (int i = 0; i < 5; ++i) engine.Frame(dt);
        // Frame 6 makes everything, in its update or in its late update.
        if (phase == Phase::Update)
            engine.Frame(dt, make);
        else
            engine.Frame(dt, {}, make);
        for (int i = 0; i < 20; ++i) engine.Frame(dt);
        const char* name = phase == Phase::Update ? "update" : "late update";
        EXPECT_EQ(resumedIn, 7) << name;     // the very next frame
        EXPECT_EQ(firedIn, 12) << name;      // 0.1 s after frame 6's time: six frames later
        EXPECT_EQ(tweenDoneIn, 12) << name;  // likewise
        EXPECT_NEAR(tweenFirstValue, 1 / 6.f, 1e-5f) << name;  // one frame of movement in frame 7
    }
}

TEST(FrameClock, ACallbackOfOneServiceStartingAnotherWaitsForTheNextFrame) {
    MiniEngine engine;
    ClockOwner owner;
    long resumedIn = 0;
    long tweenStartedIn = 0;
    engine.scheduler.Once(owner.Life(), "go", 0.0f, [&] {
        // Runs during the scheduler's tick of frame 1, after the coroutines ticked.
        engine.coroutines.Start(owner.Life(), OneFrame(&resumedIn, &engine.now));
        engine.tweens.To(owner.Life(), 0.0f, 1.0f, 1.0f, [&](float) {
            if (!tweenStartedIn) tweenStartedIn = static_cast<long>(engine.now.frame);
        });
    });
    for (int i = 0; i < 4; ++i) engine.Frame(0.1f);
    EXPECT_EQ(resumedIn, 2);
    EXPECT_EQ(tweenStartedIn, 2);
}

TEST(FrameClock, RepeatingCallsFollowTheEngineTime) {
    MiniEngine engine;
    ClockOwner owner;
    std::vector<long> fired;
    engine.scheduler.Repeat(owner.Life(), "Loop_01", 0.1f, 0.1f,
                            [&] { fired.push_back(static_cast<long>(engine.now.frame)); });
    for (int i = 0; i < 24; ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(fired, (std::vector<long>{6, 12, 18, 24}));
}

}  // namespace
}  // namespace platform
