/*
 * Carries a level from its reached loop goal to the next screen. Step starts a soft completion,
 * waits out a window on the game clock and then calls CompleteLevel, whose routine plays the end
 * animation, captures the painting into LevelHandOff, starts the save and leads through an ad to
 * the dialog. The save and the closing of the dialog may finish in either order; ContinueAfterSave
 * runs when both are done. Callbacks given to the ads and the save hold session.Alive() and do
 * nothing once it has expired. The extra-loops offer can undo a soft completion and put the level
 * back into play.
 */
#include "game/Managers/LevelCompletion.h"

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

// Both the raise of the goal and the amount in the events. The award name sent beside it, Loops20,
// is a constant of its own and does not follow a change here.
constexpr int kLoopsToAdd = 20;
// Soft completion to completion: 2.3 s with the longer-loops offer, else 0.3 s.
constexpr double kLongWindow = 2.3;
// Taken off the recorded start time instead of the window, so Step needs a single comparison. It
// must stay below kLongWindow for a delay to remain.
constexpr double kShortening = 2.0;
// Frames the finished painting is given to be framed on a worker before the dialog shows it.
constexpr int kFramingFrames = 4;

std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}

// The lambda takes unsigned char because std::isspace is undefined for negative values, which
// non-ASCII bytes give where char is signed.
std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

}  // namespace

// Does one of three things per call: pauses for the offer, waits out the window, or starts the
// soft completion. currentLevelData must be set, as it is dereferenced at once.
void LevelCompletion::Step() {
    const LevelData& level = *session.currentLevelData;
    // While this condition holds, neither completion stage below is reached. Declining the offer
    // sets isRVLoopsSkipped and opens the way to them.
    if (configLoopsPause && Constants::IsIOSTesting() && !isRVLoopsSkipped &&
        level.levelType == LevelType::Normal && ShouldLoopsRVButtonBeShown()) {
        // The offer's and the counter's animations are tweens on real time, so they keep
        // playing while the game slows to a stop.
        if (!session.speed.isGamePaused)
            session.PauseGameGradually();
        return;
    }
    if (isSoftLevelComplete) {
        if (ds::Time::GameTime() - softLevelCompleteTime > kLongWindow) {
            if (ds::GameObject* o = session.Wiring().AddLoopsForRVButton.get())
                o->SetActive(false);
            // Step does not test isLevelComplete itself, so the caller has to stop stepping once
            // it is set; otherwise the completion event and routine would start again.
            CompleteLevel();
            if (session.loopCounter != nullptr)
                session.loopCounter->enabled = false;
        }
        return;
    }
    // SoftCompleteLevel sets the flag but not the time. A soft completion started from elsewhere
    // must set softLevelCompleteTime as well, or the window is measured from an old value.
    SoftCompleteLevel();
    softLevelCompleteTime = ds::Time::GameTime();
    if (ds::GameObject* o = session.Wiring().SkipLoopsForRVButton.get())
        o->SetActive(false);
    // With a soft completion at 100.0 s the stored time becomes 98.0, so the wait ends just past
    // 100.3 s. A Normal level with configLonger20Loops keeps 100.0 and waits until just past 102.3
    // s.
    if (!(configLonger20Loops && level.levelType == LevelType::Normal))
        softLevelCompleteTime -= kShortening;
    session.services->Vibrate();
}

// Stops the paint, the player's grip on the can and the loop counter, but leaves the level open:
// ContinueAfterSoftCompleteLevel can switch them on again. With the counter off,
// ShouldLoopsRVButtonBeShown keeps the offer up only through configLonger20Loops.
void LevelCompletion::SoftCompleteLevel() {
    session.speed.SetTimeScale(1.0f);
    session.can.SetEmitting(false);
    session.can.SetGrabColliderEnabled(false);
    if (session.loopCounter != nullptr)
        session.loopCounter->enabled = false;
    isSoftLevelComplete = true;
    session.services->PlaySoundLevelComplete();
    if (SessionHud* hud = session.Hud())
        hud->ShowConfetti();
}

