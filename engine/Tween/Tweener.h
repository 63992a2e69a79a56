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

}  // namespace ds
