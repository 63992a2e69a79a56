#pragma once

#include "engine/Core/Color.h"
#include "engine/Tween/Tween.h"

#include <glm/glm.hpp>

#include <cmath>
#include <functional>

namespace ds {

namespace tweenmath {
template <typename T>
T Lerp(const T& a, const T& b, float e) {
    return a + (b - a) * e;
}
inline Color Lerp(const Color& a, const Color& b, float e) {
    return Color{a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e,
                 a.a + (b.a - a.a) * e};
}
template <typename T>
T Add(const T& a, const T& b) {
    return a + b;
}
inline Color Add(const Color& a, const Color& b) {
    return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
}  // namespace tweenmath

// Tweens a value of type T (float, glm vectors, Color) read and written through a getter and a
// setter, from the value found when the delay ends to `endValue`.
template <typename T>
class Tweener : public Tween {
public:
    Tweener(std::function<T()> get, std::function<void(const T&)> set, T endValue, double seconds)
        : getter(std::move(get)), setter(std::move(set)), target(endValue), length(seconds) {}

    double Duration() const override { return length; }
    void SetRelative(bool value) override { relative = value; }
    const T& startValue() const { return start; }
    const T& endValue() const { return end; }

protected:
    void OnStartup() override {
        start = getter ? getter() : T{};
        end = relative ? tweenmath::Add(start, target) : target;
        Resolve(start, end);
    }
    // Lets a kind of tween adjust the path once both ends are known.
    virtual void Resolve(const T& /*from*/, T& /*to*/) {}
    void Render(double fraction) override {
        if (!setter)
            return;
        const float e = EaseOf(fraction);
        // The ends are set exactly, not as start + (end - start).
        if (e == 1.0f)
            setter(end);
        else if (e == 0.0f)
            setter(start);
        else
            setter(tweenmath::Lerp(start, end, e));
    }
    void OnRewind() override {
        if (setter)
            setter(start);
    }

private:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T target;
    T start{};
    T end{};
    double length;
    bool relative = false;
};

// How a rotation tween reaches its Euler angles.
enum class RotateMode {
    Fast,           // the short way round: each angle turns at most 180 degrees
    FastBeyond360,  // straight from the start angles to the end angles, full turns counted
    Add,            // the end angles are an amount to turn by, added to the start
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
        if (mode != RotateMode::Fast)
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
