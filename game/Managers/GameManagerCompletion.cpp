// The end of a level: soft completion, completion, the extra-loops offer and the unlock popup.
#include <algorithm>
#include <cctype>

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Text.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/Constants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SessionHud.h"
#include "game/Managers/SessionServices.h"
#include "game/Other/ArtworkCapture.h"

namespace game {

namespace {

// Used both for the raised goal and for the amount reported in the offer's analytics, so the two
// agree.
constexpr int kLoopsToAdd = 20;
// Soft completion to completion: 2.3 s with the longer-loops offer, else 0.3 s.
constexpr double kLongWindow = 2.3;
constexpr double kShortening = 2.0;
// Frames the finished painting is given to be framed on a worker before the dialog shows it.
constexpr int kFramingFrames = 4;

// Returns the text for a key in the form the Localization singleton gives it.
std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}

// Takes its text by value and returns the stripped copy, so "Light Blue" gives "LightBlue" and the
// caller's string is untouched. The lambda takes unsigned char because std::isspace is undefined
// for negative values, which the bytes of non-ASCII text can be as plain char.
std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

}  // namespace

// Moves the end of the level on by one stage per call: hold for the extra-loops offer, else start
// soft completion, else wait out its window and complete. Each stage returns, so a call never runs
// two of them.
void GameManager::CompletionStep() {
    const LevelData& level = *currentLevelData;
    // While this holds, the level reaches neither completion stage below. SkipRVForLoops ends it
    // by setting isRVLoopsSkipped; a watched ad ends it by raising the goal, which makes
    // ShouldLoopsRVButtonBeShown false.
    if (configLoopsPause && Constants::IsIOSTesting() && !isRVLoopsSkipped &&
        level.levelType == LevelType::Normal && ShouldLoopsRVButtonBeShown()) {
        // The offer's and the counter's animations are tweens on real time, so they keep
        // playing while the game slows to a stop.
        if (!isGamePaused)
            PauseGameGradually();
        return;
    }
    if (isSoftLevelComplete) {
        // Measured on the game clock from the time stored when soft completion began. The offer's
        // button is hidden before CompleteLevel, so it is not left up over the end of the level.
        if (ds::Time::GameTime() - softLevelCompleteTime > kLongWindow) {
            if (ds::GameObject* o = wiring.AddLoopsForRVButton.get())
                o->SetActive(false);
            CompleteLevel();
            if (loopCounter != nullptr)
                loopCounter->enabled = false;
        }
        return;
    }
    SoftCompleteLevel();
    softLevelCompleteTime = ds::Time::GameTime();
    if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
        o->SetActive(false);
    // Backdates the start when there is no longer offer. Soft completion at game time 100.0 is
    // stored as 98.0, so the 2.3 s test passes just after 100.3; with the longer offer it passes
    // just after 102.3.
    if (!(configLonger20Loops && level.levelType == LevelType::Normal))
        softLevelCompleteTime -= kShortening;
    services->Vibrate();
}

// The reversible half of finishing: paint, grabbing and loop counting stop, but nothing is
// captured or saved yet. ContinueAfterSoftCompleteLevel can still take the level back into play.
void GameManager::SoftCompleteLevel() {
    ds::Time::SetTimeScale(1.0f);
    defaultTimeScale = 1.0f;
    SetCanEmitting(false);
    SetGrabColliderEnabled(false);
    // With the counter off, ShouldLoopsRVButtonBeShown keeps the offer up only through its
    // configLonger20Loops case.
    if (loopCounter != nullptr)
        loopCounter->enabled = false;
    isSoftLevelComplete = true;
    services->PlaySoundLevelComplete();
    if (SessionHud* hud = Hud())
        hud->ShowConfetti();
}

// Undoes the switches of SoftCompleteLevel after a reward. The stored softLevelCompleteTime can
// stay stale, because CompletionStep writes it again when the raised goal is reached.
void GameManager::ContinueAfterSoftCompleteLevel() {
    SetCanEmitting(true);
    SetGrabColliderEnabled(true);
    if (loopCounter != nullptr)
        loopCounter->enabled = true;
    isSoftLevelComplete = false;
    ResetToDefault();
}

