#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace game {

// Brings up the centre start button when a scene event asks for it.
class TapToStartScript : public ds::Component {
public:
    ds::Ref<ds::GameObject> centerTapButton;

    void ShowCenterStartButton();
};

}  // namespace game
