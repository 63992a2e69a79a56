/*
 * Slides an object along local x to its resting place. The first activation records that place and
 * the start position; later ones reuse them, so a slide cut short cannot shift where the object
 * comes to rest.
 */
#include "game/UI/SlideToScreen.h"

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

#include <cmath>

namespace game {

float SlideToScreen::ElasticInOut(float t) {
    constexpr float c = 1.3962634f;  // 2π / 4.5
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // The halves meet at t = 0.5: the power is 1 and the sine of -1.125 * c is -1, so both give
    // 0.5.
    if (t < 0.5f)
        return -std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
}

void SlideToScreen::OnEnable() {
    // The flag means that the positions have been recorded, and it is never cleared.
    if (!playAnimation) {
        defaultPosition = transform().localPosition();
        startPosition = defaultPosition - glm::vec3(offsetX, 0.0f, 0.0f);
        transform().SetLocalPosition({startPosition.x, defaultPosition.y, defaultPosition.z});
        playAnimation = true;
    }
    StartRoutine(Slide());
}

// Real time: the slide looks the same at any game speed.
ds::Routine SlideToScreen::Slide() {
    const double start = ds::Time::UnscaledTime();
    while (true) {
        const double elapsed = ds::Time::UnscaledTime() - start;
        const float t = static_cast<float>(elapsed / kDuration);
        transform().SetLocalPosition(
            {startPosition.x + offsetX * ElasticInOut(t), defaultPosition.y, defaultPosition.z});
        // Tested after the move, so the last step runs with t at 1 or more, where the ease returns
        // exactly 1.
        if (elapsed >= kDuration)
            break;
        co_await ds::EndOfFrame();
    }
}

}  // namespace game
