#pragma once

namespace game {

// "StoreIconSheet": every catalogue item's store icon with its display name, in catalogue
// order, for looking the item art over (best seen at 1600 x 1400).
void RegisterStoreIconSheetScene();

}  // namespace game
