#pragma once

namespace game {

// "DailyReward": the daily wheel screen, its pointer, buttons, coin counter and award popup.
void RegisterDailyRewardScene();

}  // namespace game