// The final half of finishing: freezes the controls, fills in the result, logs the event and
// starts the routine that captures and saves. isLevelComplete must be set before any save begins,
// since BeginSave and SaveBeforeQuit both decide by it.
void GameManager::CompleteLevel() {
    ds::Time::SetTimeScale(1.0f);
    defaultTimeScale = 1.0f;
    // The flag says paused while the time scale stays at 1. CompletionStep also reads the flag and
    // starts no gradual pause while it is set.
    isGamePaused = true;
    isLevelComplete = true;
    SetCanEmitting(false);
    SetGrabColliderEnabled(false);

    const LevelData& level = *currentLevelData;
    // The advance is stored with the painting (BeginSave), so neither is kept alone.
    nextLevelIndex = ProgressHelper::NextLevelIndex(levelIndex);
    // Only the play figures are known here; galleryId and saved are filled in by OnLevelSaved,
    // before OnArtworkSaved passes the result on.
    lastResult.levelIndex = levelIndex;
    lastResult.levelNumber = level.levelNumber;
    lastResult.levelType = level.levelType;
    lastResult.loops = loopCounter != nullptr ? loopCounter->loopCount : 0;
    lastResult.gameSeconds = ds::Time::GameTime() - sceneStartGameTime;

    EventParams params = EventParams::object();
    // CrazyCool levels have their own event and ID parameter; the other types share one event and
    // are told apart by MissionType, where anything but Bonus is reported as normal.
    if (level.levelType == LevelType::CrazyCool) {
        params[AnalyticsParameterNames::VipLevelID] = level.levelNumber;
        params[AnalyticsParameterNames::Online] = Online();
        services->LogCustomEvent(AnalyticsEventNames::VipLevelCompleted, params);
    } else {
        params[AnalyticsParameterNames::MissionID] = level.levelNumber;
        params[AnalyticsParameterNames::MissionType] = level.levelType == LevelType::Bonus
                                                           ? AnalyticsParameterValues::BonusLevel
                                                           : AnalyticsParameterValues::NormalLevel;
        params[AnalyticsParameterNames::Online] = Online();
        services->LogCustomEvent(AnalyticsEventNames::MissionCompleted, params);
    }
    StartRoutine(CompleteLevelRoutine());
}

// Runs in order: end animation (or 3 real seconds without a HUD), capture, framing, save, then ad
// and dialog. Other entry points can begin the save while it is suspended, so saveBegun is read
// again after the waits.
ds::Routine GameManager::CompleteLevelRoutine() {
    if (SessionHud* hud = Hud())
        co_await hud->PlayEndAnimation(levelIndex == 0);
    else
        co_await ds::WaitRealSeconds(3.0);

    // SaveBeforeQuit may have captured and begun the save during the animation; the picture in the
    // hand-off is then used as it is.
    if (!saveBegun) {
        // The picture is taken now; framing it runs on a worker while frames go on, for a
        // fixed number of frames (longer than it takes), so seeded headless runs repeat.
        ArtworkFraming framing = BeginArtworkCapture();
        for (int frame = 0; frame < kFramingFrames; ++frame) co_await ds::NextFrame();
        // Checked a second time because the save may have begun during the four framing frames.
        // Finishing anyway would replace a hand-off picture that has already gone to the save.
        if (!saveBegun) {
            // BeginSave follows even when this returns false, so the next level index is still
            // handed over, with an empty picture.
            const bool captured = FinishArtworkCapture(framing);
            // Saved as soon as it exists, not when the dialog closes: the player may leave the
            // game at the dialog.
            BeginSave();
            if (!captured)
                co_return;
        }
    }

    // The ad may end after this manager is gone, so the callback tests the Alive token before it
    // touches any member.
    auto continuation = [alive = Alive(), this] {
        if (alive.expired())
            return;
        if (SessionHud* hud = Hud())
            hud->ShowLevelCompleteDialog(LevelHandOff::Current().artWork,
                                         currentLevelData->canvasShape,
                                         [this] { ShowUnlockOrClaimScreen(); });
        else
            ShowUnlockOrClaimScreen();
    };
    if (services->HasFacade())
        services->ShowInterstitialAd("mid_level", continuation);
    else
        continuation();
}

