#pragma once

namespace game {

// "ClaimPreview": the menu's claim screen for the current level as if it had just been
// painted (`--scene ClaimPreview --level N`), with a drawn painting and paint layer, for
// looking at the claim of any level without playing it.
void RegisterClaimPreviewScene();

}  // namespace game
