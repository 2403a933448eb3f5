// Easing curves: exact ends, names, shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Easing.h"

namespace platform {
namespace {

// Samples each curve through the static Easing functions and compares the results with fixed ends,
// hand-computed points and shape rules. The first test walks the enum by index up to
// Easing::Count, so a curve added inside that range is checked without editing the test. The other
// tests use hand-written lists, to which a new curve must be added. Curve names go into the
// failure messages, since one loop covers many curves.
TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
    for (int i = 0; i < Easing::Count; ++i) {
        const Ease ease = static_cast<Ease>(i);
        const std::string_view name = Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << name;  // clamped
        EXPECT_EQ(Easing::Evaluate(ease, 7.0f), 1.0f) << name;
        // NaN fails every ordered comparison, so a plain clamp could let it through; the curve has
        // to give its start value instead.
        EXPECT_EQ(Easing::Evaluate(ease, NAN), 0.0f) << name;
        ASSERT_TRUE(Easing::FromName(name).has_value()) << name;
        EXPECT_EQ(*Easing::FromName(name), ease);
        // Near the ends the curve is near its end values (no jump at the boundary; Circ is steepest).
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-4f), 0.0f, 0.02f) << name;
        // InCirc, 1 - sqrt(1 - t * t), shows why the tolerance is this wide: at t = 0.9999 the
        // root is about 0.0141, so the value is about 0.9859.
        EXPECT_NEAR(Easing::Evaluate(ease, 1 - 1e-4f), 1.0f, 0.02f) << name;
    }
    EXPECT_FALSE(Easing::FromName("outcirc").has_value());
    EXPECT_FALSE(Easing::FromName("").has_value());
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InExpo at 0.5 is 2 to the power -5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start first
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
}

TEST(Easing, InOutCurvesAreHalfwayAtTheMiddleAndSymmetric) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << Easing::Name(e);
        // Symmetry about the midpoint means the values at t and 1 - t add up to 1. A dip below 0
        // in Back or Elastic is matched by an equal overshoot above 1.
        for (float t : {0.1f, 0.2f, 0.35f})
            EXPECT_NEAR(Easing::Evaluate(e, t) + Easing::Evaluate(e, 1 - t), 1.0f, 1e-4f) << Easing::Name(e);
    }
}

TEST(Easing, CurvesWithoutOvershootRiseSteadily) {
    // Back, Elastic and Bounce are left out because they turn back on the way, which the loop
    // below rejects.
    const Ease steady[] = {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                           Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                           Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InQuint, Ease::OutQuint,
                           Ease::InOutQuint, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InCirc,
                           Ease::OutCirc, Ease::InOutCirc};
    for (Ease e : steady) {
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = Easing::Evaluate(e, i / 100.0f);
            EXPECT_GE(v, last) << Easing::Name(e) << " at " << i;
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
}

}  // namespace
}  // namespace platform