// Reverses the switches of SoftCompleteLevel after extra loops were earned. Clearing
// isSoftLevelComplete lets the next reached goal go through a new soft completion with a new start
// time.
void LevelCompletion::ContinueAfterSoftCompleteLevel() {
    session.can.SetEmitting(true);
    session.can.SetGrabColliderEnabled(true);
    if (session.loopCounter != nullptr)
        session.loopCounter->enabled = true;
    isSoftLevelComplete = false;
    session.ResetToDefault();
}

// Fixes the result and starts the routine that captures and saves. isLevelComplete has to be set
// before any save: SaveBeforeQuit does nothing without it, and BeginSave would replace
// nextLevelIndex with the stored current level.
void LevelCompletion::CompleteLevel() {
    session.speed.SetTimeScale(1.0f);
    // Just the flag is set, without PauseGame, so the time scale restored above stays at 1.
    session.speed.isGamePaused = true;
    isLevelComplete = true;
    session.can.SetEmitting(false);
    session.can.SetGrabColliderEnabled(false);

    const LevelData& level = *session.currentLevelData;
    // The advance is stored with the painting (BeginSave), so neither is kept alone.
    nextLevelIndex = ProgressHelper::NextLevelIndex(session.LevelIndex());
    // galleryId and saved are filled in later by OnLevelSaved, so lastResult is complete only
    // after the save has settled.
    lastResult.levelIndex = session.LevelIndex();
    lastResult.levelNumber = level.levelNumber;
    lastResult.levelType = level.levelType;
    lastResult.loops = session.loopCounter != nullptr ? session.loopCounter->loopCount : 0;
    lastResult.gameSeconds = ds::Time::GameTime() - session.SceneStartGameTime();

    EventParams params = EventParams::object();
    // CrazyCool levels have an event and an ID parameter of their own. The others share
    // MissionCompleted and are told apart by MissionType, where whatever is not Bonus counts as
    // normal.
    if (level.levelType == LevelType::CrazyCool) {
        params[AnalyticsParameterNames::VipLevelID] = level.levelNumber;
        params[AnalyticsParameterNames::Online] = session.Online();
        session.services->LogCustomEvent(AnalyticsEventNames::VipLevelCompleted, params);
    } else {
        params[AnalyticsParameterNames::MissionID] = level.levelNumber;
        params[AnalyticsParameterNames::MissionType] = level.levelType == LevelType::Bonus
                                                           ? AnalyticsParameterValues::BonusLevel
                                                           : AnalyticsParameterValues::NormalLevel;
        params[AnalyticsParameterNames::Online] = session.Online();
        session.services->LogCustomEvent(AnalyticsEventNames::MissionCompleted, params);
    }
    session.StartRoutine(CompleteLevelRoutine());
}

// Lets the end animation finish, or waits 3 s of real time without a HUD, before the picture is
// taken. saveBegun is tested after each of the two waits, because SaveBeforeQuit may have captured
// and saved in the meantime.
ds::Routine LevelCompletion::CompleteLevelRoutine() {
    if (SessionHud* hud = session.Hud())
        co_await hud->PlayEndAnimation(session.LevelIndex() == 0);
    else
        co_await ds::WaitRealSeconds(3.0);

    if (!saveBegun) {
        // The picture is taken now; framing it runs on a worker while frames go on, for a
        // fixed number of frames (longer than it takes), so seeded headless runs repeat.
        ArtworkFraming framing = BeginArtworkCapture();
        for (int frame = 0; frame < kFramingFrames; ++frame) co_await ds::NextFrame();
        // If a quit began the save during these frames, it made its own capture, and finishing
        // this one would overwrite the hand-off.
        if (!saveBegun) {
            const bool captured = FinishArtworkCapture(framing);
            // Saved as soon as it exists, not when the dialog closes: the player may leave the
            // game at the dialog.
            BeginSave();
            if (!captured)
                co_return;
        }
    }

    // The ad may call back after the session is gone, so the handle is tested before this is
    // touched. Without a HUD there is no dialog to close, and the step behind it is taken
    // directly.
    auto continuation = [alive = session.Alive(), this] {
        if (alive.expired())
            return;
        if (SessionHud* hud = session.Hud())
            hud->ShowLevelCompleteDialog(LevelHandOff::Current().artWork,
                                         session.currentLevelData->canvasShape,
                                         [this] { ShowUnlockOrClaimScreen(); });
        else
            ShowUnlockOrClaimScreen();
    };
    // With a facade the dialog depends on the ad service calling the continuation; without one it
    // follows at once.
    if (session.services->HasFacade())
        session.services->ShowInterstitialAd("mid_level", continuation);
    else
        continuation();
}