// Does the part of the capture that needs the live scene and leaves the framing to a worker;
// FinishArtworkCapture must follow to put the framed picture into the hand-off. The recording is
// finished first, so replayRecipe is set even when there is no canvas or the capture throws.
GameManager::ArtworkFraming GameManager::BeginArtworkCapture() {
    LevelHandOff& handOff = LevelHandOff::Current();
    handOff.showClaimScreen = true;
    ArtworkFraming framing;
    // The painting is finished: its throw log ends here and goes into the saved picture.
    replayRecipe = ThrowRecorder::Instance().FinishRecording();
    try {
        ArtworkSource source;
        // Having no canvas clears any earlier picture but does not set failed, so it is kept apart
        // from a capture that threw.
        if (!GetArtworkSource(source)) {
            handOff.artWork.reset();
            return framing;
        }
        const std::shared_ptr<const ds::Image> picture = ArtworkCapture::CapturePicture(source);
        // Framing works from the shared picture, not from the scene, so later frames may change
        // the scene while it runs.
        framing.framed =
            ArtworkCapture::FrameInBackground(picture, source.canvasColor, source.canvasShape);
        // A flat level's picture is the canvas's paint already.
        handOff.artWorkOnlyPaint = IsModelShape(source.canvasShape)
                                       ? std::make_shared<const ds::Image>(source.canvas->ToImage())
                                       : picture;
    } catch (const std::exception& e) {
        ds::Log::Error("GameManager: artwork capture failed: {}", e.what());
        framing.failed = true;
    }
    return framing;
}

// Collects the worker's picture and returns false only if the capture or the framing failed. With
// no framing started and no failure, artWork stays as BeginArtworkCapture left it.
bool GameManager::FinishArtworkCapture(ArtworkFraming& framing) {
    LevelHandOff& handOff = LevelHandOff::Current();
    if (!framing.failed && framing.framed.valid()) {
        try {
            // get() waits if the worker is not done and rethrows what it threw, so a framing error
            // is handled here and not on the worker.
            handOff.artWork = framing.framed.get();
        } catch (const std::exception& e) {
            ds::Log::Error("GameManager: artwork framing failed: {}", e.what());
            framing.failed = true;
        }
    }
    if (framing.failed)
        handOff.artWork.reset();
    return !framing.failed;
}

// Both halves back to back, with no frames between them, for callers that cannot wait in a
// routine; it blocks until the framing is done.
bool GameManager::CaptureArtwork() {
    ArtworkFraming framing = BeginArtworkCapture();
    return FinishArtworkCapture(framing);
}

// Starts the one save of the session; later calls do nothing, so the routine, the dialog and
// quitting can all call it. The hand-off picture and replayRecipe must be in place before the
// first call.
void GameManager::BeginSave() {
    if (saveBegun)
        return;
    saveBegun = true;
    // CompleteLevel has not chosen a next level in this case, so the current one is passed and
    // progress does not advance.
    if (!isLevelComplete)
        nextLevelIndex = ProgressHelper::Instance().CurrentLevel();
    services->SaveCompletedLevel(nextLevelIndex, LevelHandOff::Current().artWork, replayRecipe,
                                 [alive = Alive(), this](std::int64_t galleryId) {
                                     if (!alive.expired())
                                         OnLevelSaved(galleryId);
                                 });
}

// levelSaved means the save has settled, not that it worked: a gallery id of 0 is recorded as
// saved = false and the game still moves on. If the player has already asked to continue, this is
// where it happens.
void GameManager::OnLevelSaved(std::int64_t galleryId) {
    levelSaved = true;
    lastResult.galleryId = galleryId;
    lastResult.saved = galleryId != 0;
    if (continueRequested)
        ContinueAfterSave();
}

// Covers quitting between completion and the routine's own save. An unfinished level is not saved,
// and a save already begun is not repeated.
void GameManager::SaveBeforeQuit() {
    if (!isLevelComplete || saveBegun)
        return;
    // The capture must come first, because BeginSave reads the picture and the throw log it leaves
    // behind.
    CaptureArtwork();
    BeginSave();
}

// Gathers what a capture needs from the wired objects and the level. Returns false, with source
// untouched, when there is no drawing plane, drawable or canvas; a missing model camera is not a
// failure.
bool GameManager::GetArtworkSource(ArtworkSource& source) {
    auto* drawable =
        wiring.DrawingPlane ? wiring.DrawingPlane->GetComponent<DrawableObject>() : nullptr;
    if (drawable == nullptr || drawable->Canvas() == nullptr)
        return false;
    source.canvas = drawable->Canvas();
    source.canvasColor = currentLevelData->canvasColor;
    source.canvasShape = currentLevelData->canvasShape;
    source.paintCanContainer = wiring.PaintCanContainer.get();
    source.drawingPlane = wiring.DrawingPlane.get();
    if (ds::GameObject* camera = wiring.Custom3dPaintingModelCamera.get())
        source.modelCamera = camera->GetComponent<ds::CameraComponent>();
    return true;
}

