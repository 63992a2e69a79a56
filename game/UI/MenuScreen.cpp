/*
 * Fills a menu screen with the next level's title and the last painting, and starts the level.
 * Start reads the hand-off left by a finished level and then clears its claim flag; Play prepares
 * the current level's colours, reports its start and loads the main scene.
 */
#include "game/UI/MenuScreen.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/UI/ChooserMenu/LevelStartAnalytics.h"
#include "game/UI/UITextures.h"
#include "game/Utils/UIUtils.h"

namespace game {

void MenuScreen::Start() {
    // The daily wheel comes first when it is due; it returns to the menu.
    if (UIUtils::ShowDailyReward())
        return;
    // The early return above leaves showClaimScreen set, so the painting can still appear when the
    // wheel returns to the menu.
    const std::shared_ptr<LevelData> next = ProgressHelper::Instance().GetCurrentLevel();
    if (ds::Text* t = levelText.get(); t && next) {
        const Localization& loc = Localization::Instance();
        switch (next->levelType) {
            case LevelType::Bonus:
                t->text = loc.GetString("menu.bonusLevel");
                break;
            case LevelType::CrazyCool:
                t->text = loc.GetString("game.crazyCoolLevel");
                break;
            default:
                t->text = loc.GetString("game.level") + " " + std::to_string(next->levelNumber);
        }
    }
    LevelHandOff& handOff = LevelHandOff::Current();
    if (ds::UIImage* image = lastArtwork.get()) {
        // Hidden first, so the image stays off when there is no finished painting or no texture
        // could be made from it.
        image->gameObject().SetActive(false);
        if (handOff.showClaimScreen && handOff.artWork) {
            ds::Sprite sprite = UITextures::FromImage(*handOff.artWork);
            if (sprite.texture) {
                image->sprite = sprite;
                image->preserveAspect = true;
                image->gameObject().SetActive(true);
            }
        }
    }
    // Cleared last, as the artwork check above reads it.
    handOff.showClaimScreen = false;
}

void MenuScreen::Play() {
    if (starting)
        return;
    // Set before anything else, so a double click reports one start and loads the scene once.
    starting = true;
    // Until the colour chooser runs before a level, the level paints in its own table colours;
    // the start it would report is reported here.
    if (const std::shared_ptr<LevelData> next = ProgressHelper::Instance().GetCurrentLevel()) {
        // Other level types keep the picked colours they already have.
        if (next->levelType == LevelType::Normal) {
            next->pickedStartColor = next->startColor;
            next->pickedEndColor = next->endColor;
        }
        if (LevelStartAnalytics::GetsPreparation(*next))
            LevelStartAnalytics::LogPreparedLevelStart(*next);
    }
    ds::Engine::Instance().LoadScene("MainScene");
}

}  // namespace game
