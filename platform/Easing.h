#pragma once
// Easing curves: how a tween or a keyframe segment moves from its start to its end.
//
// Each curve maps a progress t in [0, 1] to an eased progress with f(0) = 0 and
// f(1) = 1. Back and Elastic overshoot on the way (values outside [0, 1]); the
// others stay inside. Curves are plain functions of t, so the same progress
// gives the same value on every platform.
#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // The eased progress of t; t is clamped to [0, 1] first.
    [[nodiscard]] static float Evaluate(Ease ease, float t) noexcept;
    // The curve's name as written in animation files ("OutCirc").
    [[nodiscard]] static std::string_view Name(Ease ease) noexcept;
    // The curve of a name (exact, case-sensitive), or nothing.
    [[nodiscard]] static std::optional<Ease> FromName(std::string_view name) noexcept;

    static constexpr int Count = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace platform
