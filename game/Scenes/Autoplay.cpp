/*
 * Drives the game without a player, frame by frame, until enough levels are claimed. Run steps the
 * engine and watches two static lists: results grows when a painting is saved, claims when the
 * menu pays out. The drivers do the playing as routines inside those frames: AutoplayDriver throws
 * the can and taps the dialogs away, AutoplayMenuDriver claims the coins or opens the next level.
 * The routines look their objects up again after many of the waits, because a scene change can
 * remove them in between.
 */
#include "game/Scenes/Autoplay.h"

#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/StorageHealth.h"
#include "game/Managers/GalleryManager.h"

#include <cstdio>
#include <ostream>

#include <glm/geometric.hpp>

#include "game/Data/LevelData.h"
#include "game/Data/ProgressHelper.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Button.h"
#include "game/Game/PaintContainer.h"
#include "game/Managers/SessionServices.h"
#include "game/Scenes/AutoplayChooser.h"
#include "game/Scenes/CanThrow.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/ChooserMenu/ChooserUI.h"
#include "game/UI/Menu.h"

namespace game {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

std::string Autoplay::Summary(const LevelResult& r) {
    // Bonus and crazy-cool levels keep their own numbering, so the kind goes with the number.
    const char* kind = r.levelType == LevelType::Bonus       ? " bonus"
                       : r.levelType == LevelType::CrazyCool ? " crazy cool"
                                                             : "";
    // snprintf cuts a longer line to 199 characters and a terminator, so it can't run past the
    // buffer.
    char line[200];
    std::snprintf(line, sizeof line, "level %d%s (index %d): %d loops, %.1f s, gallery %lld",
                  r.levelNumber, kind, r.levelIndex, r.loops, r.gameSeconds,
                  static_cast<long long>(r.galleryId));
    return line;
}

std::string Autoplay::Summary(const LevelResult& r, int claimedCoins) {
    return Summary(r) + ", claimed " + std::to_string(claimedCoins) + " coins";
}

// Sets up the lists and the subscriptions, loops over frames until the claims reach the wanted
// count or something stops it, then lets the game settle and checks the storage. With levels at
// zero or below the loop is skipped, but the settling still runs.
int Autoplay::Run(ds::Engine& engine, int levels, std::ostream& out,
                  const std::function<void(long long)>& afterFrame, double maxSecondsPerLevel) {
    // The lists are static and outlive a run. Left over entries would count towards the new
    // target.
    results.clear();
    claims.clear();
    active = true;
    ds::Subscription saved =
        GameManager::OnArtworkSaved.Subscribe([](const LevelResult& r) { results.push_back(r); });
    // A level counts once the menu has claimed its coins.
    ds::Subscription claimed =
        Menu::OnClaim.Subscribe([](int coins, bool) { claims.push_back(coins); });
    // A scene that was built before the run began gets its driver now.
    if (GameManager* manager = GameManager::Instance();
        manager && !manager->gameObject().GetComponent<AutoplayDriver>())
        manager->gameObject().AddComponent<AutoplayDriver>();
    long long frame = 0;
    double sinceLast = 0.0;
    std::size_t finished = 0;
    int status = 0;
    while (static_cast<int>(claims.size()) < levels) {
        // Looked at before the frame, so a request made during the last frame stops the run
        // without playing another.
        if (ds::QuitRequest::Pending()) {
            out << "autoplay: asked to stop; saving what is finished" << std::endl;
            // A level already complete is kept before the run ends.
            if (GameManager* manager = GameManager::Instance())
                manager->SaveBeforeQuit();
            status = ds::QuitRequest::ExitCode();
            break;
        }
        engine.RunFrame(kFrame);
        if (afterFrame)
            afterFrame(frame);
        ++frame;
        sinceLast += kFrame;
        // A new claim is reported once its result is there too; the size check keeps the index
        // below inside results. With two claims and two results after one reported level, finished
        // becomes 2 and results[1] is read.
        if (claims.size() != finished && claims.size() <= results.size()) {
            finished = claims.size();
            sinceLast = 0.0;
            const LevelResult& last = results[finished - 1];
            if (!last.saved) {
                out << "autoplay: the painting of level " << last.levelNumber
                    << " could not be saved: "
                    << ds::StorageHealth::Describe(ds::StorageHealth::Current()) << std::endl;
                status = kSaveFailed;
                break;
            }
            out << Summary(last, claims.back()) << std::endl;
        }
        // Counts stepped time, not the wall clock: each frame adds 1/60 s, so the default of 600 s
        // is about 36000 frames without a finished level, however fast they run. A reported claim
        // sets it back to zero.
        if (sinceLast > maxSecondsPerLevel) {
            out << "autoplay: no level finished in " << maxSecondsPerLevel << " s, stopping"
                << std::endl;
            status = 1;
            break;
        }
    }
    // Let the last claim credit its coins and the menu reload (without starting another level),
    // so the saved progress is what the player would see, and the paintings still being
    // written land in the gallery.
    active = false;
    // 180 frames of 1/60 s are three seconds of game time. They are left out after a quit request
    // or a failure, where the run should end without more play.
    if (!ds::QuitRequest::Pending())
        for (int i = 0; i < 180 && status == 0; ++i) engine.RunFrame(kFrame);
    // The saves are finished before the queue is drained, so anything they leave for the main
    // thread runs before the storage check below.
    GalleryManager::Instance().FinishBackgroundSaves();
    ds::MainThreadQueue::Instance().Drain();
    active = false;
    // Checked only while status is 0, so a stall, a failed painting or the exit code of a quit
    // request isn't overwritten.
    if (status == 0 && ds::StorageHealth::Current() != ds::StorageProblem::None) {
        out << "autoplay: progress could not be saved: "
            << ds::StorageHealth::Describe(ds::StorageHealth::Current()) << std::endl;
        status = kSaveFailed;
    }
    return status;
}

void AutoplayMenuDriver::Start() {
    StartRoutine(Play());
}

ds::Routine AutoplayMenuDriver::Play() {
    co_await ds::WaitRealSeconds(1.0);
    // The menu is fetched after the wait, since it may have gone in that second; then there is
    // nothing to do.
    if (Menu* m = menu.get()) {
        if (m->IsClaimScreen())
            co_await Claim(*m);
        else
            co_await StartLevel(*m);
    }
}

// Tries the rewarded claim when it is this claim's turn, and falls through to the plain one when
// there is no ad service or the video isn't ready in time.
ds::Routine AutoplayMenuDriver::Claim(Menu& m) {
    const bool vip = m.ClaimedLevel() && m.ClaimedLevel()->levelType == LevelType::CrazyCool;
    // Counts the claims already made in this run: the first sees 0 and is plain, the second sees 1
    // and takes the video, the third sees 2 and is plain again.
    const bool rewarded = Autoplay::Claims().size() % 2 == 1;
    if (rewarded && m.services && m.services->HasFacade()) {
        // The claim buttons show after 0.9 s; the video may need a moment to load.
        double waited = 0.0;
        // Polls every 0.1 s for the video and for the button that suits the level, and gives up
        // after about ten seconds so a missing video can't hold up the run.
        while ((!m.services->IsRewardAdReady() || !m.ClaimButton || !m.VipClaimButton ||
                !(vip ? m.VipClaimButton : m.ClaimButton)->gameObject().activeInHierarchy()) &&
               waited < 10.0) {
            co_await ds::WaitRealSeconds(0.1);
            waited += 0.1;
        }
        if (m.services->IsRewardAdReady()) {
            m.OnClaimButtonClicked();
            co_return;
        }
    }
    // The plain claim shows after three seconds.
    const ds::Ref<ds::Button>& plain = vip ? m.CrazyCoolNoThanksButton : m.NoThanksButton;
    // A missing button ends the wait too, otherwise the routine would hang here for good.
    co_await ds::WaitUntil([&plain] { return !plain || plain->gameObject().activeInHierarchy(); });
    co_await ds::WaitRealSeconds(0.3);
    if (vip)
        m.OnVipClaimButtonClicked();
    else
        m.OnNoThanksButtonClicked();
}

// Gets the next level to the point of play: past the video if it is a crazy-cool one, then through
// the chooser if that opens, and last by pressing the play button.
ds::Routine AutoplayMenuDriver::StartLevel(Menu& m) {
    const auto next = ProgressHelper::Instance().GetCurrentLevel();
    if (next && next->levelType == LevelType::CrazyCool) {
        // The VIP level opens after a video.
        double waited = 0.0;
        while (m.services && !m.services->IsRewardAdReady() && waited < 10.0) {
            co_await ds::WaitRealSeconds(0.1);
            waited += 0.1;
        }
        // Covers both ways out of the wait: no services at all, or ten seconds without a video.
        // The level is skipped so the run can go on.
        if (!m.services || !m.services->IsRewardAdReady()) {
            m.SkipVipLevel();
            co_return;
        }
        m.ShowRVAndStartVipGame();
        co_await ds::WaitUntil([&m] { return m.ChooserUI && m.ChooserUI->activeInHierarchy(); });
    } else {
        m.ShowPaintSelector();
    }
    co_await ds::WaitRealSeconds(0.5);
    // The chooser doesn't have to be open at this point; without an active panel there is nothing
    // to pick and no button to press.
    ds::GameObject* panel = m.ChooserUI.get();
    if (panel == nullptr || !panel->activeInHierarchy())
        co_return;
    // Held as a Ref because choosing takes several waits, in which the chooser may be destroyed;
    // it is fetched again before the button is pressed.
    ds::Ref<ChooserUI> chooser(panel->GetComponent<ChooserUI>());
    if (!chooser)
        co_return;
    co_await AutoplayChooser::Choose(chooser);
    if (ChooserUI* ui = chooser.get())
        if (ds::Button* play = ui->nextButton.get())
            play->onClick.Invoke();
}

// Two independent routines: one throws while the level lasts, the other keeps watching for
// dialogs, which can appear while the first is still waiting for the can.
void AutoplayDriver::Start() {
    StartRoutine(Play());
    StartRoutine(TapThrough());
}

ds::Routine AutoplayDriver::Play() {
    co_await ds::WaitRealSeconds(0.8);
    // Looked up on every call instead of kept, so a can or manager that has gone shows as null and
    // not as a stale pointer.
    const auto canObject = []() -> ds::GameObject* {
        GameManager* manager = GameManager::Instance();
        PaintContainer* can = manager ? manager->paintContainerObject : nullptr;
        return can ? &can->gameObject() : nullptr;
    };
    // A missing manager counts as over, so the wait for a still can doesn't outlast the scene.
    const auto levelOver = [] {
        GameManager* manager = GameManager::Instance();
        return manager == nullptr || manager->completion.isSoftLevelComplete;
    };
    while (GameManager* manager = GameManager::Instance()) {
        if (manager->completion.isSoftLevelComplete || manager->completion.isLevelComplete)
            co_return;
        glm::vec2 start;
        // With no can, or one off the screen, this turn passes without a throw and the loop tries
        // again after the waits.
        if (ds::GameObject* can = canObject(); can && CanThrow::OnScreen(*can, start)) {
            co_await CanThrow::Circle(start);
            throws += 1;
        }
        // Also keeps two seconds between tries when nothing was thrown.
        co_await ds::WaitSeconds(2.0);
        // Throw again once the can has hung still for a while.
        co_await CanThrow::WaitUntilStill(canObject, true, levelOver);
    }
}

// Looks four times a second for the new item popup first, then for the finished artwork dialog.
// Tapping the popup ends the routine; after the dialog it keeps looking until the manager is gone.
ds::Routine AutoplayDriver::TapThrough() {
    while (true) {
        co_await ds::WaitRealSeconds(0.25);
        GameManager* manager = GameManager::Instance();
        if (manager == nullptr)
            co_return;
        ds::GameObject* popup = manager->Wiring().NewItemCanvas.get();
        if (popup != nullptr && popup->activeInHierarchy()) {
            co_await ds::WaitRealSeconds(1.5);
            // Fetched again because the scene may have changed during the wait.
            if ((manager = GameManager::Instance()) != nullptr)
                manager->OnTapToContinueClicked();
            co_return;
        }
        ds::GameObject* dialog = manager->Wiring().LevelCompleteDialogInstance.get();
        auto* view = dialog ? dialog->GetComponent<ArtworkUI>() : nullptr;
        // A dialog that is shown but has no action yet is left for a later look, since a tap would
        // lead nowhere.
        if (view != nullptr && view->IsShown() && view->TapToContinueAction) {
            co_await ds::WaitRealSeconds(1.5);
            // Manager, dialog and view are all looked up afresh; the pointers from before the wait
            // may no longer be valid.
            manager = GameManager::Instance();
            dialog = manager ? manager->Wiring().LevelCompleteDialogInstance.get() : nullptr;
            if ((view = dialog ? dialog->GetComponent<ArtworkUI>() : nullptr)) {
                // The menu waits for the painting's save; settled here, the scene changes on
                // this frame however long the disk took, so a seeded run plays the same
                // levels (the next level's physics steps start where this frame leaves the
                // clock).
                GalleryManager::Instance().FinishBackgroundSaves();
                view->TapToContinuePressed();
            }
        }
    }
}

}  // namespace game
