#pragma once

#include <optional>
#include <string_view>

namespace ds {

// The standard easing functions, named as animators know them ("OutQuad", "InOutBack").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for a time fraction t (clamped to 0..1); 0 at 0 and 1 at 1 for every ease,
// in between Back and Elastic overshoot.
float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The ease of a name such as "OutQuad" or "outquad" (case does not matter); nullopt if unknown.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace ds
