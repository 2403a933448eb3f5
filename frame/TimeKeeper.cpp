#include "frame/TimeKeeper.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "platform/Log.h"

namespace game {
namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

std::map<std::string, std::chrono::steady_clock::time_point>& TimeKeeper::Timers() {
    static std::map<std::string, Clock::time_point> timers;
    return timers;
}

void TimeKeeper::Start(const std::string& key) { Timers()[key] = Clock::now(); }

void TimeKeeper::End(const std::string& key) {
    auto& timers = Timers();
    auto it = timers.find(key);
    if (it == timers.end()) return;
    // The entry stays: a later End of the same key measures from the same start.
    const double seconds = std::chrono::duration<double>(Clock::now() - it->second).count();
    if (!enabled) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, ":%.4f", seconds);
    platform::Log::Info(key + buffer);
}

}  // namespace game
