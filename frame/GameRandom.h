#pragma once
// The game's one random source.
//
// Every game decision (dealing, cells, paths, enemy placement, skill chances,
// rewards) draws from here, so a fixed seed replays a run. The generator is
// our own (xoshiro128**, seeded through splitmix64) and ranges are mapped by
// our own arithmetic, so a seed gives the same draws with every compiler and
// standard library.
#include <cstdint>

namespace game {

class GameRandom {
public:
    // Replaces the generator with one seeded with `seed`.
    static void Init(int seed);
    // Uniform integer with min <= result < max; min when max <= min.
    static int Range(int min, int max);
    // min + r * max, r uniform in [0, 1) taken to single precision first.
    static float Range(float min, float max);
    // Uniform double in [0, 1).
    static double Value();
    // Number of draws since the last Init (for logs and tests).
    static uint64_t Draws();

private:
    static uint32_t Next();
};

}  // namespace game
