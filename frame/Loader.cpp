#include "frame/Loader.h"

#include <random>

#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"

namespace game {

Loader::BootSteps& Loader::Steps() {
    static BootSteps steps{{}, [] { GameMgr::GetMe(); }, {}, {}};
    return steps;
}

void Loader::Awake() {
    int seed = key;
    if (seed == 0) {
        // The engine's own random source, not the game's: only the seed comes from here.
        std::random_device device;
        seed = static_cast<int>(device() % 999999u);
        key = seed;
    }
    GameRandom::Init(seed);
    platform::Log::Info("seed " + std::to_string(seed));
    const BootSteps& steps = Steps();
    for (const auto* step : {&steps.loadingView, &steps.gameMgr, &steps.musicMgr, &steps.androidCall})
        if (*step) (*step)();
}

}  // namespace game
