/*
 * Builds tweens out of getter and setter pairs and hands them to the TweenSystem, which owns them;
 * callers get only a weak handle. The getter is read when the delay ends, not when the tween is
 * made, so a tween starts from the value found then. Transform tweens are also linked to their
 * game object, because their closures hold a bare reference to the transform.
 */
#include "engine/Tween/Tweens.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Sequence.h"

namespace ds {

namespace {

// Every tween that captures a Transform must pass through here: the link is what stops the
// closures from being called after the object is destroyed.
std::shared_ptr<Tween> Linked(std::shared_ptr<Tween> tween, Transform& transform) {
    tween->SetLink(transform.gameObject(), LinkBehaviour::KillOnDestroy);
    return tween;
}

// Callers name T themselves, since it cannot be deduced from a lambda passed as a std::function.
template <typename T>
std::shared_ptr<Tween> Make(std::function<T()> get, std::function<void(const T&)> set, T end,
                            float duration) {
    return std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, duration);
}

// One axis of a vector property, written back with the other axes as they are now.
template <typename Get, typename Set>
std::shared_ptr<Tween> Axis(Transform& t, int axis, float end, float duration, Get get, Set set) {
    return Linked(Make<float>([&t, axis, get] { return (t.*get)()[axis]; },
                              [&t, axis, get, set](const float& v) {
                                  // Reading the whole vector at each write lets tweens of
                                  // different axes share a transform: from (1, 5, 0), one writing
                                  // x = 2 and then one writing y = 6 give (2, 6, 0). With a stored
                                  // vector each would undo the other.
                                  glm::vec3 p = (t.*get)();
                                  p[axis] = v;
                                  (t.*set)(p);
                              },
                              end, duration),
                  t);
}

using Vec3Getter = glm::vec3 (Transform::*)() const;
using Vec3RefGetter = const glm::vec3& (Transform::*)() const;
using Vec3Setter = void (Transform::*)(const glm::vec3&);

}  // namespace

TweenHandle Tweens::Start(std::shared_ptr<Tween> tween) {
    // The handle is made first, because the move below leaves `tween` empty. The tween first moves
    // on a later frame, which leaves time for the settings chained onto the handle.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    TweenSystem::Get().Add(std::move(tween));
    return handle;
}

TweenHandle Tweens::Float(float from, float to, float duration,
                          std::function<void(float)> onValue) {
    // The fixed start also serves a relative tween: from 2 to 3 with SetRelative runs from 2 to 5.
    auto tween = Make<float>([from] { return from; },
                             [call = std::move(onValue)](const float& v) {
                                 // Without a callback the tween still runs its full time and its
                                 // other callbacks.
                                 if (call)
                                     call(v);
                             },
                             to, duration);
    return Start(std::move(tween));
}

