#pragma once
// The engine clock as the clock services see it: which frame this is and how
// many seconds the engine has run.
//
// The coroutine runner, the scheduler and the tween manager stamp everything
// made outside their Tick with the current frame, so that something made during
// frame N (in an Update, an input handler, another service's callback) first
// runs in frame N + 1, and delays count from the engine time of frame N. Without
// a clock each service counts its own ticks and treats something made between
// two ticks as made in the frame of the earlier one (what tests of a lone
// service expect).
#include <cstdint>
#include <functional>

namespace platform {

// Two times closer than this are the same time (frame times are sums of doubles).
inline constexpr double kTimeEpsilon = 1e-6;

struct FrameTime {
    std::uint64_t frame = 0;  // frames begun so far (the current frame's number)
    double time = 0;          // engine seconds up to and including the current frame
};

// Reads the engine's current frame and time.
using FrameClock = std::function<FrameTime()>;

}  // namespace platform
