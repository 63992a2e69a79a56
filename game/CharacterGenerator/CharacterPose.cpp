/*
 * Eases one blend value toward the Animator's "showPainting" and sets each arm and head angle to a
 * mix of its idle and presenting value at that blend. A running phase drives two sines, one for
 * arms and breathing and a slower one for the head.
 */
#include "game/CharacterGenerator/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/UI/Animator.h"

namespace game {

namespace {
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void CharacterPose::Awake() {
    animator = gameObject().GetComponent<ds::Animator>();
}

void CharacterPose::LateUpdate() {
    const float dt = ds::Time::DeltaTime();
    ds::Animator* a = animator.get();
    const float target = a ? std::clamp(a->GetFloat("showPainting"), 0.0f, 1.0f) : 0.0f;
    // A speed of zero or less falls back to 1, so the idle motion keeps running.
    const float speed = a && a->GetFloat("speed") > 0.0f ? a->GetFloat("speed") : 1.0f;
    // The cap stops long frames overshooting: 0.1 s closes 0.7 of the gap, while 0.2 s would give
    // 1.4 and is cut to 1.
    blend += (target - blend) * std::min(1.0f, dt * 7.0f);
    // Summing the steps keeps the pose from jumping when the speed changes.
    phase += dt * speed * 0.5;
    const float s = static_cast<float>(std::sin(phase * 2.2));
    const float sway = static_cast<float>(std::sin(phase * 1.1));
    // Arms: a relaxed hang that swings a little; the right one lifts to present.
    if (ds::GameObject* l = armLeft.get())
        l->transform().SetLocalEulerAngles(
            {Mix(2.0f * s, -8.0f, blend), 0.0f, Mix(-7.0f - 2.0f * s, -14.0f, blend)});
    if (ds::GameObject* r = armRight.get())
        r->transform().SetLocalEulerAngles({Mix(-2.0f * s, -32.0f, blend), Mix(0.0f, -12.0f, blend),
                                            Mix(7.0f + 2.0f * s, 62.0f + 3.0f * s, blend)});
    if (ds::GameObject* h = head.get())
        h->transform().SetLocalEulerAngles({Mix(2.0f * sway, 4.0f, blend),
                                            Mix(4.0f * sway, 14.0f, blend),
                                            Mix(3.0f * sway, -8.0f, blend)});
    if (ds::GameObject* b = body.get())
        b->transform().SetLocalScale({1.0f, 1.0f + 0.012f * s, 1.0f + 0.01f * s});
}

}  // namespace game
