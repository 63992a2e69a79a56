/*
 * Builds a playable session around a real GameManager and replaces its surroundings with fakes
 * that record calls and let a test decide when ads, saves and dialogs finish. SetUp reloads the
 * level table and makes new services, Row prepares the level, and Build assembles the scene and
 * runs its first frame. After that Touch and Counted act as the player. Reset leaves the scene and
 * starts over, so one test can play several sessions.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Platform/Image.h"
#include "engine/Testing/TestLoop.h"
#include "engine/Tween/TweenSystem.h"
#include "engine/UI/Text.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/LevelHandOff.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/ParticlePainter.h"
#include "game/Managers/FastForwardControl.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SessionHud.h"
#include "game/Managers/SessionServices.h"
#include "tests/game/Data/ProgressFixture.h"

namespace game::test {

// Records what the session asks of the services; ads are ready when the test says so.
class FakeServices : public SessionServices {
public:
    bool facade = true;
    bool dialogOpen = false;
    bool adReady = false;
    bool showsVideo = true;
    std::map<std::string, bool> remote;
    std::vector<std::pair<std::string, EventParams>> events;
    // Holds the callback of a shown video until the test calls it with true for a reward or false
    // for none.
    std::function<void(bool)> pendingReward;
    std::function<void()> pendingInterstitial;
    int vibrations = 0;
    int savedImages = 0;

    bool HasFacade() override { return facade; }
    bool IsConnected() override { return facade; }
    bool IsRewardAdReady() override { return adReady; }
    bool ShowRewardingAd(const std::string&, std::function<void(bool)> onComplete) override {
        // A refused video drops the callback, so the caller has to go by the returned false.
        if (!showsVideo)
            return false;
        pendingReward = std::move(onComplete);
        return true;
    }
    void ShowInterstitialAd(const std::string&, std::function<void()> onContinue) override {
        onContinue();
    }
    void LogCustomEvent(const std::string& name, const EventParams& params) override {
        events.emplace_back(name, params);
    }
    // A key the test has not set gives the caller's fallback, so an unset flag behaves as if the
    // remote value were absent.
    bool GetRemoteBool(const std::string& key, bool fallback) override {
        auto it = remote.find(key);
        return it == remote.end() ? fallback : it->second;
    }
    bool IsServicesDialogOpen() override { return dialogOpen; }
    void PlaySoundLevelComplete() override {}
    void PlaySoundNewUnlock() override {}
    void Vibrate() override { ++vibrations; }
    // Saves settle at once (advancing the level, as the gallery does) unless held back.
    void SaveCompletedLevel(int nextLevel, std::shared_ptr<const ds::Image> painting,
                            std::string recipe, std::function<void(std::int64_t)> done) override {
        lastRecipe = std::move(recipe);
        // Does the whole save in one step: first the progress, then the callback, so a listener
        // already sees the new level. Ids count up from 1, and a missing painting gives 0. The
        // shared pointer is captured by value and keeps the image alive while the save is held
        // back.
        auto settle = [this, nextLevel, painting, done = std::move(done)] {
            ProgressHelper::Instance().SetCurrentLevel(nextLevel);
            const std::int64_t id = painting ? ++savedImages : 0;
            if (done)
                done(id);
        };
        // A held save waits in pendingSave until the test runs it; a second one would overwrite
        // it.
        if (holdSaves)
            pendingSave = std::move(settle);
        else
            settle();
    }
    bool holdSaves = false;
    // The throw log handed with the last save.
    std::string lastRecipe;
    std::function<void()> pendingSave;

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name ? 1 : 0;
        return n;
    }
};

// The HUD's part: a 3 s end animation in real time, and a dialog the test can tap.
class FakeHud : public ds::Component, public SessionHud {
public:
    int confetti = 0;
    std::optional<bool> longAnimation;
    std::function<void()> dialogCompletion;

    void ShowConfetti() override { ++confetti; }
    // The wait is in real seconds, so its length does not change with the time scale the session
    // has set.
    ds::Routine PlayEndAnimation(bool showLongVersion) override {
        longAnimation = showLongVersion;
        co_await ds::WaitRealSeconds(3.0);
    }
    void ShowLevelCompleteDialog(std::shared_ptr<const ds::Image>, CanvasShape,
                                 std::function<void()> completion) override {
        // Kept instead of called, so the test chooses when the player closes the dialog.
        dialogCompletion = std::move(completion);
    }
};

class FakeFastForward : public ds::Component, public FastForwardControl {
public:
    // The test invokes these events to act as the button; the handlers the session subscribed then
    // run.
    ds::Event<> doubleSpeed, normalSpeed;
    int setNormalCalls = 0;

    ds::Subscription SubscribeDoubleSpeed(std::function<void()> handler) override {
        return doubleSpeed.Subscribe(std::move(handler));
    }
    ds::Subscription SubscribeNormalSpeed(std::function<void()> handler) override {
        return normalSpeed.Subscribe(std::move(handler));
    }
    void SetNormalSpeed() override { ++setNormalCalls; }
    bool IsToggleEnabled() const override { return enabled(); }
};

// A game scene of plain parts around a real GameManager, can and loop counter.
class SessionFixture : public ProgressFixture {
protected:
    SessionFixture() {
        // The menu is an empty scene here. It has to be registered so that the session can leave
        // for it, and each load adds its name to loaded.
        loop.engine().RegisterScene("MenuScene", [] {});
        loads = loop.engine().OnSceneLoaded.Subscribe(
            [this](const std::string& name) { loaded.push_back(name); });
    }
    void SetUp() override {
        ProgressFixture::SetUp();
        // Tests edit the rows in the shared table, so it is read afresh before each session.
        LevelDataProvider::ReloadLevels();
        services = std::make_shared<FakeServices>();
    }
    void TearDown() override {
        // The time scale and the hand-off outlive the scene, so a paused or finished session would
        // leak into the next one without this.
        ds::Time::SetTimeScale(1.0f);
        LevelHandOff::Current().artWork.reset();
        LevelHandOff::Current().showClaimScreen = false;
        ProgressFixture::TearDown();
    }
    // Leaves the scene and starts over with fresh progress, rows and services (table cases).
    void Reset() {
        // The scene goes first, so the old session ends while its progress and services are still
        // in place.
        loop.engine().LoadSceneNow("MenuScene");
        TearDown();
        SetUp();
        // Cleared last, because leaving the scene has itself recorded a load of the menu.
        loaded.clear();
    }

    // The row the scene plays, made a plain one-hole normal level without an unlock; change
    // it before Build.
    LevelData& Row(int index) {
        ProgressHelper& progress = ProgressHelper::Instance();
        progress.SetCurrentLevel(index);
        // Without extra loops the session's goal equals the row's, unless a test adds some after
        // this call.
        progress.SetPurchasedPlusLoops(0);
        progress.SetDailyRewardPlusLoops(0);
        // This is the table's own entry and not a copy, so edits made through it reach the
        // session. The loop count and colours stay as the table has them.
        row = LevelDataProvider::Instance().GetLevel(index);
        row->levelNumber = index + 1;
        row->levelType = LevelType::Normal;
        row->numberOfHoles = 1;
        row->unlockData.reset();
        return *row;
    }

    void Build() {
        {
            // The parts are assembled inside this scope, so that the manager has its services and
            // wiring before it wakes.
            ds::Engine::ConstructionScope scope(loop.engine());
            auto& canObject = ds::GameObject::Create("PaintCan");
            auto& ring = ds::GameObject::Create("Ring", &canObject);
            can = &canObject.AddComponent<PaintContainer>();
            can->RotationRootObject = &ring;
            // Used once per hole, so a level with two holes ends up with two painters.
            can->PainterTemplate = [](ds::GameObject& o) {
                o.AddComponent<ds::ParticleSystem>();
                o.AddComponent<ParticlePainter>();
            };
            auto& logic = ds::GameObject::Create("GameLogic");
            counter = &logic.AddComponent<LoopCounter>();
            can->loopCounter = counter;
            hud = &ds::GameObject::Create("GUI").AddComponent<FakeHud>();
            auto& ffw = ds::GameObject::Create("FastForward");
            fastForward = &ffw.AddComponent<FakeFastForward>();
            addLoops = &ds::GameObject::Create("AddLoops");
            skipLoops = &ds::GameObject::Create("SkipLoops");
            arrow = &ds::GameObject::Create("TutorialArrow");
            tutorial = &ds::GameObject::Create("TutorialText").AddComponent<ds::Text>();
            newItem = &ds::GameObject::Create("NewItemCanvas");
            dialog = &ds::GameObject::Create("LevelCompleteDialog");
            // The dialog and the exit popup start hidden, since the back key acts differently when
            // the dialog is open.
            dialog->SetActive(false);
            exitPopup = &ds::GameObject::Create("ExitPopup");
            exitPopup->SetActive(false);

            auto& plane = ds::GameObject::Create("DrawingPlane");
            plane.AddComponent<DrawableObject>().size = {16, 16};

            manager = &logic.AddComponent<GameManager>();
            GameSceneWiring wiring;
            wiring.DrawingPlane = &plane;
            manager->services = services;
            wiring.GUIManager = &hud->gameObject();
            wiring.FastForwardButton = &ffw;
            wiring.AddLoopsForRVButton = addLoops;
            wiring.SkipLoopsForRVButton = skipLoops;
            wiring.TutorialArrowObject = arrow;
            wiring.TutorialTextObject = tutorial;
            wiring.NewItemCanvas = newItem;
            wiring.LevelCompleteDialogInstance = dialog;
            wiring.ExitPopup = exitPopup;
            wiring.PaintCanContainer = &canObject;
            // Runs after the standard parts are filled in, so a test can add to them or replace
            // them. Reset leaves the function set.
            if (configure)
                configure(wiring);
            manager->Wire(std::move(wiring));
        }
        // The first frame lets the session start and show its opening text, which tests check
        // right after Build.
        loop.Step();
    }

    // The session's own copy of the row, with its goal adjustments (after Build).
    LevelData& Played() { return *manager->CurrentLevel(); }

    // The player's first touch, which also hides the tutorial.
    void Touch() {
        // Press and release fall in separate frames, so the game sees the pointer down for one
        // whole frame.
        loop.PointerDown({5, 5});
        loop.Step();
        loop.PointerUp({5, 5});
        loop.Step();
    }
    // Loops counted while the can swings free.
    void Counted(int loops) {
        // Writes the total straight into the counter, so no swinging has to be simulated.
        // Counted(9) after Counted(1) means nine loops, not ten.
        counter->enabled = true;
        counter->loopCount = loops;
        loop.Step();
    }

    // Declared before the subscription, so the engine whose event it listens to is destroyed after
    // it.
    ds::TestLoop loop;
    // Sets further parts of the session before it wakes.
    std::function<void(GameSceneWiring&)> configure;
    std::shared_ptr<FakeServices> services;
    std::shared_ptr<LevelData> row;
    ds::Subscription loads;
    std::vector<std::string> loaded;
    // These point into the scene that Build made. They go stale once that scene is left, and the
    // next Build sets them again.
    PaintContainer* can = nullptr;
    LoopCounter* counter = nullptr;
    FakeHud* hud = nullptr;
    FakeFastForward* fastForward = nullptr;
    ds::GameObject* addLoops = nullptr;
    ds::GameObject* skipLoops = nullptr;
    ds::GameObject* arrow = nullptr;
    ds::Text* tutorial = nullptr;
    ds::GameObject* newItem = nullptr;
    ds::GameObject* dialog = nullptr;
    ds::GameObject* exitPopup = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace game::test
