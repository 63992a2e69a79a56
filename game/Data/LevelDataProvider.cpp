/*
 * Builds level rows from a sheet table and serves them by index, reusing rows once the index
 * passes the table's end. Instance creates the single provider on first use through ReloadLevels,
 * and both embedded and fetched text go through parseLevelsJSON. The rows are shared objects, so a
 * change made by GetLevel or by a caller is seen by everyone holding that row. The progress
 * queries live outside the provider and are read when GetLevel or GetAllColors runs, so they must
 * be installed before those calls to have an effect.
 */
#include "game/Data/LevelDataProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/Core/Log.h"
#include "game/Data/Constants.h"
#include "game/Data/SheetCell.h"
#include "game/Data/SheetTable.h"

namespace game {

namespace {

constexpr std::string_view kLevelSheetName = "LevelConfigurationV1.4.5";

std::unique_ptr<LevelDataProvider>& Singleton() {
    static std::unique_ptr<LevelDataProvider> instance;
    return instance;
}

// Kept apart from the provider so that the installed queries survive ReloadLevels, which destroys
// the provider. LevelDump::Level depends on this when it swaps the source between two reloads.
LevelProgressSource& Progress() {
    static LevelProgressSource source;
    return source;
}

// Callers compute in 64 bits and narrow here, so a very large level index stops at the int limit
// instead of wrapping into a negative reward or level number.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

LevelType ToLevelType(std::string_view text) {
    const std::string lower = SheetCell::Lower(text);
    if (lower == "bonus")
        return LevelType::Bonus;
    if (lower == "vip" || lower == "crazycool")
        return LevelType::CrazyCool;
    return LevelType::Normal;
}

CanvasShape ToCanvasShape(std::string_view text) {
    static const std::unordered_map<std::string, CanvasShape> shapes = {
        {"circle", CanvasShape::Circle},
        {"heart", CanvasShape::Heart},
        {"star", CanvasShape::Star},
        {"triangle", CanvasShape::Triangle},
        {"car1", CanvasShape::Car_1},
        {"car2", CanvasShape::Car_2},
        {"car3", CanvasShape::Car_3},
        {"car4", CanvasShape::Car_4},
        {"bus", CanvasShape::Bus},
        {"taxi", CanvasShape::Taxi},
        {"police-car", CanvasShape::PoliceCar},
        {"phone-case", CanvasShape::PhoneCase},
        {"t-shirt", CanvasShape::Tshirt},
        {"sneakers", CanvasShape::Sneakers},
    };
    const auto shape = shapes.find(SheetCell::Lower(text));
    return shape == shapes.end() ? CanvasShape::Normal : shape->second;
}

// Pieces between single blanks, empty pieces kept.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is pushed too. "1.5 2" gives
    // "1.5" and "2", and an empty text gives one empty piece, so front() on the result is valid
    // for any input.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::vector<float> ToBrushSizes(std::string_view text) {
    // A blank cell means one hole of normal size, which keeps the list from being empty.
    if (text.empty())
        return {1.0f};
    std::vector<float> sizes;
    for (std::string_view piece : SplitAt(text, ' '))
        sizes.push_back(SheetCell::ToFloat(piece));
    return sizes;
}

LevelUnlockType ToUnlockType(std::string_view itemCell) {
    // The kind is the second piece of the cell: "Heart-Canvas" gives Canvas. A cell without a
    // dash, or with another word in that place, counts as a colour.
    const auto pieces = SplitAt(itemCell, '-');
    if (pieces.size() < 2)
        return LevelUnlockType::Color;
    std::string word = SheetCell::Lower(SheetCell::Trim(pieces[1]));
    if (word == "canvas")
        return LevelUnlockType::Canvas;
    if (word == "thickness")
        return LevelUnlockType::Thickness;
    return LevelUnlockType::Color;
}

// Copies one cell into the field its column key names. Keys are matched in lower case, and an
// unknown key changes nothing. A column that never arrives leaves the LevelData default, which can
// differ from the value for a blank cell: a blank "colorcount" gives 2, while an absent one leaves
// 1.
void ReadLevelCell(LevelData& level, const std::string& key, const std::string& text) {
    if (key == "levelname") {
        level.levelNumber = SheetCell::ToInt(text);
    } else if (key == "leveltype") {
        level.levelType = ToLevelType(text);
    } else if (key == "startcolor") {
        level.startColor = SheetCell::ToColor(text);
    } else if (key == "endcolor") {
        level.endColor = SheetCell::ToColor(text);
    } else if (key == "colorblendduration") {
        level.colorBlendDuration = SheetCell::ToFloat(text.empty() ? "1" : text);
    } else if (key == "loopcount") {
        level.loopCount = SheetCell::ToInt(text);
    } else if (key == "brushsize") {
        level.brushSizeList = ToBrushSizes(text);
    } else if (key == "splatterfrequency") {
        level.splatterFrequency = SheetCell::ToFloat(text.empty() ? "0" : text);
    } else if (key == "splatteroffset") {
        level.splatterOffset = SheetCell::ToFloat(text.empty() ? "0" : text);
    } else if (key == "baselineoffset") {
        level.baselineOffset = SheetCell::ToFloat(text.empty() ? "0" : text);
    } else if (key == "canvascolor") {
        level.canvasColor = SheetCell::ToColor(text);
    } else if (key == "canvasshape") {
        level.canvasShape = ToCanvasShape(text);
    } else if (key == "cashrewardmin") {
        level.cashRewardMin = SheetCell::ToInt(text);
    } else if (key == "cashrewardmax") {
        level.cashRewardMax = SheetCell::ToInt(text);
    } else if (key == "holecount") {
        level.numberOfHoles = SheetCell::ToInt(text);
    } else if (key == "colorcount") {
        level.colorCount = SheetCell::ToInt(text.empty() ? "2" : text);
    } else if (key == "colorpaletteid") {
        if (!text.empty())
            level.colorpaletteid = SheetCell::ToInt(text);
    } else if (key == "unlockitem") {
        if (text.empty())
            return;
        if (!level.unlockData)
            level.unlockData.emplace();
        level.unlockData->ItemName = std::string(SplitAt(text, '-').front());
        level.unlockData->type = ToUnlockType(text);
    } else if (key == "unlockcolor") {
        // The colour needs the unlock data that "unlockitem" creates, so it is dropped when the
        // row awards no item or when its cell is read before the item's.
        if (level.unlockData)
            level.unlockData->ItemColor = SheetCell::ToColor(text);
    }
}

}  // namespace

