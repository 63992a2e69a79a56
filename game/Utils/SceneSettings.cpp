/*
 * Sets the screen-sleep permission from the configured scene on waking.
 */
#include "game/Utils/SceneSettings.h"

#include "engine/Platform/Application.h"

namespace game {

void SceneSettings::Awake() {
    ds::Application::SetScreenSleepAllowed(currentScene == SceneName::Menu);
}

}  // namespace game