// Takes the picture on the calling thread and leaves just the framing to a worker. The throw
// recording is ended first, so replayRecipe is there for BeginSave even if no picture can be
// taken. Without a canvas the result has neither a future nor the failed flag.
LevelCompletion::ArtworkFraming LevelCompletion::BeginArtworkCapture() {
    LevelHandOff& handOff = LevelHandOff::Current();
    handOff.showClaimScreen = true;
    ArtworkFraming framing;
    // The painting is finished: its throw log ends here and goes into the saved picture.
    replayRecipe = ThrowRecorder::Instance().FinishRecording();
    // The last level's pictures (the menu is long gone) are let go first, so the new ones
    // reuse their storage.
    handOff.artWork.reset();
    handOff.artWorkOnlyPaint.reset();
    // An exception becomes the failed flag instead of leaving the routine, because the level's
    // advance still has to be saved.
    try {
        ArtworkSource source;
        if (!GetArtworkSource(source)) {
            handOff.artWork.reset();
            return framing;
        }
        // Shared as const: the worker reads the picture while a flat level's artWorkOnlyPaint
        // points to the same image, so no second copy is held.
        const std::shared_ptr<const ds::Image> picture = ArtworkCapture::CapturePicture(source);
        framing.framed =
            ArtworkCapture::FrameInBackground(picture, source.canvasColor, source.canvasShape);
        // A flat level's picture is the canvas's paint already.
        if (IsModelShape(source.canvasShape))
            framing.paintAfterFraming = source.canvas;
        else
            handOff.artWorkOnlyPaint = picture;
    } catch (const std::exception& e) {
        ds::Log::Error("LevelCompletion: artwork capture failed: {}", e.what());
        framing.failed = true;
    }
    return framing;
}

// Puts the framed painting into the hand-off. False means an exception in either half; a capture
// that found no canvas returns true with artWork empty.
bool LevelCompletion::FinishArtworkCapture(ArtworkFraming& framing) {
    LevelHandOff& handOff = LevelHandOff::Current();
    if (!framing.failed && framing.framed.valid()) {
        try {
            // get() blocks until the worker is done, so a slow framing delays the frame but does
            // not lose the picture. It also rethrows the worker's exception, which is caught
            // below.
            handOff.artWork = framing.framed.get();
        } catch (const std::exception& e) {
            ds::Log::Error("LevelCompletion: artwork framing failed: {}", e.what());
            framing.failed = true;
        }
    }
    if (framing.failed)
        handOff.artWork.reset();
    // Set for model shapes only, and copied even when the framing failed, as the paint comes from
    // the canvas and not from the photograph. The pointer does not own the canvas, which must
    // still exist here.
    if (framing.paintAfterFraming != nullptr)
        handOff.artWorkOnlyPaint = ArtworkCapture::PaintOf(*framing.paintAfterFraming);
    return !framing.failed;
}

// Both halves back to back, for a quit that cannot wait for further frames; the caller blocks
// until the framing is done.
bool LevelCompletion::CaptureArtwork() {
    ArtworkFraming framing = BeginArtworkCapture();
    return FinishArtworkCapture(framing);
}

