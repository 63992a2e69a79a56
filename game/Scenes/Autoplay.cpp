#include "game/Scenes/Autoplay.h"

#include <cmath>

#include "engine/Core/MainThreadQueue.h"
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
#include "game/Game/SceneCamera.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/MenuScreen.h"

namespace game {

namespace {
constexpr float kStillSpeed = 0.25f;
constexpr double kStillSeconds = 1.0;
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

ds::Routine AutoplayDriver::Throw() {
    PaintContainer* can =
        GameManager::Instance() ? GameManager::Instance()->paintContainerObject : nullptr;
    SceneCamera* camera = SceneCamera::Main();
    if (can == nullptr || camera == nullptr)
        co_return;
    const glm::vec3 p = camera->Synced().WorldToScreenPoint(can->transform().position());
    const glm::vec2 start{p.x, p.y};
    // A player's throw: grab the can and swing it round in a circle or two of some size and
    // pace, letting go while it still moves along the circle.
    const float radius = ds::Random::Range(45.0f, 130.0f);
    const float framesPerTurn = ds::Random::Range(18.0f, 40.0f);
    const float turns = ds::Random::Range(1.1f, 1.9f);
    const float sense = ds::Random::Value() < 0.5f ? -1.0f : 1.0f;
    const float startAngle = ds::Random::Range(0.0f, 6.2831853f);
    const glm::vec2 centre = start - radius * glm::vec2(std::cos(startAngle), std::sin(startAngle));
    const int frames = static_cast<int>(framesPerTurn * turns);
    ds::Input::InjectPointer(start, true);
    co_await ds::NextFrame();
    glm::vec2 at = start;
    for (int i = 1; i <= frames; ++i) {
        const float a = startAngle + sense * 6.2831853f * static_cast<float>(i) / framesPerTurn;
        at = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        ds::Input::InjectPointerPosition(at);
        co_await ds::NextFrame();
    }
    const glm::vec2 flick = at;
    ds::Input::InjectPointer(flick, false);
    co_await ds::NextFrame();
    throws += 1;
}

ds::Routine AutoplayDriver::Play() {
    co_await ds::WaitRealSeconds(0.8);
    while (GameManager* manager = GameManager::Instance()) {
        if (manager->isSoftLevelComplete || manager->isLevelComplete)
            co_return;
        co_await Throw();
        co_await ds::WaitSeconds(2.0);
        // Throw again once the can has hung still for a while.
        double still = 0.0;
        while (still < kStillSeconds) {
            co_await ds::WaitRealSeconds(0.1);
            manager = GameManager::Instance();
            if (manager == nullptr || manager->isSoftLevelComplete)
                co_return;
            PaintContainer* can = manager->paintContainerObject;
            auto* body = can ? can->gameObject().GetComponent<ds::Rigidbody>() : nullptr;
            const float speed = body ? glm::length(body->velocity()) : 0.0f;
            still = speed < kStillSpeed ? still + 0.1 : 0.0;
        }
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
