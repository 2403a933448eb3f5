/*
 * Turns a progress value into an eased one, and maps curves to their names and back. Evaluate
 * settles both ends itself and hands only progress strictly between 0 and 1 to Curve, which picks
 * a formula and computes in double. Name and FromName share one table indexed by the enum value.
 * Nothing here keeps state, so calls may come in any order.
 */
#include "platform/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double BackOvershoot = 1.70158;             // about 10% past the end
// The in-out form halves its output, which would halve the overshoot too; the larger constant
// brings it back to about 10%.
constexpr double BackOvershootInOut = BackOvershoot * 1.525;
// A factor on the phase, not a length: with phase 10 * t, one full swing takes 0.3 of the
// progress.
constexpr double ElasticPeriod = 2 * Pi / 3;
constexpr double ElasticPeriodInOut = 2 * Pi / 4.5;

double Power(double t, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

double InPower(double t, int n) { return Power(t, n); }
double OutPower(double t, int n) { return 1 - Power(1 - t, n); }
// Two half-size power curves meeting at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625, half
// of 0.5 cubed.
double InOutPower(double t, int n) {
    return t < 0.5 ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

double OutBounce(double t) {
    // Four arcs, each lower than the last, landing on 1.
    constexpr double k = 7.5625;
    // k is d squared, so the first arc reaches exactly 1 at t = 1 / d. Each later arc is shifted
    // to its own lowest point and raised to join there: at 1 / d the second gives 0.25 + 0.75 = 1.
    constexpr double d = 2.75;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // Gives about 0.001 at t = 0 rather than 0, so the exact start comes from Evaluate.
        case Ease::InExpo: return std::pow(2.0, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: {
            constexpr double c = BackOvershoot;
            return (c + 1) * t * t * t - c * t * t;
        }
        case Ease::OutBack: {
            constexpr double c = BackOvershoot;
            const double u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = BackOvershootInOut;
            if (t < 0.5) {
                const double u = 2 * t;
                return u * u * ((c + 1) * u - c) / 2;
            }
            const double u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * ElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0, -10 * t) * std::sin((10 * t - 0.75) * ElasticPeriod) + 1;
        case Ease::InOutElastic:
            return t < 0.5
                       ? -(std::pow(2.0, 20 * t - 10) * std::sin((20 * t - 11.125) * ElasticPeriodInOut)) / 2
                       : std::pow(2.0, -20 * t + 10) * std::sin((20 * t - 11.125) * ElasticPeriodInOut) / 2 + 1;
        // The other bounces reuse OutBounce, mirrored in time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then moves linearly, matching the fallback
    // in Name.
    return t;
}

// Must stay in the order of Ease, since the position is the enum value. A missing entry still
// compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, Easing::Count> Names = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) noexcept {
    // The ends are exact, whatever rounding the formulas carry; NaN counts as the start.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Curve(ease, t));
}

std::string_view Easing::Name(Ease ease) noexcept {
    // A negative value wraps to a huge index, so the one comparison below rejects both sides.
    const auto i = static_cast<size_t>(ease);
    return i < Names.size() ? Names[i] : std::string_view("Linear");
}

std::optional<Ease> Easing::FromName(std::string_view name) noexcept {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace platform
