#pragma once

#include "engine/Core/Component.h"

namespace game {

enum class SceneName { Menu = 0, Main = 1 };

// The per-scene screen-sleep rule: the menu lets the display dim and sleep as the device says;
// the game scene keeps it awake while it is loaded.
class SceneSettings : public ds::Component {
public:
    SceneName currentScene = SceneName::Menu;

protected:
    void Awake() override;
};

}  // namespace game
