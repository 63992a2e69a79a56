#pragma once

namespace game {

// "StorePreview": the store panel on its own over a plain backdrop, as the menu shows it (the
// close button reloads the scene). Also registers the panel with the menu.
void RegisterStorePreviewScene();

}  // namespace game
