#include "game/Scenes/Autoplay.h"

#include "engine/Core/MainThreadQueue.h"
#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/StorageHealth.h"
#include "game/Managers/GalleryManager.h"

#include <cstdio>
#include <ostream>

#include <glm/geometric.hpp>

#include "game/Data/LevelData.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody.h"
#include "game/Game/PaintContainer.h"
#include "game/Scenes/CanThrow.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/MenuScreen.h"

namespace game {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

std::string Autoplay::Summary(const LevelResult& r) {
    // Bonus and crazy-cool levels keep their own numbering, so the kind goes with the number.
    const char* kind = r.levelType == LevelType::Bonus       ? " bonus"
                       : r.levelType == LevelType::CrazyCool ? " crazy cool"
                                                             : "";
    char line[200];
    std::snprintf(line, sizeof line, "level %d%s (index %d): %d loops, %.1f s, gallery %lld",
                  r.levelNumber, kind, r.levelIndex, r.loops, r.gameSeconds,
                  static_cast<long long>(r.galleryId));
    return line;
}

int Autoplay::Run(ds::Engine& engine, int levels, std::ostream& out,
                  const std::function<void(long long)>& afterFrame, double maxSecondsPerLevel) {
    results.clear();
    active = true;
    ds::Subscription saved =
        GameManager::OnArtworkSaved.Subscribe([](const LevelResult& r) { results.push_back(r); });
    // A scene that was built before the run began gets its driver now.
    if (GameManager* manager = GameManager::Instance();
        manager && !manager->gameObject().GetComponent<AutoplayDriver>())
        manager->gameObject().AddComponent<AutoplayDriver>();
    long long frame = 0;
    double sinceLast = 0.0;
    std::size_t finished = 0;
    int status = 0;
    while (static_cast<int>(results.size()) < levels) {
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
        if (results.size() != finished) {
            finished = results.size();
            sinceLast = 0.0;
            const LevelResult& last = results.back();
            if (!last.saved) {
                out << "autoplay: the painting of level " << last.levelNumber
                    << " could not be saved: "
                    << ds::StorageHealth::Describe(ds::StorageHealth::Current()) << std::endl;
                status = kSaveFailed;
                break;
            }
            out << Summary(last) << std::endl;
        }
        if (sinceLast > maxSecondsPerLevel) {
            out << "autoplay: no level finished in " << maxSecondsPerLevel << " s, stopping"
                << std::endl;
            status = 1;
            break;
        }
    }
    // Let the last scene load finish, so the saved progress is what the player would see,
    // and the paintings still being written land in the gallery.
    if (!ds::QuitRequest::Pending())
        engine.RunFrame(kFrame);
    GalleryManager::Instance().FinishBackgroundSaves();
    ds::MainThreadQueue::Instance().Drain();
    active = false;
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
    if (MenuScreen* screen = menu.get())
        screen->Play();
}

void AutoplayDriver::Start() {
    StartRoutine(Play());
    StartRoutine(TapThrough());
}

ds::Routine AutoplayDriver::Play() {
    co_await ds::WaitRealSeconds(0.8);
    const auto canObject = []() -> ds::GameObject* {
        GameManager* manager = GameManager::Instance();
        PaintContainer* can = manager ? manager->paintContainerObject : nullptr;
        return can ? &can->gameObject() : nullptr;
    };
    const auto levelOver = [] {
        GameManager* manager = GameManager::Instance();
        return manager == nullptr || manager->isSoftLevelComplete;
    };
    while (GameManager* manager = GameManager::Instance()) {
        if (manager->isSoftLevelComplete || manager->isLevelComplete)
            co_return;
        glm::vec2 start;
        if (ds::GameObject* can = canObject(); can && CanThrow::OnScreen(*can, start)) {
            co_await CanThrow::Throw(start);
            throws += 1;
        }
        co_await ds::WaitSeconds(2.0);
        // Throw again once the can has hung still for a while.
        co_await CanThrow::WaitUntilStill(canObject, true, levelOver);
    }
}

ds::Routine AutoplayDriver::TapThrough() {
    while (true) {
        co_await ds::WaitRealSeconds(0.25);
        GameManager* manager = GameManager::Instance();
        if (manager == nullptr)
            co_return;
        ds::GameObject* popup = manager->NewItemCanvas.get();
        if (popup != nullptr && popup->activeInHierarchy()) {
            co_await ds::WaitRealSeconds(1.5);
            if ((manager = GameManager::Instance()) != nullptr)
                manager->OnTapToContinueClicked();
            co_return;
        }
        ds::GameObject* dialog = manager->LevelCompleteDialogInstance.get();
        auto* view = dialog ? dialog->GetComponent<ArtworkUI>() : nullptr;
        if (view != nullptr && view->IsShown() && view->TapToContinueAction) {
            co_await ds::WaitRealSeconds(1.5);
            manager = GameManager::Instance();
            dialog = manager ? manager->LevelCompleteDialogInstance.get() : nullptr;
            if ((view = dialog ? dialog->GetComponent<ArtworkUI>() : nullptr))
                view->TapToContinuePressed();
        }
    }
}

}  // namespace game
