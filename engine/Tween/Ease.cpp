/*
 * Computes easing curves and converts between eases and their names. EaseValue settles the two
 * ends itself and passes just the times strictly between 0 and 1 to Evaluate, which picks the
 * formula. The name functions use one table indexed by the enum's value, so the enum and the table
 * have to change together.
 */
#include "engine/Tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace ds {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of about 10 %
// Each half of InOutBack is scaled down by two, which would halve the overshoot as well; the
// larger factor, about 2.59, brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Must follow the order of the enum, because EaseName and ParseEase use the index as the enum
// value. The assertion below checks only the count, so two swapped names would still compile.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

// Four parabolas of the same steepness, one per bounce. The first reaches 1 at t = 1/2.75, since
// 7.5625 is 2.75 squared; the later ones dip to 0.75, 0.9375 and 0.984375 at their middles and
// return to 1 where they meet.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// x^p for the small whole powers of the polynomial families (cheaper than std::pow).
float Pow(float x, int p) {
    float r = x;
    for (int i = 1; i < p; ++i)
        r *= x;
    return r;
}
float InPow(float t, int p) {
    return Pow(t, p);
}
float OutPow(float t, int p) {
    return 1.0f - Pow(1.0f - t, p);
}
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 3 the first gives 4 * 0.125 = 0.5 and
// the second 1 - 1/2 = 0.5.
float InOutPow(float t, int p) {
    return t < 0.5f ? static_cast<float>(1 << (p - 1)) * Pow(t, p)
                    : 1.0f - Pow(-2.0f * t + 2.0f, p) / 2.0f;
}

// Expects t strictly between 0 and 1. Some formulas miss the ends slightly, and the circular ones
// would take the root of a negative number outside the range.
float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // At t = 0 this would be 2^-10, about 0.001, and not 0; EaseValue supplies the exact
            // end.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Goes below zero first: at t = 0.2 it is about -0.046.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // u runs from 0 to 2. The second half works with u - 2, from -1 to 0, so it mirrors
            // the first.
            const float u = 2.0f * t;
            return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) *
                                   ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) +
                               2.0f) /
                                  2.0f;
        }
        case Ease::InElastic: {
            // One swing lasts 0.3 of the tween. The offset 10.75 puts the sine at -1 when t = 1,
            // so the curve arrives at 1.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            // One swing lasts 0.225 of the tween. At t = 0.5 the sine is -1 and both halves give
            // 0.5.
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f
                       ? -std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f
                       : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) /
                                 2.0f +
                             1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height. At t = 0.25,
            // OutBounce(0.5) is 0.765625, so the result is about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then acts as linear; EaseName falls back to
    // "Linear" in the same way.
    return t;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first so that std::equal cannot read past the end of b. The casts are
    // needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact for every ease, whatever the formula's rounding.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The whole name has to match, so an empty name or a mere prefix finds nothing.
        if (SameLetters(kNames[i], name))
            return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace ds
