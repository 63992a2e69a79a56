/*
 * Supplies the default mission ids from the player's saved progress, with 0 standing in when there
 * is no such level.
 */
#include "game/UI/ChooserMenu/PickerOwner.h"

#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"

namespace game {

int PickerOwner::CurrentMissionId() const {
    const auto level = ProgressHelper::Instance().GetCurrentLevel();
    return level ? level->levelNumber : 0;
}

int PickerOwner::LastCompletedMissionId() const {
    const auto level = ProgressHelper::Instance().GetLastCompletedNonSpecialLevel();
    return level ? level->levelNumber : 0;
}

}  // namespace game
