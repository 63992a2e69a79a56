#pragma once

namespace game {

// Registers "hudPreview" (the HUD mid-level: loops, fast-forward on, the last-loops prompt)
// "hudCompletePreview" (confetti and the long congratulations banner) and "hudUnlockPreview"
// (the unlocked-colour popup), for looking at the interface without a level.
void RegisterHudPreviewScenes();

}  // namespace game
