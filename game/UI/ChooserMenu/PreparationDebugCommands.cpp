/*
 * Registers one console command that splits its argument into two colours, writes them to the
 * current level's row and answers with what it set.
 */
#include "game/UI/ChooserMenu/PreparationDebugCommands.h"

#include <stdexcept>
#include <string>

#include "engine/Core/Color.h"
#include "engine/Debug/DebugCommands.h"
#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"

namespace game {

void PreparationDebugCommands::Register() {
    ds::DebugCommands::Instance().Register(
        "level-colors", "Give the current level a start and an end colour: #RRGGBB #RRGGBB",
        [](const std::string& arg) {
            // With "#112233 #445566" the split is at 7. Without a space, find gives npos, so start
            // takes the whole argument and end stays empty, which leads to the throw below.
            const auto space = arg.find(' ');
            const auto start = ds::Color::FromHtml(arg.substr(0, space));
            const auto end = space == std::string::npos
                                 ? std::nullopt
                                 : ds::Color::FromHtml(arg.substr(space + 1));
            // Both colours are checked before the row is fetched, so bad input changes nothing.
            if (!start || !end)
                throw std::invalid_argument("wants two colours, #RRGGBB #RRGGBB");
            auto row = ProgressHelper::Instance().GetCurrentLevel();
            if (!row)
                throw std::runtime_error("no current level");
            row->startColor = *start;
            row->endColor = *end;
            return "level " + std::to_string(row->levelNumber) + ": " + start->ToHtml() + " " +
                   end->ToHtml();
        });
}

}  // namespace game
