#pragma once

#include "engine/Tween/Tweener.h"

#include <glm/glm.hpp>

#include <cmath>
#include <functional>

namespace ds {

// How a rotation tween reaches its Euler angles.
enum class RotateMode {
    Shortest,   // the short way round: each angle turns at most 180 degrees
    FullTurns,  // straight from the start angles to the end angles, full turns counted
    Add,        // the end angles are an amount to turn by, added to the start
};

// A rotation tween on Euler angles in degrees.
class EulerTweener final : public Tweener<glm::vec3> {
public:
    EulerTweener(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                 glm::vec3 endAngles, double seconds, RotateMode rotateMode)
        : Tweener(std::move(get), std::move(set), endAngles, seconds), mode(rotateMode) {
        if (mode == RotateMode::Add)
            Tweener::SetRelative(true);
    }
    // Relative rotation turns by the given amount, full turns included (RotateMode::Add).
    void SetRelative(bool value) override {
        if (value)
            mode = RotateMode::Add;
        Tweener::SetRelative(mode == RotateMode::Add);
    }

protected:
    void Resolve(const glm::vec3& from, glm::vec3& to) override {
        if (mode != RotateMode::Shortest)
            return;
        for (int i = 0; i < 3; ++i) {
            float turn = std::fmod(to[i] - from[i], 360.0f);
            if (turn > 180.0f)
                turn -= 360.0f;
            else if (turn < -180.0f)
                turn += 360.0f;
            to[i] = from[i] + turn;
        }
    }

private:
    RotateMode mode;
};

}  // namespace ds
