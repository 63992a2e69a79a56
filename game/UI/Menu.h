#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Image.h"
#include "engine/UI/UIDrawList.h"
#include "game/Data/LevelData.h"

namespace ds {
class Button;
class Text;
class Texture;
class UIImage;
}  // namespace ds

namespace game {

class BlackOverlay;
class CoinsBadge;
class MenuCharacter;
class ProgressBar;
class SessionServices;

// The menu scene's controller. Each load shows one face: after a finished level the claim
// screen (the painting, the coins it earned with any bonus, a rewarded claim that multiplies
// them and, after a pause, the plain claim); otherwise the start screen (the next level's
// preview and start buttons, extra loops, progress to the next unlock, the gallery wall and
// the badges), from which the store, settings and gallery panels open.
class Menu : public ds::Component {
public:
    using ObjectRef = ds::Ref<ds::GameObject>;
    using ButtonRef = ds::Ref<ds::Button>;
    using TextRef = ds::Ref<ds::Text>;

    // The two faces and their button groups.
    ObjectRef StartGameUI, EndGameUI;
    ObjectRef NormalStartButtons, BonusStartButtons, VipStartButtons;
    ButtonRef StartLevelButton, BonusStartButton, StartVipLevelButton, SkipVipLevelButton;
    ObjectRef NormalClaimButtons, VipClaimButtons;
    ButtonRef ClaimButton, NoThanksButton, VipClaimButton, CrazyCoolNoThanksButton;
    TextRef ClaimAmountText, VipClaimAmountText, NoThanksText, CrazyCoolNoThanksText;
    // The claim dialogs and their amounts.
    ObjectRef endGameDialog, endGameDialogCrazy, endGameDialog3DPainting;
    TextRef coinsText, coinsTextCrazy, coinsText3DPainting;
    ObjectRef endGameBonusDialog;
    TextRef endGameBonusAmountText, endGameThanksText;
    // Next-level previews.
    ObjectRef NextLevelDialogObject, BonusNextLevelDialogObject, CrazyNextLevelDialogObject,
        Painting3DNextLevelDialogObject, CrazyNextLevelVideoObject, Crazy3DNextLevelVideoObject;
    ds::Ref<ds::UIImage> NextLevelCanvas, NextLevelPaint1, NextLevelPaint2;
    // "Level 12" over a normal level's preview.
    TextRef nextLevelTitle;
    // The canvas sprite of each flat shape, by CanvasShape value (Normal..Triangle).
    std::array<std::optional<ds::Sprite>, 5> canvasSprites;
    std::optional<ds::Sprite> paintColorCircleStroke, paintColorCircleNoStroke;
    // Progress toward the next unlock, badges and extra loops.
    ds::Ref<ProgressBar> LevelProgressBar;
    ObjectRef ProgressBarContainer;
    ObjectRef StoreNewItemBadge, LoopsNewItemBadge, GalleyNewBadge;
    TextRef loopsText;
    ObjectRef loopsButtonNormal, loopsButtonRV, loopsButtonCoins, loopsButtonStoreTab1,
        loopsButtonStoreTab2, loopsButtonStoreTab3;
    // Panels; CoinsUI is the coin counter.
    ObjectRef StoreUI, SettingsUI, GalleryUI, ChooserUI, ChooserUiV2, ExitPopup, CoinsUI;
    ds::Ref<CoinsBadge> coinsBadge;
    ds::Ref<BlackOverlay> blackOverlay;
    // Where the ad-not-ready popup goes up: on the claim screen or the menu.
    std::function<void(ds::GameObject& parent)> adNotReadyPopup;
    // The three frames on the wall; each shows a picture given to it (null: empty frame).
    std::array<std::function<void(const ds::Image*)>, 3> galleryFrames;
    std::vector<ds::Image> DefaultGalleryImages;
    // The painting on its stand: shown with the level's canvas colour and picture.
    std::function<void(const ds::Image& art, ds::Color canvasColor)> showPainting;
    // The 3D painting objects on the stand (the scene's "3D painting models menu screen");
    // shows the model of a shape with the paint layer projected on it (null: plain model).
    std::function<void(CanvasShape shape, const ds::Image* paint)> showPaintingModel;
    // Lays the floor material of that name (a store floor) on the menu's floor.
    std::function<void(const std::string& floorMaterial)> updateFloor;
    // Scenery.
    ds::Ref<MenuCharacter> NewGameCharacter, PaintingCharacter;
    // Where the curator stands beside a 3D painting object.
    ObjectRef PaintingCharacterModelSpot;
    ObjectRef GalleryCamera, PaintingCamera, PaintingModels3dCamera, CameraLevelPreperationPhase;
    ObjectRef _billboard1, _billboard2, floorObject;

