#pragma once

#include "game/Data/GameConfiguration.h"
#include "game/Data/StoreItem.h"
#include "game/Data/StoreLoop.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reads the store items and loop-pack sheet tables. Each bad row is logged with its index in
// "values" (the header is row 0) and skipped; the other rows still load.
class StoreTableParser {
public:
    using UnlockFunction = std::function<void(const std::string& itemName)>;

    // The table's rows matched to configuration items, in table order, with price and flags set
    // from the row. Calls `unlock` for every listed item the configuration marks unlocked. With
    // `appendUnlisted`, configuration items the table does not list follow the rows. Nullopt
    // when the text is not a sheet table (logged).
    static std::optional<std::vector<StoreItem>> ParseStoreItems(
        std::string_view jsonText, const GameConfiguration& configuration,
        const UnlockFunction& unlock, bool appendUnlisted = false);

    // The loop packs in table order; nullopt when the text is not a sheet table.
    static std::optional<std::vector<StoreLoop>> ParseStoreLoops(std::string_view jsonText);
};

}  // namespace game
