#pragma once

namespace game {

// Registers "hudPreview" (the HUD mid-level: loops, fast-forward on, the last-loops prompt)
// and "hudCompletePreview" (confetti and the long congratulations banner), for looking at the
// interface without a level.
void RegisterHudPreviewScenes();

}  // namespace game
