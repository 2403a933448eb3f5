// A whole stage played headless by the greedy bot: the wall-clock time of the stage and how many simulated
// seconds pass per real second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/play/Runner.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {

void PlayStage(benchmark::State& state, const std::string& stage, int seed) {
    const char* env = std::getenv("WK_ASSETS");
    platform::Assets::SetRoot(env && *env ? env : WK_SOURCE_ASSETS);
    platform::Log::SetEcho(false);
    double simulated = 0, frames = 0, wall = 0, waves = 0;
    for (auto _ : state) {
        game::play::PlayConfig config;
        config.stages = {stage};
        config.seed = seed;
        config.bot = "greedy";
        const game::play::PlayResult result = game::play::Play(config);
        if (result.exitCode == 1) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        simulated += result.simSeconds;
        frames += static_cast<double>(result.frames);
        wall += result.wallSeconds;
        waves += result.stages.empty() ? 0 : result.stages.back().wave;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["simulated_s"] = simulated / runs;
    state.counters["waves"] = waves / runs;
    state.counters["sim_s_per_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["frames_per_s"] = wall > 0 ? frames / wall : 0;
}

// Seeds whose runs end in a result with today's content (a run the watchdog stops measures the watchdog).
void BM_PlayStage_sl_1(benchmark::State& state) { PlayStage(state, "sl_1", 2); }
void BM_PlayStage_sl_2(benchmark::State& state) { PlayStage(state, "sl_2", 2); }

}  // namespace

BENCHMARK(BM_PlayStage_sl_1)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PlayStage_sl_2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
