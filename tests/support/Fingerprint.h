#pragma once
// A short fingerprint of a text or a byte string, for tests that pin down what a table or a save reads or
// writes without keeping the whole of it: FNV-1a, 64 bits.
#include <cstdint>
#include <string>

namespace wktest {

inline uint64_t Fingerprint(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace wktest
