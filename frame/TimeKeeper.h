#pragma once
// Wall-clock timing of named spans, written to the diagnostic log
// ("<key>:<seconds>"), used to see how long each battle state lasts.
#include <chrono>
#include <map>
#include <string>

namespace game {

class TimeKeeper {
public:
    static void Start(const std::string& key);
    // Logs the seconds since Start(key); the key stays. A key never started logs nothing.
    static void End(const std::string& key);
    // Key -> the wall-clock time it was started.
    static std::map<std::string, std::chrono::steady_clock::time_point>& Timers();
    // Whether lines are written at all (the headless runner may turn them off).
    static inline bool enabled = true;
};

}  // namespace game
