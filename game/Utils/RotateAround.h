#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace game {

// Turns its object about the world vertical axis through a target, `speed` degrees a second.
class RotateAround : public ds::Component {
public:
    ds::Ref<ds::GameObject> target;
    float speed = 0.0f;

protected:
    void Update() override;
};

}  // namespace game
