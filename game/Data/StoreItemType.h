#pragma once

namespace game {

// The two kinds of cosmetic store items.
enum class StoreItemType { Floor = 0, Bucket = 1 };

}  // namespace game
