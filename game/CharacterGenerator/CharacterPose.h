#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class Animator;
}

namespace game {

// A figure's two poses and the blend between them, read from its Animator: idle (arms at
// rest, breathing, a slow sway) and presenting (the right arm raised toward what the figure
// shows, head tilted to it). The float "showPainting" (0..1) picks the pose, eased in over a
// few tenths of a second; the float "speed" paces the idle motion.
class CharacterPose : public ds::Component {
public:
    ds::Ref<ds::GameObject> body;
    ds::Ref<ds::GameObject> head;
    ds::Ref<ds::GameObject> armLeft;
    ds::Ref<ds::GameObject> armRight;

    // The blend now shown: 0 idle, 1 presenting.
    float Blend() const { return blend; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    ds::Ref<ds::Animator> animator;
    float blend = 0.0f;
    double phase = 0.0;
};

}  // namespace game
