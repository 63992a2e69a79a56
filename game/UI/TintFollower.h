#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"

namespace game {

// Gives every graphic below its object the tint of one source graphic, so that a button drawn
// from several pieces darkens as one when pressed.
class TintFollower : public ds::Component {
public:
    ds::Ref<ds::Graphic> source;

protected:
    void LateUpdate() override;
};

}  // namespace game
