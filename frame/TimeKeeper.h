#pragma once
// Wall-clock timing of named spans, written to the diagnostic log
// ("<key> <seconds>s"), used to see how long each battle state lasts.
#include <string>

namespace game {

class TimeKeeper {
public:
    static void Start(const std::string& key);
    // Logs the seconds since Start(key) and forgets the key; a key never started logs nothing.
    static void End(const std::string& key);
    // Whether lines are written at all (the headless runner may turn them off).
    static inline bool enabled = true;
};

}  // namespace game
