/*
 * Turns sheet-table JSON into store items and loop packs. ParseSheet converts a malformed document
 * into nullopt, while exceptions thrown inside a row are caught in that row's loop pass, so one
 * bad row costs no others. Items are matched by column key and need a configuration entry; loop
 * packs are read by cell position.
 */
#include "game/Data/StoreTableParser.h"

#include "engine/Core/Log.h"
#include "game/Data/SheetCell.h"
#include "game/Data/SheetTable.h"

#include <algorithm>
#include <exception>

namespace game {

namespace {

std::optional<SheetTable> ParseSheet(std::string_view jsonText) {
    try {
        return SheetTable::Parse(jsonText);
    } catch (const SheetTableError& error) {
        ds::Log::Error("{}", error.what());
        return std::nullopt;
    }
}

// "TRUE" in any letter case is true; anything else, a missing cell included, is false.
bool FlagCell(const SheetTable& table, std::size_t row, std::string_view key) {
    // Keys must be given in ColumnKey form, without blanks and in lower case: "Claim with RV" is
    // asked for as "claimwithrv".
    const auto text = table.Cell(row, key);
    return text && SheetCell::Lower(SheetCell::Trim(*text)) == "true";
}

// The count between the first "+" of a pack name and the next "+" or the end ("Loop +5" is 5).
int LoopNumberOf(const std::string& name) {
    const auto plus = name.find('+');
    if (plus == std::string::npos)
        throw std::invalid_argument("no '+' in the pack name");
    const auto end = name.find('+', plus + 1);
    // For "A+12+B" the signs are at 1 and 4, so the length is 4 - 1 - 1 = 2 and the text is "12".
    return SheetCell::ToInt(std::string_view(name).substr(
        plus + 1, end == std::string::npos ? std::string::npos : end - plus - 1));
}

}  // namespace

std::optional<std::vector<StoreItem>> StoreTableParser::ParseStoreItems(
    std::string_view jsonText, const GameConfiguration& configuration, const UnlockFunction& unlock,
    bool appendUnlisted) {
    const auto table = ParseSheet(jsonText);
    if (!table)
        return std::nullopt;

    std::vector<StoreItem> items;
    for (std::size_t row = 0; row < table->RowCount(); ++row) {
        try {
            const auto name = table->Cell(row, "storeitem");
            const auto price = table->Cell(row, "storeprice");
            if (!price)
                throw std::invalid_argument("no price cell");
            const int parsedPrice = SheetCell::ToInt(*price);
            const StoreItem* configured = name ? configuration.Find(*name) : nullptr;
            if (configured == nullptr)
                throw std::invalid_argument("no such configured item");

            // Works on a copy, so the fields the table does not set keep their configured values
            // and the configuration stays unchanged.
            StoreItem item = *configured;
            item.Price = parsedPrice;
            item.CanClaimWithRV = FlagCell(*table, row, "claimwithrv");
            item.AvailableForDailyReward = FlagCell(*table, row, "availablefordailyreward");
            item.IsLockedForDaily = FlagCell(*table, row, "islockedfordailyreward");
            // The item is stored before unlock runs, so an exception from the callback logs the
            // row but leaves the item in the result.
            items.push_back(item);
            if (item.IsUnlocked && unlock)
                unlock(item.Name);
        } catch (const std::exception&) {
            // Row indexes count the header as row 0, as in the sheet.
            ds::Log::Error("Error parsing StoreItem:{}", row + 1);
        }
    }

    // A row that failed above counts as unlisted too, so its item can return here with the
    // configured price and flags. Unlock is not called for these items.
    if (appendUnlisted) {
        for (const auto& configured : configuration.storeItems) {
            const bool listed = std::any_of(items.begin(), items.end(), [&](const StoreItem& item) {
                return item.Name == configured.Name;
            });
            if (listed)
                continue;
            ds::Log::Warning("Missing store item definition in JSONs:{}", configured.Name);
            items.push_back(configured);
        }
    }
    return items;
}

std::optional<std::vector<StoreLoop>> StoreTableParser::ParseStoreLoops(std::string_view jsonText) {
    const auto table = ParseSheet(jsonText);
    if (!table)
        return std::nullopt;

    std::vector<StoreLoop> loops;
    for (std::size_t row = 0; row < table->RowCount(); ++row) {
        try {
            const auto& cells = table->Row(row);
            // Row lengths vary, so the size is checked before cells 0 and 1 are indexed.
            if (cells.size() < 2)
                throw std::invalid_argument("fewer than two cells");
            loops.push_back(
                StoreLoop{cells[0], LoopNumberOf(cells[0]), SheetCell::ToInt(cells[1])});
        } catch (const std::exception&) {
            ds::Log::Error("Error parsing StoreLoop:{}", row + 1);
        }
    }
    return loops;
}

}  // namespace game
