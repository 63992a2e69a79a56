#include "game/Data/StoreTableParser.h"

#include "engine/Core/Log.h"
#include "game/Data/InvariantNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace game {

namespace {

using Json = nlohmann::json;

// The "values" rows of a sheet table with a header row, or none.
const Json* SheetRows(const Json& table) {
    if (!table.is_object())
        return nullptr;
    const auto values = table.find("values");
    if (values == table.end() || !values->is_array() || values->empty())
        return nullptr;
    if (!values->front().is_array())
        return nullptr;
    return &*values;
}

std::optional<Json> ParseSheet(std::string_view jsonText) {
    Json table = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (table.is_discarded() || SheetRows(table) == nullptr)
        return std::nullopt;
    return table;
}

// The text of a cell; none when the row is too short, the column is absent or the cell is not
// text.
std::optional<std::string> Cell(const Json& row, int column) {
    if (column < 0 || !row.is_array() || static_cast<std::size_t>(column) >= row.size()) {
        return std::nullopt;
    }
    const auto& cell = row[static_cast<std::size_t>(column)];
    if (!cell.is_string())
        return std::nullopt;
    return cell.get<std::string>();
}

// "TRUE" in any letter case is true; anything else, a missing cell included, is false.
bool FlagCell(const Json& row, int column) {
    auto text = Cell(row, column);
    if (!text)
        return false;
    std::string trimmed;
    for (char c : *text) {
        if (c != ' ' && c != '\t') {
            trimmed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return trimmed == "true";
}

// The index of the first header cell with that column key, or -1.
int ColumnIndex(const Json& header, std::string_view key) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i].is_string() &&
            StoreTableParser::ColumnKey(header[i].get_ref<const std::string&>()) == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::string StoreTableParser::ColumnKey(std::string_view headerCell) {
    std::string key;
    for (char c : headerCell) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::optional<std::vector<StoreItem>> StoreTableParser::ParseStoreItems(
    std::string_view jsonText, const GameConfiguration& configuration, const UnlockFunction& unlock,
    bool appendUnlisted) {
    const auto table = ParseSheet(jsonText);
    if (!table)
        return std::nullopt;
    const Json& rows = *SheetRows(*table);
    const Json& header = rows.front();
    const int nameColumn = ColumnIndex(header, "storeitem");
    const int priceColumn = ColumnIndex(header, "storeprice");
    const int rvColumn = ColumnIndex(header, "claimwithrv");
    const int dailyColumn = ColumnIndex(header, "availablefordailyreward");
    const int lockedColumn = ColumnIndex(header, "islockedfordailyreward");

    std::vector<StoreItem> items;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Json& row = rows[r];
        const auto name = Cell(row, nameColumn);
        const auto priceText = Cell(row, priceColumn);
        const auto price = priceText ? InvariantNumber::ParseInt32(*priceText) : std::nullopt;
        const StoreItem* configured = name ? configuration.Find(*name) : nullptr;
        if (!price || configured == nullptr) {
            ds::Log::Error("Error parsing StoreItem:{}", r);
            continue;
        }
        StoreItem item = *configured;
        item.Price = *price;
        item.CanClaimWithRV = FlagCell(row, rvColumn);
        item.AvailableForDailyReward = FlagCell(row, dailyColumn);
        item.IsLockedForDaily = FlagCell(row, lockedColumn);
        items.push_back(item);
        if (item.IsUnlocked && unlock)
            unlock(item.Name);
    }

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
    const Json& rows = *SheetRows(*table);

    std::vector<StoreLoop> loops;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto name = Cell(rows[r], 0);
        const auto priceText = Cell(rows[r], 1);
        std::optional<std::int32_t> loopNumber;
        if (name) {
            const auto plus = name->find('+');
            if (plus != std::string::npos) {
                const auto end = name->find('+', plus + 1);
                loopNumber = InvariantNumber::ParseInt32(std::string_view(*name).substr(
                    plus + 1, end == std::string::npos ? std::string::npos : end - plus - 1));
            }
        }
        const auto price = priceText ? InvariantNumber::ParseInt32(*priceText) : std::nullopt;
        if (!loopNumber || !price) {
            ds::Log::Error("Error parsing StoreLoop:{}", r);
            continue;
        }
        loops.push_back(StoreLoop{*name, *loopNumber, *price});
    }
    return loops;
}

}  // namespace game