// Renders a new image on each call, leaves the hand-off and the recording alone, and returns null
// when there is no canvas.
std::shared_ptr<ds::Image> GameManager::GetArtworkTexture() {
    ArtworkSource source;
    if (!GetArtworkSource(source))
        return nullptr;
    return std::make_shared<ds::Image>(ArtworkCapture::GetArtworkTexture(source));
}

bool GameManager::ShouldLoopsRVButtonBeShown() const {
    if (!currentLevelData || loopCounter == nullptr)
        return false;
    // With a goal of 20 the offer can start at loop 18, where 2 are left; at 17 there are 3 and it
    // stays hidden. Going past the goal gives a negative number, which also passes. Levels
    // numbered 3 or lower never get the offer.
    const int left = GoalLoops() - loopCounter->loopCount;
    return currentLevelData->levelNumber > 3 && left <= 2 &&
           (loopCounter->enabled || (configLonger20Loops && !isLevelComplete));
}

// Hides the button as soon as the offer no longer applies, and shows it only when a rewarded ad is
// ready. The impression is logged only on the change from hidden to shown, not for each call while
// it is up.
void GameManager::UpdateLoopsOffer() {
    ds::GameObject* button = wiring.AddLoopsForRVButton.get();
    if (button == nullptr)
        return;
    const bool should = ShouldLoopsRVButtonBeShown();
    const bool wasShown = button->activeSelf();
    if (!should) {
        button->SetActive(false);
        return;
    }
    if (wasShown)
        return;
    // The button stays hidden here, so a later call tries again once an ad is ready. A button
    // already shown is not taken down when the ad goes away, which is why WatchRVForLoops checks
    // again.
    if (!services->HasFacade() || !services->IsRewardAdReady())
        return;
    button->SetActive(true);
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = currentLevelData->levelNumber;
    params[AnalyticsParameterNames::AdReady] = 1;
    params[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::AwardName] = AnalyticsParameterValues::Loops20;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::GameMoreLoops;
    params[AnalyticsParameterNames::Amount] = kLoopsToAdd;
    services->LogCustomEvent(AnalyticsEventNames::RVImpression, params);
}

// Logs the click whether or not an ad is ready, then pauses the game and shows the ad. The game is
// resumed by the callback, or at the end if the ad could not be shown.
void GameManager::WatchRVForLoops() {
    const bool ready = services->HasFacade() && services->IsRewardAdReady();
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = currentLevelData->levelNumber;
    params[AnalyticsParameterNames::AdReady] = ready ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::AwardName] = AnalyticsParameterValues::Loops20;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::GameMoreLoops;
    params[AnalyticsParameterNames::Amount] = kLoopsToAdd;
    services->LogCustomEvent(AnalyticsEventNames::RVClicked, params);
    if (!ready)
        return;
    PauseGame();
    auto onComplete = [alive = Alive(), this](bool reward) {
        if (alive.expired())
            return;
        if (reward) {
            EventParams watched = EventParams::object();
            watched[AnalyticsParameterNames::MissionID] = currentLevelData->levelNumber;
            watched[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
            watched[AnalyticsParameterNames::AwardName] = AnalyticsParameterValues::Loops20;
            watched[AnalyticsParameterNames::Location] = AnalyticsScreenNames::GameMoreLoops;
            watched[AnalyticsParameterNames::Amount] = kLoopsToAdd;
            services->LogCustomEvent(AnalyticsEventNames::RVWatched, watched);
            // The reward is added to the present goal: 20 becomes 40, so at loop 18 there are 22
            // left and the offer no longer applies.
            SetLoopCount(GoalLoops() + kLoopsToAdd);
        }
        // Lifts the pause made for the ad, with or without a reward. It comes before the block
        // below, which may pause again for the offer.
        ResumeGame();
        if (configLoopsPause && Constants::IsIOSTesting()) {
            if (reward) {
                // The slowdown may still be running, and would go on slowing the game the player
                // has just earned more loops in.
                pauseGameGraduallyRoutine.Stop();
                if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
                    o->SetActive(false);
                isGamePausedGradually = false;
            } else if (isGamePausedGradually) {
                // Without a reward the offer still stands, so the game returns to its pause and
                // the skip button is shown as the way out.
                PauseGame();
                if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
                    o->SetActive(true);
            }
        }
        // With the longer offer the ad can be watched after soft completion, which has switched
        // off the paint, the grab collider and the counter; they are turned on again here.
        if (reward && configLonger20Loops)
            ContinueAfterSoftCompleteLevel();
    };
    if (!services->ShowRewardingAd(AnalyticsScreenNames::GameMoreLoops, onComplete))
        ResumeGame();
}

