#pragma once

namespace game {

// "GalleryPreview": the gallery screen alone over a plain camera, for looking at it and for
// scripted runs until the menu opens it.
void RegisterGalleryPreviewScene();

}  // namespace game
