#pragma once

#include "engine/Core/GameObject.h"

namespace game {

// The templates of the store screen: the item cell, the placeholder, the purchase burst and
// the collection's colour, canvas and locked cells.
class StoreCells {
public:
    static constexpr float kCellWidth = 300.0f;
    static constexpr float kCellHeight = 340.0f;

    static void ItemCell(ds::GameObject& cell);
    static void ComingSoonCell(ds::GameObject& cell);
    static void UnlockFx(ds::GameObject& fx);
    static void ColorCell(ds::GameObject& cell);
    static void CanvasCell(ds::GameObject& cell);
    static void LockedCell(ds::GameObject& cell);
};

}  // namespace game