LevelDataProvider::LevelDataProvider(LevelRows rows) {
    SetLevels(std::move(rows));
}

LevelDataProvider::~LevelDataProvider() = default;

void LevelDataProvider::SetLevels(LevelRows rows) {
    levels = std::move(rows);
    // Taken while the last row still has its table number, because GetLevel later rewrites
    // levelNumber in place. An empty table gives 0, which turns renumbering off.
    lastLevelNumber = levels.empty() ? 0 : levels.back()->levelNumber;
}

LevelDataProvider& LevelDataProvider::Instance() {
    auto& instance = Singleton();
    if (!instance)
        ReloadLevels();
    return *instance;
}

void LevelDataProvider::ReloadLevels() {
    LevelRows rows;
    try {
        // When the table cannot be parsed, rows stays empty and a provider is still installed, so
        // Instance has an object to return and GetLevel answers nullptr.
        rows = parseLevelsJSON(Constants::LevelsJSON);
    } catch (const SheetTableError& error) {
        ds::Log::Error("Embedded level table: {}", error.what());
    }
    Singleton().reset(new LevelDataProvider(std::move(rows)));
}

LevelRows LevelDataProvider::parseLevelsJSON(std::string_view jsonText) {
    const SheetTable table = SheetTable::Parse(jsonText);
    LevelRows rows;
    rows.reserve(table.RowCount());
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        auto level = std::make_shared<LevelData>();
        // Cells are written straight into the new row, so one that fails to read leaves the field
        // at its default.
        const bool allRead =
            table.ReadRow(r, "Error parsing level data ",
                          [&level](const std::string& key, const std::string& text) {
                              ReadLevelCell(*level, key, text);
                          });
        if (!allRead)
            ds::Log::Error("Error parsing data for level:{}", r + 1);
        // A row with bad cells is kept as well. GetLevel finds rows by position, so dropping one
        // would shift each later level down by an index.
        rows.push_back(std::move(level));
    }
    return rows;
}

LevelProgressSource LevelDataProvider::SetProgressSource(LevelProgressSource source) {
    // Handing back the old source lets a caller install its own for a while and then restore it.
    return std::exchange(Progress(), std::move(source));
}

void LevelDataProvider::SetEndpointSettings(SheetEndpointSettings settings) {
    SheetEndpoint::Configure(std::move(settings));
}

const SheetEndpointSettings& LevelDataProvider::EndpointSettings() {
    return SheetEndpoint::Settings();
}

