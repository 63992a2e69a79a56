/*
 * Runs one playing scene. Awake finds the can and the loop counter, picks the level and claims the
 * single-controller slot before LevelSetUp builds the rest, then Start sets the speed and logs the
 * mission. From there Update takes one of two paths: a replay reapplies logged events, while a
 * played session runs tutorial, goal, speed button and loops offer as one recorder step. Both end
 * by refreshing the projector. The goal is read from currentLevelData, so SetLoopCount changes it
 * for the goal check, the button and the texts together.
 */
#include "game/Managers/GameManager.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Platform/Application.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Text.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/PendulumSettings.h"
#include "game/Game/ProjectorScript.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Localization/Localization.h"
#include "game/Managers/FastForwardControl.h"
#include "game/Managers/LevelSetUp.h"
#include "game/Managers/LiveSessionServices.h"
#include "game/Managers/SessionHud.h"
#include "game/Utils/AndroidBackButton.h"

namespace game {

namespace {

// Replaces the first occurrence and leaves the text as it is when there is none: "{0}" with "20"
// turns "Make {0} loops" into "Make 20 loops".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}

void SetTextAlpha(ds::Text& text, float alpha) {
    text.color.a = alpha;
}

}  // namespace

GameManager::GameManager() = default;

// Releases the same two global pointers as OnDestroy, for a controller destroyed without that
// call. The comparisons leave a pointer alone once another controller has taken it over.
GameManager::~GameManager() {
    if (instance == this)
        instance = nullptr;
    if (isInstance && PaintSession::Current() == this)
        PaintSession::SetCurrent(nullptr);
}

ds::RopeJointComponent* GameManager::PaintCanJoint() {
    return wiring.PaintCanJoint.get();
}

// Null when the GUI object is not wired or has no SessionHud, so callers have to test the result.
SessionHud* GameManager::Hud() const {
    ds::GameObject* o = wiring.GUIManager.get();
    return o ? o->GetComponent<SessionHud>() : nullptr;
}

FastForwardControl* GameManager::FastForward() const {
    ds::GameObject* o = wiring.FastForwardButton.get();
    return o ? o->GetComponent<FastForwardControl>() : nullptr;
}

int GameManager::GoalLoops() const {
    return currentLevelData ? currentLevelData->loopCount : 0;
}

// The number sent as the analytics parameter. The facade is tested first, so IsConnected is not
// asked without one.
int GameManager::Online() {
    return services->HasFacade() && services->IsConnected() ? 1 : 0;
}

// Services set before this call are kept, so another implementation can be put in place first.
void GameManager::Awake() {
    if (!services)
        services = std::make_shared<LiveSessionServices>();
    // The back key.
    backButtonSubscription = AndroidBackButton::OnAndroidBackButtonPress.Subscribe(
        [this](bool& handled) { OnAndroidBackButtonPress(handled); });

    // References, hidden parts, the level index.
    for (ds::GameObject* root : gameObject().scene().RootObjects()) {
        // A pointer already set is kept; otherwise the first root object that has the component
        // supplies it.
        if (loopCounter == nullptr)
            loopCounter = root->GetComponentInChildren<LoopCounter>(true);
        if (paintContainerObject == nullptr)
            paintContainerObject = root->GetComponentInChildren<PaintContainer>(true);
    }
    // Has to follow the loop above, which is where paintContainerObject may get its value.
    can.can = paintContainerObject;
    can.grabCollider = wiring.PaintCanGrabCollider;
    if (ds::GameObject* o = wiring.NewItemCanvas.get())
        o->SetActive(false);
    // A replay plays the level its log recorded, as it was played.
    ThrowRecorder& recorder = ThrowRecorder::Instance();
    // Kept for OnDestroy, which hands it back to Stop to name the level this controller belonged
    // to.
    recorderSerial = recorder.LevelSerial();
    levelIndex = recorder.Replaying() ? recorder.Log().levelIndex
                                      : ProgressHelper::Instance().CurrentLevel();
    if (ds::GameObject* o = wiring.TutorialArrowObject.get())
        o->SetActive(false);
    if (ds::Text* t = wiring.TutorialTextObject.get())
        t->gameObject().SetActive(false);
    ds::Application::SetTargetFrameRate(60);

    // One controller per scene.
    if (instance != nullptr && instance != this) {
        // The surplus controller leaves with isInstance still false, which turns its Start and
        // Update into no-ops and keeps its OnDestroy from stopping the recorder.
        ds::GameObject::Destroy(gameObject());
        return;
    }
    // Claimed before LevelSetUp runs, so code called from there that asks for the current session
    // gets this one.
    instance = this;
    isInstance = true;
    PaintSession::SetCurrent(this);
    sceneStartGameTime = ds::Time::GameTime();

    // True holds the tutorial back until UpdateTutorial sees the services dialog closed.
    tutorialWaitsForDialogs = LevelSetUp(*this, wiring, recorder).Run();
}

void GameManager::Start() {
    if (!isInstance)
        return;
    completion.configLonger20Loops =
        services->GetRemoteBool(RemoteKeys::Longer20LoopsKey, RemoteKeys::Longer20LoopsDefault);
    // Relies on the level data being in place, because the level type decides the default speed;
    // the lines below dereference that data without a test.
    ResetToDefault();
    const LevelData& level = *currentLevelData;
    // Normal levels report a start below number 2 and bonus levels at any number, while CrazyCool
    // levels do not report here. So normal level 1 and bonus level 7 are logged, normal level 2 is
    // not.
    if (level.levelType != LevelType::CrazyCool &&
        (level.levelNumber < 2 || level.levelType == LevelType::Bonus)) {
        EventParams params = EventParams::object();
        params[AnalyticsParameterNames::MissionID] = level.levelNumber;
        params[AnalyticsParameterNames::MissionType] = level.levelType == LevelType::Bonus
                                                           ? AnalyticsParameterValues::BonusLevel
                                                           : AnalyticsParameterValues::NormalLevel;
        params[AnalyticsParameterNames::Online] = Online();
        services->LogCustomEvent(AnalyticsEventNames::MissionStarted, params);
    }
}

void GameManager::Update() {
    if (!isInstance)
        return;
    ThrowRecorder& recorder = ThrowRecorder::Instance();
    // Counted before the replay branch reads FrameIndex, and in played sessions too, so both kinds
    // of run number their frames the same way.
    recorder.NoteFrame();
    if (recorder.Replaying()) {
        // A replay repeats what the session did to the can and skips the level's flow.
        recorder.ReplayEvents(recorder.FrameIndex(), false,
                              [this](const ThrowLog::Event& e) { ApplyLoggedEvent(e); });
        UpdateProjector();
        return;
    }
    // Early exits belong inside UpdateSession, as a return between these two calls would leave the
    // flag set.
    recorder.SetInSessionStep(true);
    UpdateSession();
    recorder.SetInSessionStep(false);
}

// The tutorial goes first because it may set didShowTutorial, which UpdateFastForward reads in the
// same frame. Once the count reaches the goal, completion.Step runs on every update until
// isLevelComplete is set.
void GameManager::UpdateSession() {
    UpdateTutorial();
    // The goal.
    if (loopCounter != nullptr && loopCounter->loopCount >= GoalLoops() &&
        !completion.isLevelComplete)
        completion.Step();
    UpdateFastForward();
    completion.UpdateLoopsOffer();
    UpdateProjector();
}

void GameManager::UpdateTutorial() {
    // A first level's tutorial starts once the consent dialogs are answered; presses on them
    // are not presses on the game.
    if (tutorialWaitsForDialogs && !services->IsServicesDialogOpen()) {
        // Cleared before the second test below, so this same frame goes on to the timer and the
        // touch check.
        tutorialWaitsForDialogs = false;
        elapsedTime = 0.0f;
        ShowTutorial();
    }
    if (tutorialWaitsForDialogs)
        return;
    // The tutorial appears after a while without a touch, paused or not.
    elapsedTime += ds::Time::UnscaledDeltaTime();
    // didShowTutorial is set by the first showing or the first touch, so the idle timer does not
    // bring the tutorial up again.
    if (!didShowTutorial && elapsedTime > showTutorialTime)
        ShowTutorial();
    // A touch on the game (not on the interface) hides it for good.
    if (ds::Input::GetMouseButtonDown(0) && !ds::EventSystem::IsPointerOverUI()) {
        // Set even if the tutorial has not appeared yet: a player who swings before the delay is
        // over is not shown it, and the fast-forward button becomes available.
        didShowTutorial = true;
        HideTutorialAndGoal();
    }
}

void GameManager::UpdateProjector() {
    // The projector throws the canvas onto the model.
    ds::GameObject* projectorObject = wiring.ProjectorObject.get();
    if (projectorObject != nullptr && projectorObject->activeInHierarchy()) {
        auto* projector = projectorObject->GetComponent<ProjectorScript>();
        auto* drawable =
            wiring.DrawingPlane ? wiring.DrawingPlane->GetComponent<DrawableObject>() : nullptr;
        // Passed again on each frame the projector is active, so a changed texture is picked up
        // without any notification.
        if (projector != nullptr && drawable != nullptr)
            projector->SetProjectorTexture(drawable->GpuTexture());
    }
}

void GameManager::UpdateFastForward() {
    ds::GameObject* button = wiring.FastForwardButton.get();
    if (button == nullptr)
        return;
    const int goal = GoalLoops();
    const bool dragging = paintContainerObject != nullptr && paintContainerObject->IsDragging();
    const bool counting = loopCounter != nullptr && loopCounter->enabled;
    const int counted = loopCounter != nullptr ? loopCounter->loopCount : 0;
    // Needs a goal above 10 and more than 2 loops left. With a goal of 20 the button shows at 17
    // counted loops (3 left) and goes at 18 (2 left); a goal of 10 does not show it at all.
    const bool show = goal > 10 && !dragging && didShowTutorial && counting && goal - counted > 2;
    const bool wasShown = button->activeSelf();
    button->SetActive(show);
    // Acts on the change from shown to hidden, because this method runs every frame and would
    // otherwise lower the speed again each time. The toggle is reset as well, so it does not stay
    // on behind a hidden button.
    if (wasShown && !show) {
        speed.DecreaseSpeed();
        if (FastForwardControl* toggle = FastForward(); toggle && toggle->IsToggleEnabled())
            toggle->SetNormalSpeed();
    }
}

void GameManager::ShowTutorial() {
    // An active arrow means the tutorial is already up, so its text and fade are left alone.
    ds::GameObject* arrow = wiring.TutorialArrowObject.get();
    if (arrow != nullptr && arrow->activeSelf())
        return;
    if (arrow != nullptr)
        arrow->SetActive(true);
    if (ds::Text* t = wiring.TutorialTextObject.get()) {
        // When the goal text is already on show it keeps its alpha and just gets the tutorial
        // wording.
        if (!t->gameObject().activeSelf()) {
            t->gameObject().SetActive(true);
            SetTextAlpha(*t, 0.0f);
            ds::Tweens::Float(0.0f, 1.0f, 1.0f, [t](float a) { SetTextAlpha(*t, a); }).SetLink(*t);
        }
        t->text = GoalText(true);
    }
    didShowTutorial = true;
}

// The arrow goes at once, while the text fades for a second and stays active until the fade ends.
void GameManager::HideTutorialAndGoal() {
    if (ds::GameObject* arrow = wiring.TutorialArrowObject.get())
        arrow->SetActive(false);
    ds::Text* t = wiring.TutorialTextObject.get();
    if (t == nullptr || !t->gameObject().activeSelf())
        return;
    // Starts at the alpha the text has now, say 0.4 part-way through its fade-in, rather than at
    // full.
    const float from = t->color.a;
    // Linked to the text because the lambdas hold a raw pointer to it. Switching the object off at
    // the end matters, since ShowTutorial, ShowGoalText and SetLoopCount take its active state to
    // mean that a text is on show.
    ds::Tweens::Float(from, 0.0f, 1.0f, [t](float a) { SetTextAlpha(*t, a); })
        .SetLink(*t)
        .OnComplete([t] { t->gameObject().SetActive(false); });
}

// Shows the goal without the arrow and leaves didShowTutorial alone, so the idle tutorial can
// still follow.
void GameManager::ShowGoalText() {
    ds::Text* t = wiring.TutorialTextObject.get();
    if (t == nullptr)
        return;
    if (!t->gameObject().activeSelf()) {
        t->gameObject().SetActive(true);
        SetTextAlpha(*t, 0.0f);
        ds::Tweens::Float(0.0f, 1.0f, 1.0f, [t](float a) { SetTextAlpha(*t, a); }).SetLink(*t);
    }
    t->text = GoalText(false);
}

// Singular and plural are separate keys, chosen by whether the goal is exactly 1. A goal of 20
// outside the tutorial takes "game.tutorial.makeXLoops" and puts "20" in place of its "{0}".
std::string GameManager::GoalText(bool tutorial) const {
    const int goal = GoalLoops();
    const char* key = tutorial
                          ? (goal == 1 ? "game.tutorial.swipeToSwingAndMakeXLoop"
                                       : "game.tutorial.swipeToSwingAndMakeXLoops")
                          : (goal == 1 ? "game.tutorial.makeXLoop" : "game.tutorial.makeXLoops");
    return Replace(Loc(key), "{0}", std::to_string(goal));
}

void GameManager::Localize() {
    if (ds::Text* t = wiring.CompleteLoopsText.get())
        t->text = Loc("game.completeLoops");
    if (ds::Text* t = wiring.YouHaveDoneItText.get())
        t->text = Loc("game.completeText");
    if (ds::GameObject* popup = wiring.NewItemCanvas.get()) {
        // The popup's texts are searched for below the named child, whereas "LoopsText" further
        // down must carry the text itself. A part that is not found keeps its current text.
        if (ds::GameObject* o = popup->FindChild("Congratulations/Title Container"))
            if (auto* t = o->GetComponentInChildren<ds::Text>(true))
                t->text = Loc("congratulations.title");
        if (ds::GameObject* o = popup->FindChild("Congratulations/Tap To Continue"))
            if (auto* t = o->GetComponentInChildren<ds::Text>(true))
                t->text = Loc("congratulations.tapToContinue");
    }
    if (ds::GameObject* button = wiring.AddLoopsForRVButton.get()) {
        if (ds::GameObject* o = button->FindChild("LoopsText"))
            if (auto* t = o->GetComponent<ds::Text>())
                t->text = Loc("general.loops");
    }
}

void GameManager::PauseGameGradually() {
    speed.PauseGameGradually(*this, wiring.SkipLoopsForRVButton);
}

void GameManager::ResetToDefault() {
    // Without level data the speed falls back to that of a normal level.
    speed.ResetToDefault(currentLevelData ? currentLevelData->levelType : LevelType::Normal);
}

void GameManager::RestartScene() {
    ds::Engine::Instance().LoadScene("MainScene");
}

// Opens the exit popup and does not quit by itself.
void GameManager::ExitApp() {
    if (ds::GameObject* popup = wiring.ExitPopup.get())
        popup->SetActive(true);
}

void GameManager::SetColorBlendDuration(float blendDuration) {
    // A zero divisor would give an endless glide; keep the painters' current one.
    if (paintContainerObject == nullptr || !(blendDuration > 0.0f))
        return;
    // Grows with the goal and shrinks with the duration: 20 loops and a duration of 5 give 20 ×
    // 2.5 / 5 = 10. The goal is read at the time of the call, so a later SetLoopCount does not
    // change the value by itself.
    const float transition = static_cast<float>(GoalLoops()) * 2.5f / blendDuration;
    for (ParticlePainter* p : paintContainerObject->Painters) p->colorBlendTransition = transition;
}

void GameManager::SetLoopCount(int loopCount) {
    if (loopCounter != nullptr)
        loopCounter->UpdateLoopsText(loopCount);
    // GoalLoops reads this value, so lowering it to the loops already counted completes the level
    // from the next goal check.
    if (currentLevelData)
        currentLevelData->loopCount = loopCount;
    // The tutorial or goal text on show names the new goal too, as the counter does.
    ds::Text* t = wiring.TutorialTextObject.get();
    if (t != nullptr && t->gameObject().activeSelf()) {
        const ds::GameObject* arrow = wiring.TutorialArrowObject.get();
        // The arrow tells the two wordings apart: it is active with the tutorial and not with the
        // plain goal text.
        t->text = GoalText(arrow != nullptr && arrow->activeSelf());
    }
}

void GameManager::SetSplatterFrequency(float splashStrength) {
    if (paintContainerObject != nullptr)
        paintContainerObject->SetSplatterFrequency(splashStrength);
}

void GameManager::SetSplatterOffset(float splatterOffset) {
    if (paintContainerObject != nullptr)
        paintContainerObject->SetSplatterOffset(splatterOffset);
}

void GameManager::SetBaselineOffset(float baselineOffset) {
    if (paintContainerObject != nullptr)
        paintContainerObject->SetBaselineOffset(baselineOffset);
}

void GameManager::SetNumberOfHolesAndPalette(int holes, int colorPalleteId) {
    if (paintContainerObject == nullptr)
        return;
    // Comes before anything that walks Painters, so the colours below go to the list as it stands
    // for the new hole count.
    paintContainerObject->SetNumberOfHoles(holes);
    const LevelData& level = *currentLevelData;
    ds::GameObject* container = wiring.PaintCanContainer.get();
    if (holes <= 1) {
        // With one hole the colours are the level's picked pair and colorPalleteId is not used.
        for (ParticlePainter* p : paintContainerObject->Painters) {
            p->color1 = level.pickedStartColor;
            p->color2 = level.pickedEndColor;
        }
        SetColorBlendDuration(level.colorBlendDuration);
        paintContainerObject->SetSplatterFrequency(0.0f);
        paintContainerObject->SetBrushFollowForce(2.65f);
        if (container != nullptr)
            container->transform().SetLocalPosition({0.0f, -5.7f, 0.0f});
    } else {
        const ColorPaletteProvider& palettes = ColorPaletteProvider::Instance();
        const ColorPalette* palette = palettes.FindCrazyCool(colorPalleteId);
        // A CrazyCool palette wins when both sets hold the id. With no match in either, the
        // painters keep the colours they have.
        if (palette == nullptr)
            palette = palettes.FindBonus(colorPalleteId);
        paintContainerObject->SetBrushFollowForce(10.0f);
        if (palette != nullptr)
            LevelSetUp::ApplyPalette(*paintContainerObject, *palette);
        PaintingModels3D* models = wiring.PaintingModels.get();
        const bool model = models && models->IsCanvasShape3dPaintingObject(level.canvasShape);
        if (container != nullptr)
            container->transform().SetLocalPosition({0.0f, model ? -9.5f : -10.0f, 0.0f});
    }
    // Runs after both branches, once the container has its new position.
    if (PendulumSettings* pendulum = wiring.Pendulum.get())
        pendulum->SetJointValues();
    // Points the counter at the first painter of the current list, or at none when the list is
    // empty, instead of leaving it with a painter from before the change.
    if (loopCounter != nullptr)
        loopCounter->painter = paintContainerObject->Painters.empty()
                                   ? nullptr
                                   : paintContainerObject->Painters.front();
}

void GameManager::OnAndroidBackButtonPress(bool& isHandled) {
    if (isHandled)
        return;
    isHandled = true;
    ds::GameObject* dialog = wiring.LevelCompleteDialogInstance.get();
    ds::GameObject* popup = wiring.NewItemCanvas.get();
    const bool popupShown = popup != nullptr && popup->activeInHierarchy();
    // The new-item popup takes precedence over the level-complete dialog, so a press with both
    // open closes in on the popup first.
    if (dialog != nullptr && dialog->activeInHierarchy() && !popupShown) {
        ShowUnlockOrClaimScreen();
    } else if (popupShown) {
        OnTapToContinueClicked();
    } else {
        // Reported as unhandled although the exit popup opens, so a later subscriber can still act
        // on the press.
        isHandled = false;
        ExitApp();
    }
}

void GameManager::OnDestroy() {
    if (isInstance)
        ThrowRecorder::Instance().Stop(recorderSerial);
    // The handler captures this, so it must not outlive the controller. A surplus controller needs
    // the reset too, as Awake subscribes before testing for one.
    backButtonSubscription.Reset();
    speed.StopFollowingToggle();
    if (instance == this)
        instance = nullptr;
    if (isInstance && PaintSession::Current() == this)
        PaintSession::SetCurrent(nullptr);
}

}  // namespace game