// Reached from the routine, from SaveBeforeQuit and from ShowUnlockOrClaimScreen, whichever comes
// first. The flag is set before the service is called, so a call made from inside the save finds
// it set.
void LevelCompletion::BeginSave() {
    if (saveBegun)
        return;
    saveBegun = true;
    // Without CompleteLevel nextLevelIndex is still its default 0, which must not be saved as the
    // player's next level; the stored current level is passed instead.
    if (!isLevelComplete)
        nextLevelIndex = ProgressHelper::Instance().CurrentLevel();
    // The advance is handed over even when artWork is empty, so a failed capture does not cost the
    // player the finished level.
    session.services->SaveCompletedLevel(nextLevelIndex, LevelHandOff::Current().artWork,
                                         replayRecipe,
                                         [alive = session.Alive(), this](std::int64_t galleryId) {
                                             if (!alive.expired())
                                                 OnLevelSaved(galleryId);
                                         });
}

// A gallery id of 0 means that no painting was kept, and the game moves on all the same. If the
// dialog was closed first, this call continues; otherwise ShowUnlockOrClaimScreen does it later.
void LevelCompletion::OnLevelSaved(std::int64_t galleryId) {
    levelSaved = true;
    lastResult.galleryId = galleryId;
    lastResult.saved = galleryId != 0;
    if (continueRequested)
        ContinueAfterSave();
}

// Covers a quit between CompleteLevel and the routine's own BeginSave, that is, during the end
// animation or the framing frames. A level that is only softly complete is not saved.
void LevelCompletion::SaveBeforeQuit() {
    if (!isLevelComplete || saveBegun)
        return;
    CaptureArtwork();
    BeginSave();
}

// Fills source with pointers that do not own the scene objects, so it is for use while the scene
// lives. False is returned before anything is written. The can container and the model camera are
// optional.
bool LevelCompletion::GetArtworkSource(ArtworkSource& source) {
    auto* drawable = session.Wiring().DrawingPlane
                         ? session.Wiring().DrawingPlane->GetComponent<DrawableObject>()
                         : nullptr;
    if (drawable == nullptr || drawable->Canvas() == nullptr)
        return false;
    source.canvas = drawable->Canvas();
    source.canvasColor = session.currentLevelData->canvasColor;
    source.canvasShape = session.currentLevelData->canvasShape;
    source.paintCanContainer = session.Wiring().PaintCanContainer.get();
    source.drawingPlane = session.Wiring().DrawingPlane.get();
    if (ds::GameObject* camera = session.Wiring().Custom3dPaintingModelCamera.get())
        source.modelCamera = camera->GetComponent<ds::CameraComponent>();
    return true;
}

// Builds a new image on each call instead of reading the hand-off; null without a painted canvas.
std::shared_ptr<ds::Image> LevelCompletion::GetArtworkTexture() {
    ArtworkSource source;
    if (!GetArtworkSource(source))
        return nullptr;
    return std::make_shared<ds::Image>(ArtworkCapture::GetArtworkTexture(source));
}

// With a goal of 20 the offer begins at 18 counted loops and also holds past the goal, where left
// is 0 or negative. Level numbers up to 3 do not get it. After a soft completion has switched the
// counter off, configLonger20Loops keeps it up until the level is complete.
bool LevelCompletion::ShouldLoopsRVButtonBeShown() const {
    if (!session.currentLevelData || session.loopCounter == nullptr)
        return false;
    const int left = session.GoalLoops() - session.loopCounter->loopCount;
    return session.currentLevelData->levelNumber > 3 && left <= 2 &&
           (session.loopCounter->enabled || (configLonger20Loops && !isLevelComplete));
}

// The impression is logged only on the change from hidden to shown, not on each frame. The ad's
// readiness matters just at that moment: if none is ready, a later call tries again, and a button
// already up stays until the condition ends.
void LevelCompletion::UpdateLoopsOffer() {
    ds::GameObject* button = session.Wiring().AddLoopsForRVButton.get();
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
    if (!session.services->HasFacade() || !session.services->IsRewardAdReady())
        return;
    button->SetActive(true);
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = session.currentLevelData->levelNumber;
    params[AnalyticsParameterNames::AdReady] = 1;
    params[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::AwardName] = AnalyticsParameterValues::Loops20;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::GameMoreLoops;
    params[AnalyticsParameterNames::Amount] = kLoopsToAdd;
    session.services->LogCustomEvent(AnalyticsEventNames::RVImpression, params);
}

