#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelData.h"
#include "game/Data/ThrowLog.h"
#include "game/Game/PaintSession.h"
#include "game/Managers/GameSceneWiring.h"

namespace ds {
class Animator;
class ColliderComponent;
class Material;
class MeshRenderer;
class RopeJointComponent;
class Text;
class Texture;
struct Image;
}  // namespace ds

namespace game {

struct ArtworkSource;
struct ColorPalette;
class FastForwardControl;
class LoopCounter;
class PaintContainer;
class PaintingModels3D;
class PendulumSettings;
class ProjectorScript;
class SessionHud;
class SessionServices;

// What a finished level leaves behind, for the autoplay summary and tests.
struct LevelResult {
    int levelIndex = 0;
    int levelNumber = 0;
    LevelType levelType = LevelType::Normal;
    int loops = 0;
    double gameSeconds = 0.0;
    std::int64_t galleryId = 0;
    // The painting is in the gallery (false: it could not be written, or nothing was captured).
    bool saved = false;
};

// Runs one level in the game scene: sets up the can, canvas, floor, skin and texts from the
// current level row, keeps the tutorial timer, drives fast-forward and the time scale, pauses
// and resumes, and ends the level (soft completion, completion, the extra-loops offer, the
// unlock popup and the hand-off to the menu).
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

    // Speed and pause.
    void PauseGame();
    void ResumeGame();
    void PauseGameGradually();
    void IncreaseSpeed();
    void DecreaseSpeed();
    void SetTimeScale(float scale);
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

    // Completion and the extra-loops offer.
    void SoftCompleteLevel();
    void ContinueAfterSoftCompleteLevel();
    void CompleteLevel();
    bool ShouldLoopsRVButtonBeShown() const;
    void WatchRVForLoops();
    void SkipRVForLoops();
    void ShowUnlockOrClaimScreen();
    // Starts keeping a completed level at once (capturing its painting) if its save has not
    // begun yet: the game is about to end.
    void SaveBeforeQuit();
    void ShowUnlockItemPopup();
    void OnTapToContinueClicked();
    // The finished painting, framed (flat canvases) or the paint layer of the model.
    std::shared_ptr<ds::Image> GetArtworkTexture();
    // What the capture of the finished painting reads; false without a painted canvas.
    bool GetArtworkSource(ArtworkSource& source);

    void OnAndroidBackButtonPress(bool& isHandled);
    // A switch of the can or its painters from the throw log of a replay.
    void ApplyLoggedEvent(const ThrowLog::Event& e);
    // How a skin widens over a can of more than one hole, by the shape's name ("Flask" ...).
    static glm::vec3 MultiHoleSkinScale(const std::string& modelName);

    // State, readable for the HUD, the tuner and tests.
    std::shared_ptr<LevelData> currentLevelData;
    PaintContainer* paintContainerObject = nullptr;
    LoopCounter* loopCounter = nullptr;
    bool isGamePaused = false;
    bool isGamePausedGradually = false;
    bool isSoftLevelComplete = false;
    bool isLevelComplete = false;
    double softLevelCompleteTime = 0.0;
    bool didShowTutorial = false;
    float elapsedTime = 0.0f;
    float showTutorialTime = 5.0f;
    float pauseTimeScale = 2.0f;
    float defaultTimeScale = 2.0f;
    float targetTimeScale = 2.0f;
    bool configLonger20Loops = false;
    bool configLoopsPause = false;
    bool isRVLoopsSkipped = false;
    LevelResult lastResult;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpColors();
    void SetUpFloor();
    void SetUpCanvasSprite();
    void SetUpFastForward();
    void SetUpBucketSkin();
    // The level's flow in a frame (not run in a replay).
    void UpdateSession();
    void UpdateProjector();
    // The session's switches of the can; the throw log records them.
    void SetCanEnabled(bool enabled);
    void SetCanEmitting(bool emitting);
    void UpdateFastForward();
    void UpdateLoopsOffer();
    void CompletionStep();
    void SetPaintersEnabled(bool enabled);
    void SetGrabColliderEnabled(bool enabled);
    void ApplyPalette(const ColorPalette& palette);
    SessionHud* Hud() const;
    FastForwardControl* FastForward() const;
    ds::Routine MoveCameraTo3dView();
    ds::Routine PauseGraduallyRoutine();
    ds::Routine CompleteLevelRoutine();
    // Captures the painting into the hand-off; false (logged) when the capture failed.
    bool CaptureArtwork();
    // The same in two halves: the picture is taken at once and framed on a worker, then the
    // framed painting goes into the hand-off.
    struct ArtworkFraming {
        std::future<std::shared_ptr<const ds::Image>> framed;
        bool failed = false;
    };
    ArtworkFraming BeginArtworkCapture();
    bool FinishArtworkCapture(ArtworkFraming& framing);
    // Hands the level's advance and its painting to the gallery, once.
    void BeginSave();
    void OnLevelSaved(std::int64_t galleryId);
    // After the dialog and the save: the unlock popup or the menu.
    void ContinueAfterSave();
    int Online();
    int GoalLoops() const;

    static inline GameManager* instance = nullptr;
    GameSceneWiring wiring;
    int levelIndex = 0;
    bool isInstance = false;
    bool fastForwardShown = false;
    // A first level's tutorial waits until the services' consent dialogs have closed.
    bool tutorialWaitsForDialogs = false;
    bool loopsOfferShown = false;
    int nextLevelIndex = 0;
    bool saveBegun = false;
    bool levelSaved = false;
    // The dialog was closed; the game moves on once the save is settled.
    bool continueRequested = false;
    double sceneStartGameTime = 0.0;
    // The floor and skin set up, and the throw log ended at the capture (empty: none).
    std::string floorName;
    std::string skinName;
    std::string replayRecipe;
    std::uint64_t recorderSerial = 0;
    ds::RoutineHandle pauseGameGraduallyRoutine;
    ds::Subscription backButtonSubscription;
    ds::Subscription doubleSpeedSubscription;
    ds::Subscription normalSpeedSubscription;
};

}  // namespace game