    // The services of the menu (ads, analytics, remote values); none means offline.
    SessionServices* services = nullptr;

    int coinsToAdd = 0;
    int RVClaimMultiplier = 3;
    bool showNoThanksWithDelayPlaying = false;
    bool rvClickEventSend = false;

    // Handlers bound to the buttons.
    void ShowPaintSelector();
    void StartGame();
    void ShowRVAndStartVipGame();
    void SkipVipLevel();
    void OnClaimButtonClicked();
    void OnNoThanksButtonClicked();
    void OnVipClaimButtonClicked();
    void ShowStore();
    void HideStore();
    void ShowSettings();
    void HideSettings();
    void ShowGallery();
    void HideGallery();
    void ShowNFTGallery();
    void ExitApp();
    void ShowMenu();
    void ShowMenuWithDelay();
    void HideChooser();

    // Called by other screens.
    void UpdateFloor();
    void UpdateCoinsText();
    void UpdateLoopsText();
    void UpdateStoreNewItemsAvailableBadges();
    void UpdateCollectionNewItemsAvailableBadges();
    void UpdateGalleryFrames();
    // The common end of every claim.
    void AddCoins(bool addExtraCoinsForRewardedVideo);

    // Whether the claim screen is showing (rather than the start screen).
    bool IsClaimScreen() const { return claimScreen; }
    // The level the claim screen pays for.
    const std::shared_ptr<LevelData>& ClaimedLevel() const { return previousLevel; }
    // The amount the last claim added; 0 before any.
    int ClaimedCoins() const { return claimedCoins; }
    // Raised when a claim starts adding coins: (amount, with the rewarded video).
    static inline ds::Event<int, bool> OnClaim;

    // Runs `action` on every click of `button` for as long as the menu lives.
    void Bind(ds::Button& button, std::function<void()> action);
    // The system back key, as the menu answers it.
    void OnBackButton(bool& isHandled);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowClaimScreen();
    void ShowNextLevelPreview();
    void ShowStartButtons();
    void ShowLoopButtons();
    void ShowProgressBar();
    void Localize();
    void LogRewardedEvent(const std::string& event, const std::string& awardType,
                          const std::string& awardName, const std::string& location, int amount,
                          bool withAdReady);
    bool AdReady();
    void AdNotReady(ds::GameObject* parent);
    ds::Routine AddCoinsRoutine(bool rewarded);
    ds::Routine ShowNoThanksWithDelay();
    glm::vec2 ClaimOrigin() const;
    static bool Shown(const ObjectRef& object);
    static bool Enabled(const ButtonRef& button);
    static void SetShown(const ObjectRef& object, bool shown);

    std::shared_ptr<LevelData> nextLevel;
    std::shared_ptr<LevelData> previousLevel;
    int missionId = 1;
    bool claimScreen = false;
    bool claiming = false;
    int claimedCoins = 0;
    std::vector<ds::Subscription> bindings;
    ds::Subscription backButton;
    ds::Subscription likesChanged;
};

}  // namespace game
