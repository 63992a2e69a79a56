/*
 * Runs the menu scene, which serves both as the start screen for the next level and as the claim
 * screen after a finished one. Start reads the hand-off left by the level, picks one of the two
 * modes, loads the next and previous level data and then switches panels, cameras, buttons and
 * previews to match. Later calls open and close the store, settings, gallery and paint chooser by
 * toggling objects, and the back button handler decides what to do from which of these are
 * visible. Most helpers read nextLevel and claimScreen, so those have to be set first.
 */
#include "game/UI/Menu.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/SystemInfo.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/CharacterGenerator/MenuCharacter.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/Constants.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/SessionServices.h"
#include "game/UI/BlackOverlay.h"
#include "game/UI/CoinsBadge.h"
#include "game/UI/ExitAppPopup.h"
#include "game/UI/MenuRewards.h"
#include "game/UI/ProgressBar.h"
#include "game/Utils/AndroidBackButton.h"
#include "game/Utils/AspectRatio.h"
#include "game/Utils/UIUtils.h"

namespace game {

namespace {
constexpr ds::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr ds::Color kCream{1.0f, 0.9490196f, 0.8f, 1.0f};
}  // namespace

// An unset reference counts as hidden, and so does an object that is active itself but has an
// inactive ancestor.
bool Menu::Shown(const ObjectRef& object) {
    return object && object->activeInHierarchy();
}

bool Menu::Enabled(const ButtonRef& button) {
    return button && button->interactable();
}

// Unset references are skipped, so a scene may leave out objects without each caller checking for
// them.
void Menu::SetShown(const ObjectRef& object, bool shown) {
    if (ds::GameObject* o = object.get())
        o->SetActive(shown);
}

// The subscription is stored with the menu's other bindings instead of being dropped when this
// call returns.
void Menu::Bind(ds::Button& button, std::function<void()> action) {
    bindings.push_back(button.onClick.Subscribe(std::move(action)));
}

// The frames are filled once right away, because the likes event reports only later changes.
void Menu::Awake() {
    backButton = AndroidBackButton::OnAndroidBackButtonPress.Subscribe(
        [this](bool& isHandled) { OnBackButton(isHandled); });
    likesChanged =
        GalleryManager::Instance().OnLikesChanged.Subscribe([this] { UpdateGalleryFrames(); });
    UpdateGalleryFrames();
}

// Both callbacks capture this menu, so they must be gone before it is: a back press or a changed
// like would otherwise call into a destroyed object.
void Menu::OnDestroy() {
    backButton.Reset();
    likesChanged.Reset();
}

void Menu::Start() {
    LevelHandOff& handOff = LevelHandOff::Current();
    claimScreen = handOff.showClaimScreen;
    // The menu has no pause: whatever the level left, time runs here.
    ds::Time::SetTimeScale(1.0f);
    // With a claim screen pending, the daily reward is not even asked for. When it does take over,
    // Start ends here and leaves the panels and level data below untouched; only the time scale
    // has been reset by then.
    if (!claimScreen && UIUtils::ShowDailyReward())
        return;
    // Shrinks the bar to 80% in width and height and keeps its depth scale.
    if (AspectRatio::IsIpadAspectRatio()) {
        if (ds::GameObject* bar = ProgressBarContainer.get())
            bar->transform().SetLocalScale({0.8f, 0.8f, bar->transform().localScale().z});
    }
    SetShown(StartGameUI, !claimScreen);
    SetShown(GalleryCamera, !claimScreen);
    SetShown(EndGameUI, claimScreen);
    SetShown(PaintingCamera, claimScreen);
    // Starts off and is read back further down, after the claim screen and showPaintingModel have
    // had their turn, to choose the billboard.
    SetShown(PaintingModels3dCamera, false);
    SetShown(CameraLevelPreperationPhase, false);
    UpdateFloor();
    SetShown(ExitPopup, false);

    ProgressHelper& progress = ProgressHelper::Instance();
    nextLevel = progress.GetCurrentLevel();
    previousLevel = progress.GetPreviousLevel();
    // Without a completed non-special level, missionId keeps the value it had.
    if (auto last = progress.GetLastCompletedNonSpecialLevel())
        missionId = last->levelNumber;
    UpdateLoopsText();
    if (MenuCharacter* c = NewGameCharacter.get(); c && nextLevel)
        c->SetCharacter(nextLevel->levelNumber, nextLevel->levelType);
    if (MenuCharacter* c = PaintingCharacter.get(); c && previousLevel)
        c->SetCharacter(previousLevel->levelNumber, previousLevel->levelType);
    // Depends on nextLevel and claimScreen, so it must stay below the lines that set them.
    ShowStartButtons();
    ShowLoopButtons();
    if (claimScreen && previousLevel) {
        ShowClaimScreen();
    } else {
        claimScreen = false;
        handOff.showClaimScreen = false;
        if (nextLevel && IsModelShape(nextLevel->canvasShape) && showPaintingModel)
            showPaintingModel(nextLevel->canvasShape, nullptr);
    }
    // This has to be read after the branch above: before it, the camera has just been switched off
    // and the answer would be no.
    const bool models = Shown(PaintingModels3dCamera);
    SetShown(_billboard2, models);
    SetShown(_billboard1, !models);
    ShowNextLevelPreview();
    SetShown(ChooserUI, false);
    SetShown(ChooserUiV2, false);
    SetShown(StoreUI, false);
    SetShown(GalleryUI, false);
    SetShown(SettingsUI, false);
    SetShown(CoinsUI, true);
    ShowProgressBar();
    UpdateStoreNewItemsAvailableBadges();
    UpdateCollectionNewItemsAvailableBadges();
    if (blackOverlay)
        blackOverlay->gameObject().SetActive(true);
    Localize();
}

// Shows exactly one of the three button groups. A missing next level counts as Normal, and on the
// claim screen the normal group is used for every level type. The rewarded impression is logged
// only here, when the VIP group first appears; HideStore brings that group back without logging it
// again.
void Menu::ShowStartButtons() {
    const LevelType type = nextLevel ? nextLevel->levelType : LevelType::Normal;
    if (type == LevelType::Bonus) {
        SetShown(NormalStartButtons, claimScreen);
        SetShown(BonusStartButtons, !claimScreen);
        SetShown(VipStartButtons, false);
    } else if (type == LevelType::CrazyCool && !claimScreen) {
        SetShown(NormalStartButtons, false);
        SetShown(BonusStartButtons, false);
        SetShown(VipStartButtons, true);
        LogRewardedEvent(AnalyticsEventNames::RVImpression, AnalyticsParameterValues::VipLevel,
                         AnalyticsParameterValues::VipLevel, AnalyticsScreenNames::MainMenuVip, 1,
                         true);
    } else {
        SetShown(NormalStartButtons, true);
        SetShown(BonusStartButtons, false);
        SetShown(VipStartButtons, false);
    }
}

// Both switches default to false and also count as false without services, in which case the four
// plain buttons show. Either switch being on hides all of the plain ones.
void Menu::ShowLoopButtons() {
    const bool rv = services && services->GetRemoteBool(RemoteKeys::LoopsButtonRV, false);
    const bool coins = services && services->GetRemoteBool(RemoteKeys::LoopsButtonCoins, false);
    const bool plain = !rv && !coins;
    for (const ObjectRef* b :
         {&loopsButtonNormal, &loopsButtonStoreTab1, &loopsButtonStoreTab2, &loopsButtonStoreTab3})
        SetShown(*b, plain);
    SetShown(loopsButtonRV, rv && Constants::IsIOSTesting());
    SetShown(loopsButtonCoins, coins && Constants::IsIOSTesting());
}

void Menu::ShowNextLevelPreview() {
    // All four cards are hidden first, so the branches below only need to show their own and no
    // card is left over; with no next level they stay hidden.
    for (const ObjectRef* o : {&NextLevelDialogObject, &BonusNextLevelDialogObject,
                               &CrazyNextLevelDialogObject, &Painting3DNextLevelDialogObject})
        SetShown(*o, false);
    if (!nextLevel)
        return;
    const LevelData& n = *nextLevel;
    if (n.levelType == LevelType::Bonus) {
        SetShown(BonusNextLevelDialogObject, true);
    } else if (n.levelType == LevelType::CrazyCool) {
        const bool video = services && services->GetRemoteBool(RemoteKeys::VipVideoKey, false);
        const bool model = IsModelShape(n.canvasShape);
        // A VIP level uses one of two cards, depending on whether its canvas is a 3D model, and
        // the video object switched here is the one that goes with that card.
        SetShown(model ? Painting3DNextLevelDialogObject : CrazyNextLevelDialogObject, true);
        SetShown(model ? Crazy3DNextLevelVideoObject : CrazyNextLevelVideoObject, video);
    } else {
        // Tints a paint circle and picks its sprite: white and cream get the stroke version, other
        // colors the one without. The color is applied even when the chosen sprite is not set.
        auto swatch = [&](const ds::Ref<ds::UIImage>& image, ds::Color color) {
            if (ds::UIImage* i = image.get()) {
                i->color = color;
                const bool stroke = color == kWhite || color == kCream;
                if (const auto& sprite = stroke ? paintColorCircleStroke : paintColorCircleNoStroke)
                    i->sprite = sprite;
            }
        };
        swatch(NextLevelPaint1, n.startColor);
        swatch(NextLevelPaint2, n.endColor);
        // A paint with equal start and end colors is a single color, so one circle is enough and
        // the second is hidden.
        if (ds::UIImage* p2 = NextLevelPaint2.get())
            p2->gameObject().SetActive(!(n.startColor == n.endColor));
        if (ds::UIImage* canvas = NextLevelCanvas.get()) {
            const int shape = static_cast<int>(n.canvasShape);
            // Only shape values below 5 are used as an index into canvasSprites. A higher value,
            // or an empty slot, keeps the sprite the image already has, while the canvas color is
            // still applied.
            if (shape < 5 && canvasSprites[shape])
                canvas->sprite = canvasSprites[shape];
            canvas->color = n.canvasColor;
        }
        SetShown(NextLevelDialogObject, true);
    }
    if (ds::Text* title = nextLevelTitle.get()) {
        const Localization& loc = Localization::Instance();
        // Normal level 12 gives the localized word, a space and "12"; bonus and VIP levels clear
        // the title, so no earlier text remains.
        title->text = n.levelType == LevelType::Normal
                          ? loc.GetString("game.level") + " " + std::to_string(n.levelNumber)
                          : std::string();
    }
}

// With nothing left to unlock, or no bar in the scene, the whole container is hidden instead of
// showing an empty bar.
void Menu::ShowProgressBar() {
    ProgressHelper& progress = ProgressHelper::Instance();
    const std::optional<LevelUnlockData> unlock = progress.GetNextUnlock();
    ProgressBar* bar = LevelProgressBar.get();
    if (unlock && bar != nullptr) {
        bar->UpdateUnlockIcon(*unlock);
        bar->SetProgress(progress.CurrentProgress(), false);
    } else {
        SetShown(ProgressBarContainer, false);
    }
}

// Falls back to "floor1" when the progress data names no floor material.
void Menu::UpdateFloor() {
    if (updateFloor)
        updateFloor(ProgressHelper::Instance().CurrentFloorMaterial().value_or("floor1"));
}

void Menu::UpdateCoinsText() {
    if (CoinsBadge* badge = coinsBadge.get())
        badge->OnCoinsChange();
}

// A count of 3 is shown as "+3".
void Menu::UpdateLoopsText() {
    if (ds::Text* t = loopsText.get())
        t->text =
            std::string("+").append(std::to_string(ProgressHelper::Instance().CurrentPlusLoops()));
}

// Both badges are cleared first, then the more specific case is tested: an available loop marks
// the store and its loops badge, while any other available item marks the store alone.
void Menu::UpdateStoreNewItemsAvailableBadges() {
    SetShown(StoreNewItemBadge, false);
    SetShown(LoopsNewItemBadge, false);
    ProgressHelper& progress = ProgressHelper::Instance();
    if (progress.IsAnyLoopAvailable()) {
        SetShown(StoreNewItemBadge, true);
        SetShown(LoopsNewItemBadge, true);
    } else if (progress.IsAnyShopItemAvailable()) {
        SetShown(StoreNewItemBadge, true);
    }
}

void Menu::UpdateCollectionNewItemsAvailableBadges() {
    SetShown(GalleyNewBadge, false);
}

// Result k of ChooseFrames belongs to frame callback k, and frames without a callback are skipped.
// A frame gets a gallery image, else one of the default images, else null; null is also passed
// when the chosen gallery image cannot be fetched.
void Menu::UpdateGalleryFrames() {
    GalleryManager& gallery = GalleryManager::Instance();
    const auto frames = MenuRewards::ChooseFrames(gallery.GetImages(),
                                                  static_cast<int>(DefaultGalleryImages.size()));
    for (std::size_t k = 0; k < frames.size(); ++k) {
        if (!galleryFrames[k])
            continue;
        if (frames[k].imageId) {
            const std::optional<ds::Image> image =
                gallery.GetGalleryImage(*frames[k].imageId, true);
            // The pointer refers to a local image that ends with this branch, so the callback may
            // use it only during the call.
            galleryFrames[k](image ? &*image : nullptr);
        } else if (frames[k].defaultIndex >= 0) {
            galleryFrames[k](&DefaultGalleryImages[frames[k].defaultIndex]);
        } else {
            galleryFrames[k](nullptr);
        }
    }
}

void Menu::Localize() {
    const Localization& loc = Localization::Instance();
    // Looks up a child by path, or takes the root itself when the path is null, and sets its text.
    // A missing root, child or text component is skipped silently, so a renamed object simply
    // keeps its old text.
    auto set = [&](ds::GameObject* root, const char* path, const char* key) {
        ds::GameObject* o = root ? (path ? root->FindChild(path) : root) : nullptr;
        if (auto* text = o ? o->GetComponent<ds::Text>() : nullptr)
            text->text = loc.GetString(key);
    };
    set(StartLevelButton ? &StartLevelButton->gameObject() : nullptr, "Text", "menu.tapToStart");
    set(VipClaimButton ? &VipClaimButton->gameObject() : nullptr, "TextParent/Text Claim",
        "levelComplete.button.claim");
    set(VipStartButtons.get(), "ButtonVipContainer/Button Vip RV/Start Text", "menu.play");
    set(VipStartButtons.get(), "Button Skip/Text", "menu.skipVipLevel");
    set(BonusStartButtons.get(), "Button Vip RV/TextParent/Start Text", "menu.play");
    set(BonusStartButtons.get(), "Button Vip RV/TextParent/Bonus Text", "menu.bonusLevel");
    set(ProgressBarContainer.get(), "Text", "menu.nextUnlock");
    set(StartGameUI.get(), "NextLevelCard/ExtraLoopsText", "menu.extraLoops");
    set(endGameBonusDialog.get(), "BonusText", "levelComplete.bonus");
    set(endGameDialogCrazy.get(), "Bubble/endGameVipThanksText",
        "levelComplete.characterText.incredible");
    set(endGameDialog3DPainting.get(), "Bubble/endGame3DpaintingThanksText",
        "levelComplete.characterText.incredible");
}

void Menu::ShowPaintSelector() {
    if (!nextLevel)
        return;
    const LevelData& n = *nextLevel;
    // These levels have no paint to choose and start at once. Normal level 1 and any bonus level
    // go straight to the game, while a VIP level gets the chooser even as number 1.
    if ((n.levelNumber <= 1 && n.levelType != LevelType::CrazyCool) ||
        n.levelType == LevelType::Bonus) {
        StartGame();
        return;
    }
    // The staged chooser needs all of these together: services, the remote switch, a level with
    // exactly one hole and the iOS testing condition. If one fails, the plain chooser opens over
    // the start screen.
    const bool staged = services &&
                        services->GetRemoteBool(RemoteKeys::ExtendedLevelPreparation, false) &&
                        n.numberOfHoles == 1 && Constants::IsIOSTesting();
    if (staged) {
        // The set piece has its own camera; the room's would only be drawn over.
        SetShown(GalleryCamera, false);
        SetShown(CameraLevelPreperationPhase, true);
        SetShown(ChooserUiV2, true);
        SetShown(StoreUI, false);
        SetShown(GalleryUI, false);
        SetShown(StartGameUI, false);
    } else {
        SetShown(CameraLevelPreperationPhase, false);
        SetShown(ChooserUI, true);
    }
}

void Menu::HideChooser() {
    // The preparation camera being on is the sign that the staged chooser had switched the gallery
    // camera off. It must be tested before that camera is hidden below, or the room would stay
    // without its camera.
    if (Shown(CameraLevelPreperationPhase))
        SetShown(GalleryCamera, true);
    SetShown(ChooserUI, false);
    SetShown(ChooserUiV2, false);
    SetShown(CameraLevelPreperationPhase, false);
    SetShown(StartGameUI, true);
}

void Menu::StartGame() {
    ds::Log::Error("NV_DEBUG:: Menu: StartGame");
    // A level with a preparation screen reports its start there (ChooserUI, ChooserUiV2); the
    // others in the game scene.
    ds::Engine::Instance().LoadScene("MainScene");
}

// Unlike settings and gallery, the store keeps the coins visible. It hides the VIP start buttons,
// which HideStore has to restore.
void Menu::ShowStore() {
    SetShown(StoreUI, true);
    SetShown(CoinsUI, true);
    SetShown(VipStartButtons, false);
}

void Menu::HideStore() {
    // What is available may have changed while the store was open, so the badges are worked out
    // again on leaving.
    UpdateStoreNewItemsAvailableBadges();
    SetShown(StoreUI, false);
    // Same condition as for the VIP group in ShowStartButtons; without it, closing the store would
    // show VIP buttons on other levels or over the claim screen.
    if (nextLevel && nextLevel->levelType == LevelType::CrazyCool && !claimScreen)
        SetShown(VipStartButtons, true);
}

// The coins are hidden along with opening the panel, so closing has to go through HideSettings to
// get them back; the gallery pair works the same way.
void Menu::ShowSettings() {
    SetShown(SettingsUI, true);
    SetShown(CoinsUI, false);
}

void Menu::HideSettings() {
    SetShown(SettingsUI, false);
    SetShown(CoinsUI, true);
}

void Menu::ShowGallery() {
    SetShown(GalleryUI, true);
    SetShown(CoinsUI, false);
}

void Menu::HideGallery() {
    SetShown(GalleryUI, false);
    SetShown(CoinsUI, true);
}

void Menu::ShowNFTGallery() {
    const std::string link =
        ds::PreferenceStore::Instance().GetString("NFT_ONE_TIME_LINK_PLAYER_PREFS", "");
    if (!link.empty())
        ds::SystemInfo::OpenUrl(link);
}

// Only opens the popup; nothing quits here.
void Menu::ExitApp() {
    SetShown(ExitPopup, true);
}

void Menu::ShowMenu() {
    ds::Engine::Instance().LoadScene("MenuScene");
}

void Menu::ShowMenuWithDelay() {
    // The lambda captures nothing on purpose of lifetime: it is a temporary that is gone before
    // the 0.8 seconds are over, and a resumed coroutine reading its captures would use a dead
    // object.
    StartRoutine([]() -> ds::Routine {
        co_await ds::WaitSeconds(0.8);
        ds::Engine::Instance().LoadScene("MenuScene");
    }());
}

// The flag is shared with other listeners of the same press: a press already handled is left
// alone, and one taken here is marked before acting.
void Menu::OnBackButton(bool& isHandled) {
    if (isHandled)
        return;
    isHandled = true;
    // The order matters. Opening the store or settings leaves StartGameUI active, so testing the
    // start screen first would bring up the exit popup instead of closing the panel on top.
    if (Shown(StoreUI)) {
        HideStore();
    } else if (Shown(SettingsUI)) {
        HideSettings();
    } else if (Shown(StartGameUI) || Shown(ChooserUI) || Shown(ChooserUiV2)) {
        ExitApp();
    } else if (Shown(EndGameUI)) {
        // On the claim screen, back acts as a claim through AddCoins(false), but only while the
        // matching button is visible and can be pressed. Otherwise the press is still used up and
        // nothing happens.
        if (Shown(NormalClaimButtons) && NoThanksButton &&
            NoThanksButton->gameObject().activeInHierarchy() && Enabled(NoThanksButton))
            AddCoins(false);
        else if (Shown(VipClaimButtons) && Enabled(VipClaimButton))
            AddCoins(false);
    } else {
        // None of the tested screens is showing, so the press is released for other listeners.
        isHandled = false;
    }
}

}  // namespace game