std::shared_ptr<LevelData> LevelDataProvider::GetLevel(int levelIndex) {
    const auto n = static_cast<std::int64_t>(levels.size());
    if (levelIndex < 0 || n == 0)
        return nullptr;
    if (levelIndex < n)
        return levels[static_cast<std::size_t>(levelIndex)];

    // Index n maps to row 0 again. This is the table's own row and not a copy, so the changes
    // below also show up for earlier holders of the pointer and for later calls with index
    // levelIndex % n.
    const std::shared_ptr<LevelData>& row = levels[static_cast<std::size_t>(levelIndex % n)];
    LevelData& level = *row;
    const bool renumbered = std::find(levelNumbersAlreadySet.begin(), levelNumbersAlreadySet.end(),
                                      levelIndex) != levelNumbersAlreadySet.end();
    // The test for 0 also protects the remainder below from a division by zero.
    if (!renumbered && lastLevelNumber != 0) {
        // The pass number divides by n - 1, so the last row of each pass starts the next one.
        const std::int64_t pass = levelIndex / std::max<std::int64_t>(n - 1, 1);
        // The remainder strips what an earlier pass added before this pass's share goes on. With a
        // last level number of 100, a row already raised to 101 goes back to 1 first.
        level.levelNumber = Saturate(level.levelNumber % lastLevelNumber +
                                     static_cast<std::int64_t>(lastLevelNumber) * pass);
    }
    if (level.levelType == LevelType::Normal) {
        // The goal starts at 18 and grows by one every 20 levels past the table. With 100 rows,
        // index 100 gives 18, index 140 gives 20, and index 460 reaches the cap of 36. Extra loops
        // are added after the clamp, so the total can exceed 36.
        const std::int64_t goal = std::clamp<std::int64_t>(18 + (levelIndex - n) / 20, 1, 36);
        const int extra = Progress().extraLoops ? Progress().extraLoops() : 0;
        level.loopCount = Saturate(goal + extra);
    }
    if (level.levelType == LevelType::CrazyCool) {
        level.loopCount = 1;
        level.cashRewardMin = 1800;
        level.cashRewardMax = 1800;
    } else {
        // Rewards follow the index and not the reused row: index 200 pays 1200 to 1400. Bonus
        // levels take this branch too.
        level.cashRewardMin = Saturate(static_cast<std::int64_t>(levelIndex) * 6);
        level.cashRewardMax = Saturate(static_cast<std::int64_t>(levelIndex) * 7);
        // Only the first hole's brush is changed; further holes keep their sizes from the table.
        if (!level.brushSizeList.empty())
            level.brushSizeList.front() = 1.4f;
    }
    levelNumbersAlreadySet.push_back(levelIndex);
    return row;
}

void LevelDataProvider::GetAllColors(std::vector<ds::Color>& availableColors,
                                     std::vector<ds::Color>& unavailableColors) const {
    availableColors.clear();
    unavailableColors.clear();
    const int currentLevel = Progress().currentLevel ? Progress().currentLevel() : 0;
    // Every row but the last one, as the colour collection has always been listed.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const auto& unlock = levels[i]->unlockData;
        if (!unlock || unlock->type != LevelUnlockType::Color)
            continue;
        // Rows below the current index count as passed: with current level 3, rows 0 to 2 are
        // available. Without a progress source the index is 0 and each listed colour is
        // unavailable.
        if (static_cast<std::int64_t>(i) < currentLevel) {
            availableColors.push_back(unlock->ItemColor);
        } else {
            unavailableColors.push_back(unlock->ItemColor);
        }
    }
}

void LevelDataProvider::LoadRemoteLevels(std::function<void(const LevelRows&)> onComplete) {
    endpoint.Fetch(kLevelSheetName, [this, onComplete = std::move(onComplete)](
                                        std::optional<std::string> body) {
        if (body) {
            try {
                // Parsed into a local first, so a parse error leaves the rows in force untouched.
                LevelRows rows = parseLevelsJSON(*body);
                // An empty table would make GetLevel return nullptr for each index, so it is
                // treated as a failure.
                if (rows.empty()) {
                    ds::Log::Warning("Remote levels: the table has no rows; keeping the current");
                } else {
                    SetLevels(std::move(rows));
                    ds::Log::Info("Remote levels: loaded {} rows", levels.size());
                }
            } catch (const SheetTableError& error) {
                ds::Log::Error("Remote levels: {}", error.what());
            }
        }
        // Placed after the error handling so that the caller hears back on failure as well, with
        // the rows that stayed in force.
        if (onComplete)
            onComplete(levels);
    });
}

}  // namespace game
