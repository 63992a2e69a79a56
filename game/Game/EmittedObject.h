#pragma once

#include <glm/vec3.hpp>

#include <functional>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/AnimationCurve.h"

namespace ds {
class UIImage;
}

namespace game {

// The path, timing and colours an emitter hands each object it sends.
struct EmittedFlight {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float startPositionRandomizer = 0.0f;
    float endPositionRandomizer = 0.0f;
    float flyingDuration = 1.0f;
    float trajectory = 200.0f;
    float trajectoryRandomness = 0.2f;
    ds::AnimationCurve sizeOverTime = ds::AnimationCurve::Linear(0, 0, 1, 1);
    ds::AnimationCurve movementOverTime = ds::AnimationCurve::Linear(0, 0, 1, 1);
    ds::Color defaultColor = ds::Color::White();
    ds::Color startColor = ds::Color::White();
    ds::Color endColor = ds::Color::White();
    float startColorDuration = 0.15f;
    float endColorDuration = 0.85f;
    float delayDestroyInSeconds = 0.0f;
};

// One object flying an arc between two points of its container, frame by frame; it calls back
// when it lands and then removes itself.
class EmittedObject : public ds::Component {
public:
    ds::Ref<ds::UIImage> image;
    // Optional white overlay that shows as the object nears its end.
    ds::Ref<ds::UIImage> whiteImage;

    // Takes the flight (scattering its ends) and the landing callback; the flight starts with
    // the next frame.
    void Init(EmittedFlight flight, std::function<void()> onLanded);
    bool Landed() const { return landed; }

protected:
    void Update() override;

private:
    ds::Routine Arrive();
    void SetColor(ds::Color color);
    void SetOverlayAlpha(float alpha);

    EmittedFlight settings;
    std::function<void()> onReachedEnd;
    float arcHeight = 0.0f;
    float flightTime = 0.0f;
    bool flying = false;
    bool landed = false;
};

}  // namespace game
