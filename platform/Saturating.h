#pragma once
// Integer sums that stop at the ends of int instead of wrapping.
//
// Life, attack and coins are sums of table values and of what a run gains; a hostile table or save can
// push such a sum past the range of int, where wrapping would turn a huge wall into a dead one. These
// stop at INT_MAX / INT_MIN instead, and are the plain operations everywhere else.
#include <climits>

namespace platform {

[[nodiscard]] constexpr int SaturatingAdd(int a, int b) {
    int out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? INT_MAX : INT_MIN;
}

[[nodiscard]] constexpr int SaturatingSub(int a, int b) {
    int out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? INT_MAX : INT_MIN;
}

[[nodiscard]] constexpr int SaturatingMul(int a, int b) {
    int out = 0;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
}

// a + b + c + ... from the left, each step saturating.
template <class... Rest>
[[nodiscard]] constexpr int SaturatingSum(int first, Rest... rest) {
    int out = first;
    ((out = SaturatingAdd(out, rest)), ...);
    return out;
}

}  // namespace platform
