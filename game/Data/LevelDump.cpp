/*
 * Turns level rows into indented JSON text. Level and All first rebuild the shared provider from
 * the embedded table, so earlier in-place changes do not show, whereas Row prints the object
 * exactly as it is given. All three go through ToJson, which keeps their output in one shape.
 * Since Level and All replace the provider, a reference to it taken before either call must not be
 * used afterwards.
 */
#include "game/Data/LevelDump.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/Data/LevelDataProvider.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so 1.4f prints as 1.4.
double Number(float value) {
    // Converting 1.4f directly to double would print 1.399999976158142. Formatting the float first
    // gives "1.4", and reading that back gives the double nearest to 1.4.
    return std::stod(fmt::format("{}", value));
}

const char* Name(LevelType type) {
    switch (type) {
        case LevelType::Normal:
            return "Normal";
        case LevelType::Bonus:
            return "Bonus";
        case LevelType::CrazyCool:
            return "CrazyCool";
    }
    return "Normal";
}

const char* Name(CanvasShape shape) {
    // Indexed by the enumerator's value, so the order must match CanvasShape, and a new shape
    // needs its name at the same position. A value past the end prints as "Normal".
    static const char* const names[] = {"Normal", "Circle",    "Heart",     "Star",   "Triangle",
                                        "Car_1",  "Car_2",     "Car_3",     "Car_4",  "Bus",
                                        "Taxi",   "PoliceCar", "PhoneCase", "Tshirt", "Sneakers"};
    const auto index = static_cast<std::size_t>(shape);
    return index < std::size(names) ? names[index] : "Normal";
}

const char* Name(LevelUnlockType type) {
    switch (type) {
        case LevelUnlockType::Color:
            return "Color";
        case LevelUnlockType::Canvas:
            return "Canvas";
        case LevelUnlockType::Thickness:
            return "Thickness";
    }
    return "Color";
}

Json ToJson(const LevelData& level) {
    Json brushes = Json::array();
    for (float size : level.brushSizeList) brushes.push_back(Number(size));
    // Stays JSON null when the level awards nothing, so the key is present in each row.
    Json unlock = nullptr;
    if (level.unlockData) {
        unlock = Json{{"type", Name(level.unlockData->type)},
                      {"ItemName", level.unlockData->ItemName},
                      {"ItemColor", level.unlockData->ItemColor.ToHtml()}};
    }
    // A list of pairs that each start with a string becomes a JSON object, and ordered_json keeps
    // the keys in the order written here.
    return Json{
        {"levelNumber", level.levelNumber},
        {"levelType", Name(level.levelType)},
        {"startColor", level.startColor.ToHtml()},
        {"endColor", level.endColor.ToHtml()},
        {"pickedStartColor", level.pickedStartColor.ToHtml()},
        {"pickedEndColor", level.pickedEndColor.ToHtml()},
        {"canvasColor", level.canvasColor.ToHtml()},
        {"canvasShape", Name(level.canvasShape)},
        {"tryColorUsed", level.tryColorUsed},
        {"colorBlendDuration", Number(level.colorBlendDuration)},
        {"loopCount", level.loopCount},
        {"brushSizeList", brushes},
        {"splatterFrequency", Number(level.splatterFrequency)},
        {"splatterOffset", Number(level.splatterOffset)},
        {"baselineOffset", Number(level.baselineOffset)},
        {"numberOfHoles", level.numberOfHoles},
        {"colorCount", level.colorCount},
        {"colorpaletteid", level.colorpaletteid},
        {"cashRewardMin", level.cashRewardMin},
        {"cashRewardMax", level.cashRewardMax},
        {"unlockData", unlock},
    };
}

}  // namespace

LevelProgressSource LevelDump::FreshStore() {
    // A new store holds no bought loops and one daily loop, and starts at level index 0.
    return LevelProgressSource{[] { return 1; }, [] { return 0; }};
}

std::string LevelDump::Level(int index) {
    LevelDataProvider::ReloadLevels();
    // Installed before GetLevel, which asks for the extra loops while it adjusts a row past the
    // end. The previous source goes back right after the call, so the rest of the process keeps
    // its real progress.
    const LevelProgressSource previous = LevelDataProvider::SetProgressSource(FreshStore());
    const auto level = LevelDataProvider::Instance().GetLevel(index);
    LevelDataProvider::SetProgressSource(previous);
    // Leave the process with untouched rows, as a fresh start would find them.
    LevelDataProvider::ReloadLevels();
    // The shared pointer keeps the adjusted row alive although the second reload has destroyed the
    // provider it came from.
    return level ? ToJson(*level).dump(2) : "null";
}

std::string LevelDump::Row(const LevelData& level) {
    return ToJson(level).dump(2);
}

std::string LevelDump::All() {
    LevelDataProvider::ReloadLevels();
    Json rows = Json::array();
    for (const auto& level : LevelDataProvider::Instance().Levels()) rows.push_back(ToJson(*level));
    return rows.dump(2);
}

}  // namespace game
