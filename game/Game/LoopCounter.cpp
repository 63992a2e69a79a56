/*
 * Turns the can's swing around a centre into whole loops and shows their number. Update runs
 * CountFrame, which adds the turn since the previous counted frame to a running total and calls
 * CompleteLoop when that passes a full circle. A frame without paint drops the reference and
 * previous directions but keeps the total, so a partial loop carries on when paint lands again.
 */
#include "game/Game/LoopCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Text.h"
#include "game/Data/LevelData.h"
#include "game/Game/PaintSession.h"
#include "game/Game/ParticlePainter.h"
#include "game/Utils/Vibration.h"

namespace game {

glm::vec3 LoopCounter::HorizontalDirection(const glm::vec3& point, const glm::vec3& centre) {
    const glm::vec3 v{point.x - centre.x, 0.0f, point.z - centre.z};
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

float LoopCounter::SignedAngle(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f)
        return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // The cross product's y gives the sign: from +z to +x is +90. Opposite directions give +180.
    return glm::cross(a, b).y >= 0.0f ? angle : -angle;
}

// From 350 to 10 the step is 20, and from 10 to 350 it is -20. Outside these two bands the plain
// difference is used.
float LoopCounter::SeamStep(float a, float b) {
    if (a < 45.0f && b > 270.0f)
        return b - a - 360.0f;
    if (a > 270.0f && b < 45.0f)
        return 360.0f - a + b;
    return b - a;
}

void LoopCounter::UpdateLoopsText(int loops) {
    if (ds::Text* text = textLoopsToMake.get())
        text->text = std::to_string(loops);
}

void LoopCounter::ResetLoopCount(bool resetLoopCount) {
    // The flag only decides about finished loops; the partial turn is dropped either way.
    if (resetLoopCount)
        loopCount = 0;
    totalAngleDistance = 0.0f;
    loopStartPosition.reset();
    previousPosition.reset();
}

void LoopCounter::Update() {
    CountFrame();
    if (ds::Text* text = textCurrentLoops.get())
        text->text = std::to_string(loopCount);
}

void LoopCounter::CountFrame() {
    ParticlePainter* p = painter.get();
    ds::GameObject* centre = loopCenterObject.get();
    ds::GameObject* swinging = loopObject.get();
    if (!enabled || p == nullptr || centre == nullptr || swinging == nullptr)
        return;
    const std::optional<glm::vec3>& painted = p->LastPaintPosition;
    if (!painted) {
        loopStartPosition.reset();
        previousPosition.reset();
        return;
    }
    if (!loopStartPosition)
        loopStartPosition = *painted;
    const glm::vec3 c = centre->transform().position();
    const glm::vec3 s = HorizontalDirection(*loopStartPosition, c);
    const glm::vec3 now = HorizontalDirection(swinging->transform().position(), c);
    // The first frame starts from the reference itself, so the can's angle to the first painted
    // point counts as its first step.
    if (!previousPosition)
        previousPosition = s;
    float a = SignedAngle(*previousPosition, s);
    float b = SignedAngle(now, s);
    if (a < 0.0f)
        a += 360.0f;
    if (b < 0.0f)
        b += 360.0f;
    // Both angles are measured against the same reference, so their difference is the can's own
    // turn.
    totalAngleDistance += SeamStep(a, b);
    if (totalAngleDistance > 360.0f) {
        // The surplus is carried over: 365 counts one loop and leaves 5.
        totalAngleDistance -= 360.0f;
        CompleteLoop();
    } else if (totalAngleDistance < -360.0f) {
        totalAngleDistance += 360.0f;
        CompleteLoop();
    }
    previousPosition = now;
}

void LoopCounter::CompleteLoop() {
    loopCount += 1;
    if (ds::Animator* animator = textAnimator.get())
        animator->SetTrigger("pop");
    // Runs after the count has gone up, so the prompt shows what is left after this loop.
    LastLoopsPopup();
    // The haptics facade is made on first use, so the first loop of a run ticks too.
    if (vibrateLow)
        vibrateLow();
    else
        Vibration::Instance().VibrateLow();
}

void LoopCounter::LastLoopsPopup() {
    PaintSession* session = PaintSession::Current();
    LevelData* level = session ? session->CurrentLevel() : nullptr;
    if (level == nullptr || lastLoopsPrompt == nullptr)
        return;
    const int goal = level->loopCount;
    const int left = goal - loopCount;
    const int levelIndex = session->LevelIndex();
    // Up to level index 5 each remaining count from 1 is shown. Later, a goal of 12 prompts at 5,
    // 3 and 1 left, and 10 left needs a goal of at least 16.
    const bool show = (left >= 1 && levelIndex <= 5) || (goal >= 16 && left == 10) ||
                      (goal >= 10 && left == 5) || (goal >= 5 && left == 3) || left == 1;
    if (show)
        lastLoopsPrompt->PlayLastLoops(left);
}

}  // namespace game
