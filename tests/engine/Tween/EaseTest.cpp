/*
 * Checks the easing functions, their names and keyframe curves against fixed numbers. One table of
 * cases drives both the value test and the name test, so an ease added to it is covered by both.
 * The curve tests evaluate AnimationCurve objects directly: between keys, outside them, and with
 * one key or none. No test here needs an engine loop or shares changing state with another.
 */
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ds;

namespace {

// Only the quarter and half points are stored, because the ends are the same for each entry: 0 at
// 0 and 1 at 1.
struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Reference values of the standard easing formulas.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.0055243f, 0.03125f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InBack, -0.0641366f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::InElastic, -0.0055243f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.0119694f, 0.5f},
    {Ease::InBounce, 0.0273438f, 0.234375f},
    {Ease::OutBounce, 0.4726563f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};

}  // namespace

TEST(EaseTest, KnownValuesAtZeroQuarterHalfAndOne) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // Exact, not near: the plain formula of InExpo, 2^(10t - 10), gives about 0.001 at 0, so
        // the end has to be handled apart from it.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        // Outside 0..1 (and NaN) the ends hold.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
        // NaN compares false with everything, so the range check has to be ordered so that NaN
        // falls to the 0 end.
        EXPECT_EQ(EaseValue(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EaseTest, ElasticInOutMatchesTheSlideFormula) {
    // The slide-in motion's own formula, with c = 2π / 4.5.
    const float c = 1.3962634f;
    for (float t : {0.1f, 0.3f, 0.45f, 0.55f, 0.8f, 0.95f}) {
        const float expected =
            t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c) / 2
                     : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
        EXPECT_NEAR(EaseValue(Ease::InOutElastic, t), expected, 1e-5f) << t;
    }
}

TEST(EaseTest, NamesRoundTripAndParseIgnoresCase) {
    for (const EaseCase& c : kCases)
        EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    EXPECT_EQ(ParseEase("outquint"), Ease::OutQuint);
    EXPECT_EQ(ParseEase("INOUTCIRC"), Ease::InOutCirc);
    EXPECT_EQ(ParseEase(""), std::nullopt);
    // Starts with a valid name, so matching a prefix is not enough.
    EXPECT_EQ(ParseEase("OutQuadratic"), std::nullopt);
    EXPECT_EQ(ParseEase("Out Quad"), std::nullopt);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Keys given out of order; a slope of 1 leaving the middle key.
    const AnimationCurve bump({{1.0f, 1.0f, 0, 0}, {0.0f, 0.0f, 0, 0}, {0.5f, 1.2f, 1, 1}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float value;
    };
    // Half way between two keys a Hermite segment gives the mean of the values plus dt * (slope
    // out - slope in) / 8. For bump at 0.25 that is 0.6 + 0.5 * (0 - 1) / 8 = 0.5375.
    const Case cases[] = {
        {&line, 0.25f, 0.5f}, {&line, 0.5f, 1.0f},        {&line, -1.0f, 0.0f},
        {&line, 3.0f, 2.0f},  {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f},
        {&bump, 0.5f, 1.2f},  {&bump, 0.25f, 0.5375f},    {&bump, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST(AnimationCurveTest, StepsEmptyAndSingleKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // Fields are time, value, slope in, slope out. An infinite slope holds the earlier value until
    // the next key's time; put through the Hermite formula it would give infinity or NaN.
    const AnimationCurve step({{0, 0, 0, inf}, {1, 1, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // With one key there is no segment to interpolate, so its value holds on both sides.
    AnimationCurve single;
    single.AddKey({0.3f, 4.0f, 0, 0});
    EXPECT_EQ(single.Evaluate(0.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(1.0f), 4.0f);
}
