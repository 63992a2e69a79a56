#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelData.h"
#include "game/Data/ThrowLog.h"
#include "game/Game/PaintSession.h"
#include "game/Managers/GameSceneWiring.h"
#include "game/Managers/LevelCompletion.h"
#include "game/Managers/SessionCan.h"
#include "game/Managers/SessionSpeed.h"

namespace ds {
class RopeJointComponent;
struct Image;
}  // namespace ds

namespace game {

struct ArtworkSource;
class FastForwardControl;
class LoopCounter;
class PaintContainer;
class SessionHud;
class SessionServices;

// Runs one level in the game scene. It wakes with the scene's objects (one wiring record), has
// LevelSetUp set the level up, keeps the tutorial timer, watches the loop goal and the
// fast-forward button each frame, and hands speed and pauses to its SessionSpeed and the end of
// the level to its LevelCompletion. Its operations are the ones the HUD, the paint tuner and the
// scene's buttons call.
class GameManager : public ds::Component, public PaintSession {
public:
    GameManager();
    ~GameManager() override;

    static GameManager* Instance() { return instance; }
    // Raised when a finished painting has been saved, just before the menu or the popup.
    static inline ds::Event<const LevelResult&> OnArtworkSaved;

    // Hands over the scene's objects; the scene builder calls it before the controller wakes.
    void Wire(GameSceneWiring sceneWiring) { wiring = std::move(sceneWiring); }
    const GameSceneWiring& Wiring() const { return wiring; }

    // Services, sound and gallery; LiveSessionServices when left unset at wake.
    std::shared_ptr<SessionServices> services;

    // PaintSession.
    LevelData* CurrentLevel() override { return currentLevelData.get(); }
    int LevelIndex() const override { return levelIndex; }
    ds::GameObject* PaintCanContainer() override { return wiring.PaintCanContainer.get(); }
    ds::RopeJointComponent* PaintCanJoint() override;

    // Speed and pause (SessionSpeed).
    void PauseGame() { speed.PauseGame(); }
    void ResumeGame() { speed.ResumeGame(); }
    void PauseGameGradually();
    void IncreaseSpeed() { speed.IncreaseSpeed(); }
    void DecreaseSpeed() { speed.DecreaseSpeed(); }
    void SetTimeScale(float scale) { speed.SetTimeScale(scale); }
    void ResetToDefault();
    void RestartScene();
    void ExitApp();

    // Paint tuner entry points.
    void SetColorBlendDuration(float blendDuration);
    void SetLoopCount(int loopCount);
    void SetSplatterFrequency(float splashStrength);
    void SetSplatterOffset(float splatterOffset);
    void SetBaselineOffset(float baselineOffset);
    void SetNumberOfHolesAndPalette(int holes, int colorPalleteId);

    // Texts.
    void ShowTutorial();
    void HideTutorialAndGoal();
    void ShowGoalText();
    void Localize();

    // Completion and the extra-loops offer (LevelCompletion).
    void SoftCompleteLevel() { completion.SoftCompleteLevel(); }
    void ContinueAfterSoftCompleteLevel() { completion.ContinueAfterSoftCompleteLevel(); }
    void CompleteLevel() { completion.CompleteLevel(); }
    bool ShouldLoopsRVButtonBeShown() const { return completion.ShouldLoopsRVButtonBeShown(); }
    void WatchRVForLoops() { completion.WatchRVForLoops(); }
    void SkipRVForLoops() { completion.SkipRVForLoops(); }
    void ShowUnlockOrClaimScreen() { completion.ShowUnlockOrClaimScreen(); }
    void SaveBeforeQuit() { completion.SaveBeforeQuit(); }
    void ShowUnlockItemPopup() { completion.ShowUnlockItemPopup(); }
    void OnTapToContinueClicked() { completion.OnTapToContinueClicked(); }
    std::shared_ptr<ds::Image> GetArtworkTexture() { return completion.GetArtworkTexture(); }
    bool GetArtworkSource(ArtworkSource& source) { return completion.GetArtworkSource(source); }

    void OnAndroidBackButtonPress(bool& isHandled);
    // A switch of the can or its painters from the throw log of a replay.
    void ApplyLoggedEvent(const ThrowLog::Event& e) { can.Apply(e); }

    // For the session's parts: the HUD, the level's loop goal, 1 when the services are online,
    // and the game-clock time the scene started at.
    SessionHud* Hud() const;
    int GoalLoops() const;
    int Online();
    double SceneStartGameTime() const { return sceneStartGameTime; }

    // State, readable for the HUD, the tuner and tests.
    std::shared_ptr<LevelData> currentLevelData;
    PaintContainer* paintContainerObject = nullptr;
    LoopCounter* loopCounter = nullptr;
    bool didShowTutorial = false;
    float elapsedTime = 0.0f;
    float showTutorialTime = 5.0f;
    // The session's parts: the can's switches, the clock's speed and the end of the level.
    SessionCan can;
    SessionSpeed speed{can};
    LevelCompletion completion{*this};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The level's flow in a frame (not run in a replay).
    void UpdateSession();
    void UpdateTutorial();
    void UpdateProjector();
    void UpdateFastForward();
    FastForwardControl* FastForward() const;
    // "Make N loops" for the current goal, or the tutorial's "Swipe to swing ..." form of it.
    std::string GoalText(bool tutorial) const;

    static inline GameManager* instance = nullptr;
    GameSceneWiring wiring;
    int levelIndex = 0;
    bool isInstance = false;
    // A first level's tutorial waits until the services' consent dialogs have closed.
    bool tutorialWaitsForDialogs = false;
    double sceneStartGameTime = 0.0;
    std::uint64_t recorderSerial = 0;
    ds::Subscription backButtonSubscription;
};

}  // namespace game
