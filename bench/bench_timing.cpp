// Per-frame cost of the clock services with many things running: timed
// sequences waiting, repeating calls, tweens and sequences (a busy battle has a
// few hundred of each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace {

// Supplies a lifetime and nothing more: the coroutines, timers and tweens here are started against
// its Life().
struct Owner : platform::Living {};

// Loops without end, so the number of live coroutines stays the same for the whole measurement.
// Each round goes through a timed wait and then a one-frame wait. The counter must outlive the
// runner that drives this.
platform::Coroutine Waiter(int* counter) {
    while (true) {
        co_await platform::Seconds{0.05f};
        ++*counter;
        co_await platform::NextFrame{};
    }
}

void BM_CoroutinesTick(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    // Held by pointer so that each owner keeps its address while the vector grows. Owners and
    // counter are declared before the runner, so they are destroyed after it.
    std::vector<std::unique_ptr<Owner>> owners;
    int counter = 0;
    platform::CoroutineRunner runner;
    for (int i = 0; i < count; ++i) {
        owners.push_back(std::make_unique<Owner>());
        runner.Start(owners.back()->Life(), Waiter(&counter));
    }
    for (auto _ : state) runner.Tick(1 / 60.f);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CoroutinesTick)->Arg(100)->Arg(1000);

void BM_SchedulerTick(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Owner>> owners;
    int counter = 0;
    platform::Scheduler scheduler;
    for (int i = 0; i < count; ++i) {
        owners.push_back(std::make_unique<Owner>());
        scheduler.Repeat(owners.back()->Life(), "Loop_01", 0.1f, 0.1f, [&counter] { ++counter; });
        // Due after 1e9 seconds, about 6e10 ticks of 1/60 s away, so it stays pending and adds the
        // cost of an entry that is not due.
        scheduler.Once(owners.back()->Life(), "OnEnd", 1e9f, [&counter] { ++counter; });
    }
    for (auto _ : state) scheduler.Tick(1 / 60.f);
    benchmark::DoNotOptimize(counter);
    // Two entries per owner, so 100 owners count as 200 items a tick.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_SchedulerTick)->Arg(100)->Arg(1000);

void BM_SchedulerRekey(benchmark::State& state) {
    // Re-scheduling an existing key, as a role does with its end-of-action call.
    Owner owner;
    platform::Scheduler scheduler;
    // Keys "0" to "999" share one owner, so "500" is already present when timing starts; with no
    // Tick here the calls stay pending.
    for (int i = 0; i < 1000; ++i) scheduler.Once(owner.Life(), std::to_string(i), 1.0f, [] {});
    for (auto _ : state) scheduler.Once(owner.Life(), "500", 1.0f, [] {});
}
BENCHMARK(BM_SchedulerRekey);

void BM_TweensTick(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Owner>> owners;
    // Sized once and not grown afterwards, since the tween callbacks keep raw pointers into it.
    std::vector<float> values(static_cast<size_t>(count));
    platform::TweenManager tweens;
    for (int i = 0; i < count; ++i) {
        owners.push_back(std::make_unique<Owner>());
        float* v = &values[static_cast<size_t>(i)];
        // Even indexes get a lone tween and odd ones a sequence: a count of 100 gives 50 of each.
        if (i % 2 == 0) {
            tweens.To(owners.back()->Life(), 0.0f, 1.0f, 1.0f, [v](float x) { *v = x; })
                .SetEase(platform::Ease::OutCirc)
                .SetLoops(-1, platform::LoopType::Yoyo);
        } else {
            platform::Sequence seq = tweens.CreateSequence(owners.back()->Life());
            seq.Append(tweens.To(owners.back()->Life(), 0.0f, 1.0f, 0.3f, [v](float x) { *v = x; }))
                .Join(tweens.To(owners.back()->Life(), 0.0f, 1.0f, 0.2f, [v](float x) { *v += x; }))
                .AppendInterval(0.1f)
                .AppendCallback([v] { *v = 0; })
                .SetLoops(-1);
        }
    }
    for (auto _ : state) tweens.Tick(1 / 60.f);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensTick)->Arg(100)->Arg(1000);

}  // namespace
