/*
 * Keeps one process-wide generator that every draw advances, so the order of calls matters as much
 * as the seed when a run is replayed. Next produces 32 raw bits, and the public functions shape
 * them into integers, doubles and floats. A draw made before Init seeds from the clock and is not
 * repeatable.
 */
#include "frame/GameRandom.h"

#include <chrono>

namespace game {
namespace {
struct State {
    uint32_t s[4] = {0, 0, 0, 0};
    uint64_t draws = 0;
    bool seeded = false;
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g_state.s[0] = uint32_t(a);
    g_state.s[1] = uint32_t(a >> 32);
    g_state.s[2] = uint32_t(b);
    g_state.s[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero forever, since the step only xors, shifts and rotates.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
    g_state.draws = 0;
    g_state.seeded = true;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

// Widening through int64_t sign-extends, so -1 seeds with all 64 bits set.
void GameRandom::Init(int seed) { Seed(static_cast<uint64_t>(static_cast<int64_t>(seed))); }

uint32_t GameRandom::Next() {
    // Before any Init the generator exists with a seed from the clock.
    if (!g_state.seeded)
        Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    uint32_t* s = g_state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is overwritten below; the order of these updates defines the sequence.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    ++g_state.draws;
    return result;
}

int GameRandom::Range(int min, int max) {
    // An empty range uses no draw, so the sequence does not advance.
    if (max <= min) return min;
    // Span fits in 32 bits for any int pair; Lemire's multiply-shift with rejection keeps it exactly uniform.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    if (span > 0xFFFFFFFFull) {
        const uint64_t wide = (uint64_t(Next()) << 32) | Next();
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(wide % span));
    }
    const uint32_t range = static_cast<uint32_t>(span);
    uint64_t m = uint64_t(Next()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    // The threshold is always below range, so this test avoids the division for most draws when
    // the range is small.
    if (low < range) {
        // Unsigned negation makes this 2^32 mod range. For range 6 it is 4: a draw of 0x80000000
        // gives m = 3 * 2^32 with low 0, which is rejected and redrawn.
        const uint32_t threshold = static_cast<uint32_t>(-range) % range;
        while (low < threshold) {
            m = uint64_t(Next()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

// Costs two draws, and the float Range inherits that.
double GameRandom::Value() {
    // 53 random bits make a double in [0, 1).
    const uint64_t hi = Next() >> 5, lo = Next() >> 6;  // 27 + 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

// Here max scales the draw and is no upper bound: min 2 and max 3 give values from 2 to about 5.
float GameRandom::Range(float min, float max) {
    float r = static_cast<float>(Value());
    if (r >= 1.0f) r = 0.99999994f;  // rounding to single precision must not reach 1
    return min + r * max;
}

uint64_t GameRandom::Draws() { return g_state.draws; }

}  // namespace game