TweenHandle Tweens::Color(std::function<ds::Color()> getter,
                          std::function<void(const ds::Color&)> setter, ds::Color endValue,
                          float duration) {
    // No link is set here. If the functions refer to an object that may die first, the caller has
    // to add one with SetLink.
    return Start(Make<ds::Color>(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle Tweens::Fade(std::function<ds::Color()> getter,
                         std::function<void(const ds::Color&)> setter, float endAlpha,
                         float duration) {
    // The getter is copied into both closures, as the setter needs it too.
    auto get = [getter] { return getter ? getter().a : 0.0f; };
    auto set = [getter, setter](const float& alpha) {
        if (!getter || !setter)
            return;
        // Only alpha is tweened; the other channels are read anew at each write, so changes made
        // to them meanwhile are kept.
        ds::Color c = getter();
        c.a = alpha;
        setter(c);
    };
    return Start(Make<float>(get, set, endAlpha, duration));
}

TweenHandle Tweens::Move(Transform& t, glm::vec3 endValue, float duration) {
    // Writes all three axes at every update, overriding other changes to the position; the
    // single-axis versions below leave the other two as they are.
    return Start(
        Linked(Make<glm::vec3>([&t] { return t.position(); },
                               [&t](const glm::vec3& p) { t.SetPosition(p); }, endValue, duration),
               t));
}

TweenHandle Tweens::MoveX(Transform& t, float endValue, float duration) {
    return Start(Axis(t, 0, endValue, duration, Vec3Getter(&Transform::position),
                      Vec3Setter(&Transform::SetPosition)));
}
TweenHandle Tweens::MoveY(Transform& t, float endValue, float duration) {
    return Start(Axis(t, 1, endValue, duration, Vec3Getter(&Transform::position),
                      Vec3Setter(&Transform::SetPosition)));
}
TweenHandle Tweens::MoveZ(Transform& t, float endValue, float duration) {
    return Start(Axis(t, 2, endValue, duration, Vec3Getter(&Transform::position),
                      Vec3Setter(&Transform::SetPosition)));
}

TweenHandle Tweens::LocalMove(Transform& t, glm::vec3 endValue, float duration) {
    return Start(Linked(
        Make<glm::vec3>([&t] { return t.localPosition(); },
                        [&t](const glm::vec3& p) { t.SetLocalPosition(p); }, endValue, duration),
        t));
}

TweenHandle Tweens::LocalMoveX(Transform& t, float endValue, float duration) {
    // localPosition returns a const reference where position returns a value, hence the other
    // getter type. The cast has to match the real signature of the member.
    return Start(Axis(t, 0, endValue, duration, Vec3RefGetter(&Transform::localPosition),
                      Vec3Setter(&Transform::SetLocalPosition)));
}
TweenHandle Tweens::LocalMoveY(Transform& t, float endValue, float duration) {
    return Start(Axis(t, 1, endValue, duration, Vec3RefGetter(&Transform::localPosition),
                      Vec3Setter(&Transform::SetLocalPosition)));
}
TweenHandle Tweens::LocalMoveZ(Transform& t, float endValue, float duration) {
    return Start(Axis(t, 2, endValue, duration, Vec3RefGetter(&Transform::localPosition),
                      Vec3Setter(&Transform::SetLocalPosition)));
}

TweenHandle Tweens::Scale(Transform& t, glm::vec3 endValue, float duration) {
    return Start(Linked(
        Make<glm::vec3>([&t] { return t.localScale(); },
                        [&t](const glm::vec3& s) { t.SetLocalScale(s); }, endValue, duration),
        t));
}

TweenHandle Tweens::Scale(Transform& t, float uniformEnd, float duration) {
    // Each axis runs from its own start to the same end: (1, 2, 1) with an end of 3 goes to (3, 3,
    // 3).
    return Scale(t, glm::vec3(uniformEnd), duration);
}

TweenHandle Tweens::Rotate(Transform& t, glm::vec3 endAngles, float duration, RotateMode mode) {
    // Made directly, since Make only builds a plain Tweener. The angles and the mode are passed on
    // as given.
    auto tween = std::make_shared<EulerTweener>([&t] { return t.eulerAngles(); },
                                                [&t](const glm::vec3& e) { t.SetEulerAngles(e); },
                                                endAngles, duration, mode);
    return Start(Linked(std::move(tween), t));
}

TweenHandle Tweens::LocalRotate(Transform& t, glm::vec3 endAngles, float duration,
                                RotateMode mode) {
    auto tween = std::make_shared<EulerTweener>(
        [&t] { return t.localEulerAngles(); },
        [&t](const glm::vec3& e) { t.SetLocalEulerAngles(e); }, endAngles, duration, mode);
    return Start(Linked(std::move(tween), t));
}

SequenceHandle Tweens::Sequence() {
    // Qualified with ds:: because inside this method the plain name means the method itself.
    auto sequence = std::make_shared<ds::Sequence>();
    // Must be made from a real Sequence, as the handle later casts to that type unchecked. The
    // sequence starts out empty and is first stepped on a later frame, so members chained on right
    // away are in place by then.
    SequenceHandle handle{std::weak_ptr<Tween>(sequence)};
    TweenSystem::Get().Add(std::move(sequence));
    return handle;
}

}  // namespace ds
