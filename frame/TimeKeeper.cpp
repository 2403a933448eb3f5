#include "frame/TimeKeeper.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "platform/Log.h"

namespace game {
namespace {
using Clock = std::chrono::steady_clock;
std::map<std::string, Clock::time_point>& Starts() {
    static std::map<std::string, Clock::time_point> starts;
    return starts;
}
}  // namespace

void TimeKeeper::Start(const std::string& key) { Starts()[key] = Clock::now(); }

void TimeKeeper::End(const std::string& key) {
    auto& starts = Starts();
    auto it = starts.find(key);
    if (it == starts.end()) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - it->second).count();
    starts.erase(it);
    if (!enabled) return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %.4fs", seconds);
    platform::Log::Info(key + buffer);
}

}  // namespace game
