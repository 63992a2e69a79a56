#pragma once

#include "engine/Core/Color.h"
#include "engine/Tween/EulerTweener.h"
#include "engine/Tween/SequenceHandle.h"
#include "engine/Tween/TweenHandle.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/Tween/Tweener.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

namespace ds {

class Transform;

// Makes tweens and sequences and hands them to the TweenSystem. Every tween starts on the next
// frame from the value its target has when its delay ends, and eases with kDefaultEase unless
// told otherwise. Transform tweens are linked to their object and die silently with it; value
// tweens on other targets should be linked with SetLink.
class Tweens {
public:
    Tweens() = delete;

    // Any value with a getter and a setter: float, glm::vec2/3/4, Color.
    template <typename T>
    static TweenHandle To(std::function<T()> getter, std::function<void(const T&)> setter,
                          T endValue, float duration) {
        return Start(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter),
                                                  std::move(endValue), duration));
    }
    // Calls `onValue` with a float running from `from` to `to`.
    static TweenHandle Float(float from, float to, float duration,
                             std::function<void(float)> onValue);
    static TweenHandle Color(std::function<ds::Color()> getter,
                             std::function<void(const ds::Color&)> setter, ds::Color endValue,
                             float duration);
    // Tweens only the alpha of a colour; red, green and blue stay as they are at each step.
    static TweenHandle Fade(std::function<ds::Color()> getter,
                            std::function<void(const ds::Color&)> setter, float endAlpha,
                            float duration);

    // World position, and its single axes (the other axes are left as they are each frame, so
    // tweens on different axes combine).
    static TweenHandle Move(Transform& transform, glm::vec3 endValue, float duration);
    static TweenHandle MoveX(Transform& transform, float endValue, float duration);
    static TweenHandle MoveY(Transform& transform, float endValue, float duration);
    static TweenHandle MoveZ(Transform& transform, float endValue, float duration);
    static TweenHandle LocalMove(Transform& transform, glm::vec3 endValue, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float endValue, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float endValue, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float endValue, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& transform, glm::vec3 endValue, float duration);
    static TweenHandle Scale(Transform& transform, float uniformEnd, float duration);
    // World and local rotation to Euler angles in degrees (RotateMode::Add turns by them).
    static TweenHandle Rotate(Transform& transform, glm::vec3 endAngles, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle LocalRotate(Transform& transform, glm::vec3 endAngles, float duration,
                                   RotateMode mode = RotateMode::Shortest);

    // An empty sequence to fill with Append, Join, Insert and callbacks.
    static SequenceHandle Sequence();

private:
    static TweenHandle Start(std::shared_ptr<Tween> tween);
};

}  // namespace ds
