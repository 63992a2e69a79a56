#pragma once

#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class Animator;
class GameObject;
class Text;
}  // namespace ds

namespace game {

class LastLoopsPrompt;
class ParticlePainter;

// Counts the loops the can swings around the rope's axis. Each frame in which the first painter
// lands paint, it adds the signed change of the can's horizontal angle (measured against the
// first painted point since the last reset) and turns every 360° in either direction into one
// loop, at most one a frame.
class LoopCounter : public ds::Component {
public:
    ds::Ref<ds::GameObject> loopObject;
    ds::Ref<ds::GameObject> loopCenterObject;
    ds::Ref<ParticlePainter> painter;
    ds::Ref<ds::Text> textLoopsToMake;
    ds::Ref<ds::Text> textCurrentLoops;
    ds::Ref<ds::Animator> textAnimator;
    // The HUD's last-loops prompt (not owned), or null.
    LastLoopsPrompt* lastLoopsPrompt = nullptr;
    // The light haptic tick of a loop; unset, the game's Vibration plays it (which respects
    // the player's setting).
    std::function<void()> vibrateLow;

    int loopCount = 0;
    // Counting switch, separate from the component's own activity.
    bool enabled = true;
    std::optional<glm::vec3> loopStartPosition;
    std::optional<glm::vec3> previousPosition;
    float totalAngleDistance = 0.0f;

    void UpdateLoopsText(int loops);
    void ResetLoopCount(bool resetLoopCount);
    void LastLoopsPopup();

    // One frame of counting (what Update does before showing the count).
    void CountFrame();

    // The horizontal unit direction from centre to point (zero when they stand on one vertical).
    static glm::vec3 HorizontalDirection(const glm::vec3& point, const glm::vec3& centre);
    // Degrees from a to b about the vertical, −180 to 180.
    static float SignedAngle(const glm::vec3& a, const glm::vec3& b);
    // The step from A to B (both in [0, 360)) across the 0°/360° seam.
    static float SeamStep(float a, float b);

protected:
    void Update() override;

private:
    void CompleteLoop();
};

}  // namespace game
