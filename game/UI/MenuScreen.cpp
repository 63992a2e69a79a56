#include "game/UI/MenuScreen.h"

#include "engine/Core/Engine.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/SceneArt.h"
#include "game/UI/ChooserMenu/LevelStartAnalytics.h"
#include "game/UI/Menu.h"

namespace game {

void MenuScreen::Start() {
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
    ds::UIImage* image = lastArtwork.get();
    if (image != nullptr) {
        image->gameObject().SetActive(false);
        if (Menu::ShowClaimScreen && Menu::ArtWorkTexture) {
            artworkTexture = SceneArt::Upload(*Menu::ArtWorkTexture);
            if (artworkTexture) {
                ds::Sprite sprite;
                sprite.texture = artworkTexture;
                sprite.size = {static_cast<float>(Menu::ArtWorkTexture->width),
                               static_cast<float>(Menu::ArtWorkTexture->height)};
                image->sprite = sprite;
                image->preserveAspect = true;
                image->gameObject().SetActive(true);
            }
        }
    }
    Menu::ShowClaimScreen = false;
    if (Autoplay::Active())
        StartRoutine(AutoPlay());
}

ds::Routine MenuScreen::AutoPlay() {
    co_await ds::WaitRealSeconds(1.0);
    Play();
}

void MenuScreen::Play() {
    if (starting)
        return;
    starting = true;
    // Until the colour chooser runs before a level, the level paints in its own table colours;
    // the start it would report is reported here.
    if (const std::shared_ptr<LevelData> next = ProgressHelper::Instance().GetCurrentLevel()) {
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
