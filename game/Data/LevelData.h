#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Color.h"

namespace game {

// Kind of level; the tables' word "VIP" maps to CrazyCool.
enum class LevelType { Normal = 0, Bonus = 1, CrazyCool = 2 };

// Canvas outline (Normal..Triangle) or 3D model painted through a projector (Car_1..Sneakers).
enum class CanvasShape {
    Normal = 0,
    Circle = 1,
    Heart = 2,
    Star = 3,
    Triangle = 4,
    Car_1 = 5,
    Car_2 = 6,
    Car_3 = 7,
    Car_4 = 8,
    Bus = 9,
    Taxi = 10,
    PoliceCar = 11,
    PhoneCase = 12,
    Tshirt = 13,
    Sneakers = 14,
};

// True for the shapes that are 3D models rather than flat outlines.
constexpr bool IsModelShape(CanvasShape shape) {
    return static_cast<int>(shape) >= 5;
}

enum class LevelUnlockType { Color = 0, Canvas = 1, Thickness = 2 };

// The item a level awards when it is completed.
struct LevelUnlockData {
    LevelUnlockType type = LevelUnlockType::Color;
    std::string ItemName;
    ds::Color ItemColor{};
};

// One level row. The provider owns the rows and hands the same objects to every caller, which
// read and write them in place (preparation choices, loop extensions, past-the-end changes).
struct LevelData {
    int levelNumber = 1;
    LevelType levelType = LevelType::Normal;
    ds::Color startColor = ds::Color::White();
    ds::Color endColor = ds::Color::White();
    ds::Color pickedStartColor = ds::Color::White();
    ds::Color pickedEndColor = ds::Color::White();
    ds::Color canvasColor = ds::Color::FromBytes(35, 33, 36, 255);
    CanvasShape canvasShape = CanvasShape::Normal;
    bool tryColorUsed = false;
    // Divisor of the colour glide length.
    float colorBlendDuration = 1.0f;
    int loopCount = 1;
    // Brush size factors, one per hole, reused cyclically.
    std::vector<float> brushSizeList;
    float splatterFrequency = 0.0f;
    float splatterOffset = 0.0f;
    float baselineOffset = 0.0f;
    int numberOfHoles = 1;
    // Number of colours offered in preparation.
    int colorCount = 1;
    // Palette of a bonus or crazy-cool level.
    int colorpaletteid = 1;
    int cashRewardMin = 1;
    int cashRewardMax = 5;
    std::optional<LevelUnlockData> unlockData;
};

}  // namespace game