void GameManager::SkipRVForLoops() {
    ResumeGame();
    // Keeps CompletionStep out of its offer stage from now on, so its next call goes on to soft
    // completion.
    isRVLoopsSkipped = true;
    if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
        o->SetActive(false);
    if (ds::GameObject* o = wiring.AddLoopsForRVButton.get())
        o->SetActive(false);
}

// Continuing needs both the player's request and a settled save, in either order: whichever comes
// second calls ContinueAfterSave, here or in OnLevelSaved.
void GameManager::ShowUnlockOrClaimScreen() {
    // The dialog's tap and the back key can both arrive; the game moves on once.
    if (continueRequested)
        return;
    // Must come before continueRequested is set. If the save settled inside this call with the
    // flag already set, OnLevelSaved would continue and the check below would do so again.
    BeginSave();
    continueRequested = true;
    // The menu that follows lists the painting, so it waits for the save to settle.
    if (levelSaved)
        ContinueAfterSave();
}

void GameManager::ContinueAfterSave() {
    OnArtworkSaved.Invoke(lastResult);
    const int tableRows = static_cast<int>(LevelDataProvider::Instance().Levels().size());
    // The popup needs an unlock and a next level inside the table: with 50 rows, index 49 shows it
    // and index 50 goes straight to the menu.
    if (currentLevelData->unlockData && nextLevelIndex < tableRows)
        ShowUnlockItemPopup();
    else
        ds::Engine::Instance().LoadScene("MenuScene");
}

// Needs unlockData to be set, which ContinueAfterSave checks before calling. Logs the item, builds
// its preview from the template for its type, fills in the texts and then shows the popup.
void GameManager::ShowUnlockItemPopup() {
    const LevelUnlockData& unlock = *currentLevelData->unlockData;
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = currentLevelData->levelNumber;
    params[AnalyticsParameterNames::ItemType] = static_cast<int>(unlock.type);
    params[AnalyticsParameterNames::ItemName] = unlock.ItemName;
    params[AnalyticsParameterNames::TransactionType] = AnalyticsParameterValues::Receive;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Congratulations;
    params[AnalyticsParameterNames::Amount] = 1;
    services->LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);

    // Translation keys hold no blanks, so an item named "Light Blue" is looked up as
    // "unlockItem.LightBlue".
    const std::string nameKey = "unlockItem." + WithoutBlanks(unlock.ItemName);
    std::string messageKey;
    ds::GameObject* parent = wiring.NewItemParentObject.get();
    // A template without the named child, or a child without a Graphic, is left in its own colour.
    const auto tint = [&](ds::GameObject& item, const char* path) {
        if (ds::GameObject* o = item.FindChild(path))
            if (auto* g = o->GetComponent<ds::Graphic>())
                g->color = unlock.ItemColor;
    };
    // A missing template only leaves out the preview; the message key is set either way, so the
    // popup still has its text.
    switch (unlock.type) {
        case LevelUnlockType::Color:
            if (wiring.NewBucketItemTemplate) {
                ds::GameObject& item =
                    ds::GameObject::Instantiate(wiring.NewBucketItemTemplate, parent);
                tint(item, "BucketRoot/PaintBottomImage");
                tint(item, "BucketRoot/PaintTopImage");
            }
            messageKey = "congratulations.newColorUnlocked";
            break;
        case LevelUnlockType::Canvas:
            if (wiring.NewCanvasItemTemplate) {
                ds::GameObject& item =
                    ds::GameObject::Instantiate(wiring.NewCanvasItemTemplate, parent);
                tint(item, "Canvas");
            }
            ds::Log::Info("UnlockItem:{}", nameKey);
            messageKey = "congratulations.newCanvasUnlocked";
            break;
        case LevelUnlockType::Thickness:
            if (wiring.NewThicknessItemTemplate)
                ds::GameObject::Instantiate(wiring.NewThicknessItemTemplate, parent);
            messageKey = "congratulations.newThicknessUnlocked";
            break;
    }
    if (ds::Text* t = wiring.UnlockItemName.get())
        t->text = Loc(nameKey);
    if (ds::Text* t = wiring.NewItemText.get())
        t->text = Loc(messageKey);
    services->PlaySoundNewUnlock();
    if (ds::GameObject* popup = wiring.NewItemCanvas.get())
        popup->SetActive(true);
}

// When the popup was reached through ContinueAfterSave, the save has already settled, so the menu
// can load at once.
void GameManager::OnTapToContinueClicked() {
    ds::Engine::Instance().LoadScene("MenuScene");
}

}  // namespace game