// The click is logged before the readiness test, so a tap without an ad is counted too, with
// AdReady 0. With an ad the game stays paused until the callback, which resumes it with or without
// a reward.
void LevelCompletion::WatchRVForLoops() {
    const bool ready = session.services->HasFacade() && session.services->IsRewardAdReady();
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = session.currentLevelData->levelNumber;
    params[AnalyticsParameterNames::AdReady] = ready ? 1 : 0;
    params[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
    params[AnalyticsParameterNames::AwardName] = AnalyticsParameterValues::Loops20;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::GameMoreLoops;
    params[AnalyticsParameterNames::Amount] = kLoopsToAdd;
    session.services->LogCustomEvent(AnalyticsEventNames::RVClicked, params);
    if (!ready)
        return;
    session.PauseGame();
    auto onComplete = [alive = session.Alive(), this](bool reward) {
        if (alive.expired())
            return;
        if (reward) {
            EventParams watched = EventParams::object();
            watched[AnalyticsParameterNames::MissionID] = session.currentLevelData->levelNumber;
            watched[AnalyticsParameterNames::AwardType] = AnalyticsParameterValues::Loops;
            watched[AnalyticsParameterNames::AwardName] = AnalyticsParameterValues::Loops20;
            watched[AnalyticsParameterNames::Location] = AnalyticsScreenNames::GameMoreLoops;
            watched[AnalyticsParameterNames::Amount] = kLoopsToAdd;
            session.services->LogCustomEvent(AnalyticsEventNames::RVWatched, watched);
            // Built on the goal and not on the loops made: a goal of 20 gives 40, even if only 18
            // loops were counted.
            session.SetLoopCount(session.GoalLoops() + kLoopsToAdd);
        }
        session.ResumeGame();
        // In the pause variant a reward ends the gradual pause for good. Without one, a game still
        // marked as gradually paused goes back to its pause, now with the skip button showing.
        if (configLoopsPause && Constants::IsIOSTesting()) {
            if (reward) {
                session.speed.StopGradualPause();
                if (ds::GameObject* o = session.Wiring().SkipLoopsForRVButton.get())
                    o->SetActive(false);
            } else if (session.speed.isGamePausedGradually) {
                session.PauseGame();
                if (ds::GameObject* o = session.Wiring().SkipLoopsForRVButton.get())
                    o->SetActive(true);
            }
        }
        // Only with this switch does the offer outlast a soft completion that may need undoing. It
        // comes after the goal was raised, so the counter is switched on again with loops still to
        // go.
        if (reward && configLonger20Loops)
            ContinueAfterSoftCompleteLevel();
    };
    // A refused ad is taken to bring no callback, so the pause made above is ended here.
    if (!session.services->ShowRewardingAd(AnalyticsScreenNames::GameMoreLoops, onComplete))
        session.ResumeGame();
}

// isRVLoopsSkipped takes Step past its pause branch, and nothing in this class clears it, so the
// level then runs on to its soft completion.
void LevelCompletion::SkipRVForLoops() {
    session.ResumeGame();
    isRVLoopsSkipped = true;
    if (ds::GameObject* o = session.Wiring().SkipLoopsForRVButton.get())
        o->SetActive(false);
    if (ds::GameObject* o = session.Wiring().AddLoopsForRVButton.get())
        o->SetActive(false);
}

void LevelCompletion::ShowUnlockOrClaimScreen() {
    // The dialog's tap and the back key can both arrive; the game moves on once.
    if (continueRequested)
        return;
    // Returns at once if the save has begun. It stands before continueRequested is set: should the
    // save call back immediately, OnLevelSaved only notes it and the test below continues once. In
    // the other order both would continue.
    BeginSave();
    continueRequested = true;
    // The menu that follows lists the painting, so it waits for the save to settle.
    if (levelSaved)
        ContinueAfterSave();
}

// Listeners get lastResult with its gallery fields filled in, before a scene change can happen.
// The popup needs unlock data and a next level inside the table: with 50 rows a nextLevelIndex of
// 49 passes, while 50 goes to the menu.
void LevelCompletion::ContinueAfterSave() {
    GameManager::OnArtworkSaved.Invoke(lastResult);
    const int tableRows = static_cast<int>(LevelDataProvider::Instance().Levels().size());
    if (session.currentLevelData->unlockData && nextLevelIndex < tableRows)
        ShowUnlockItemPopup();
    else
        ds::Engine::Instance().LoadScene("MenuScene");
}

// Needs unlockData to be set, which ContinueAfterSave has checked. The popup is activated last,
// after the item and the texts are in place. It loads no scene; OnTapToContinueClicked does that.
void LevelCompletion::ShowUnlockItemPopup() {
    const LevelUnlockData& unlock = *session.currentLevelData->unlockData;
    EventParams params = EventParams::object();
    params[AnalyticsParameterNames::MissionID] = session.currentLevelData->levelNumber;
    params[AnalyticsParameterNames::ItemType] = static_cast<int>(unlock.type);
    params[AnalyticsParameterNames::ItemName] = unlock.ItemName;
    params[AnalyticsParameterNames::TransactionType] = AnalyticsParameterValues::Receive;
    params[AnalyticsParameterNames::Location] = AnalyticsScreenNames::Congratulations;
    params[AnalyticsParameterNames::Amount] = 1;
    session.services->LogCustomEvent(AnalyticsEventNames::IngameTransaction, params);

    // An item named "Sky Blue" gives the key "unlockItem.SkyBlue", so keys in the localization
    // data must be written without blanks.
    const std::string nameKey = "unlockItem." + WithoutBlanks(unlock.ItemName);
    std::string messageKey;
    ds::GameObject* parent = session.Wiring().NewItemParentObject.get();
    // The paths must match the child names inside the templates; a child that is missing or has no
    // Graphic is passed over without a message.
    const auto tint = [&](ds::GameObject& item, const char* path) {
        if (ds::GameObject* o = item.FindChild(path))
            if (auto* g = o->GetComponent<ds::Graphic>())
                g->color = unlock.ItemColor;
    };
    // A new unlock type needs a case here for both its template and its message key.
    switch (unlock.type) {
        case LevelUnlockType::Color:
            if (session.Wiring().NewBucketItemTemplate) {
                ds::GameObject& item =
                    ds::GameObject::Instantiate(session.Wiring().NewBucketItemTemplate, parent);
                tint(item, "BucketRoot/PaintBottomImage");
                tint(item, "BucketRoot/PaintTopImage");
            }
            messageKey = "congratulations.newColorUnlocked";
            break;
        case LevelUnlockType::Canvas:
            if (session.Wiring().NewCanvasItemTemplate) {
                ds::GameObject& item =
                    ds::GameObject::Instantiate(session.Wiring().NewCanvasItemTemplate, parent);
                tint(item, "Canvas");
            }
            ds::Log::Info("UnlockItem:{}", nameKey);
            messageKey = "congratulations.newCanvasUnlocked";
            break;
        case LevelUnlockType::Thickness:
            if (session.Wiring().NewThicknessItemTemplate)
                ds::GameObject::Instantiate(session.Wiring().NewThicknessItemTemplate, parent);
            messageKey = "congratulations.newThicknessUnlocked";
            break;
    }
    if (ds::Text* t = session.Wiring().UnlockItemName.get())
        t->text = Loc(nameKey);
    if (ds::Text* t = session.Wiring().NewItemText.get())
        t->text = Loc(messageKey);
    session.services->PlaySoundNewUnlock();
    if (ds::GameObject* popup = session.Wiring().NewItemCanvas.get())
        popup->SetActive(true);
}

// When ContinueAfterSave opened the popup the save had already settled, so the scene can be left
// without another wait.
void LevelCompletion::OnTapToContinueClicked() {
    ds::Engine::Instance().LoadScene("MenuScene");
}

}  // namespace game
