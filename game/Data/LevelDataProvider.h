#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Data/LevelData.h"
#include "game/Data/SheetEndpoint.h"

namespace game {

using LevelRows = std::vector<std::shared_ptr<LevelData>>;

// What the level table needs to know of the player's progress. The progress store installs
// this; without it the provider reads 0 extra loops and level index 0.
struct LevelProgressSource {
    // PurchasedPlusLoops + DailyRewardPlusLoops: extra loops of normal levels past the table.
    std::function<int()> extraLoops;
    // CurrentLevel: index of the level the player plays next.
    std::function<int()> currentLevel;
};

// The level table: parses the embedded table on first use, answers rows for every level index
// (past the end by reusing rows with new numbers and goals), and refreshes from the spreadsheet.
class LevelDataProvider {
public:
    LevelDataProvider(const LevelDataProvider&) = delete;
    LevelDataProvider& operator=(const LevelDataProvider&) = delete;
    ~LevelDataProvider();

    // The process-wide provider; the first use parses Constants::LevelsJSON.
    static LevelDataProvider& Instance();
    // Replaces the provider by a new one built from the embedded table; the renumbering memory
    // is forgotten. References to the old provider become invalid; rows handed out stay alive.
    static void ReloadLevels();

    // Parses a sheet table of levels, one row per data row in table order; bad cells are logged
    // and skipped. Throws SheetTableError when the text is not a sheet table.
    static LevelRows parseLevelsJSON(std::string_view jsonText);

    // Installs the progress queries; returns the ones in force before.
    static LevelProgressSource SetProgressSource(LevelProgressSource source);
    // Same as SheetEndpoint::Configure / Settings (shared by every remote table).
    static void SetEndpointSettings(SheetEndpointSettings settings);
    static const SheetEndpointSettings& EndpointSettings();

    // The row for a 0-based level index; nullptr for a negative index. Past the end of the table
    // a row is reused and changed in place (new number once per index, loop goal, rewards).
    std::shared_ptr<LevelData> GetLevel(int levelIndex);

    // Colours that levels award, split by whether the player has passed the awarding level.
    void GetAllColors(std::vector<ds::Color>& availableColors,
                      std::vector<ds::Color>& unavailableColors) const;

    // Fetches the level table from the spreadsheet endpoint. On success the parsed rows replace
    // Levels; on any failure Levels stays. `onComplete` gets the rows in force afterwards. The
    // request is cancelled when the provider is replaced or destroyed.
    void LoadRemoteLevels(std::function<void(const LevelRows&)> onComplete);

    const LevelRows& Levels() const { return levels; }
    // Level indexes past the end of the table that have been renumbered.
    const std::vector<int>& LevelNumbersAlreadySet() const { return levelNumbersAlreadySet; }

private:
    explicit LevelDataProvider(LevelRows rows);
    void SetLevels(LevelRows rows);

    LevelRows levels;
    std::vector<int> levelNumbersAlreadySet;
    // levelNumber of the table's last row as loaded: the cycle length past the end.
    int lastLevelNumber = 0;
    SheetEndpoint endpoint;
};

}  // namespace game
