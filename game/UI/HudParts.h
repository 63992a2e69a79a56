#pragma once

#include "engine/Core/GameObject.h"
#include "game/UI/HudFactory.h"

namespace game {
class SideColumnDock;
}

namespace game::hud {

// The HUD group's landscape arrangement, made on first use.
SideColumnDock& Dock(ds::GameObject& hud);

// The pieces HudFactory puts together, each building under `parent` and filling its refs.
void BuildPlayLayer(ds::GameObject& parent, HudRefs& refs, GUIManager& gui);
void BuildCongratulations(ds::GameObject& parent, HudRefs& refs, GUIManager& gui);
void BuildLastLoopsPrompt(ds::GameObject& parent, GUIManager& gui);
void BuildUnlockPopup(ds::GameObject& parent, HudRefs& refs);

// A real-time punch of an object's scale to `peak` and back, replacing a running one.
void PunchScale(ds::GameObject& object, float peak, float seconds);

}  // namespace game::hud
