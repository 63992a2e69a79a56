#pragma once

#include "engine/Core/Component.h"

namespace game {

// Tints the can's paint materials (those whose name holds "paint") in the level's picked end
// colour when the game scene starts; elsewhere (no session controller) it does nothing.
class PaintContainerColorChanger : public ds::Component {
protected:
    void Start() override;
};

}  // namespace game
