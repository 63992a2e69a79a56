#include "game/Managers/GameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/ColliderComponent.h"
#include "engine/Physics/RopeJointComponent.h"
#include "engine/Platform/Application.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/Constants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/Looks/CanSkins.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/PendulumSettings.h"
#include "game/Game/ProjectorScript.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Localization/Localization.h"
#include "game/Managers/FastForwardControl.h"
#include "game/Managers/LiveSessionServices.h"
#include "game/Managers/SessionHud.h"
#include "game/Utils/AndroidBackButton.h"

namespace game {

namespace {

constexpr float kFastForwardScale = 5.0f;
constexpr float kDropLifetimeMultiHole = 0.3f;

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

GameManager::~GameManager() {
    if (instance == this)
        instance = nullptr;
    if (isInstance && PaintSession::Current() == this)
        PaintSession::SetCurrent(nullptr);
}

ds::RopeJointComponent* GameManager::PaintCanJoint() {
    return wiring.PaintCanJoint.get();
}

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

int GameManager::Online() {
    return services->HasFacade() && services->IsConnected() ? 1 : 0;
}

void GameManager::Awake() {
    if (!services)
        services = std::make_shared<LiveSessionServices>();
    // 1. The back key.
    backButtonSubscription = AndroidBackButton::OnAndroidBackButtonPress.Subscribe(
        [this](bool& handled) { OnAndroidBackButtonPress(handled); });

    // 2. References, hidden parts, the level index.
    for (ds::GameObject* root : gameObject().scene().RootObjects()) {
        if (loopCounter == nullptr)
            loopCounter = root->GetComponentInChildren<LoopCounter>(true);
        if (paintContainerObject == nullptr)
            paintContainerObject = root->GetComponentInChildren<PaintContainer>(true);
    }
    if (ds::GameObject* o = wiring.NewItemCanvas.get())
        o->SetActive(false);
    ProgressHelper& progress = ProgressHelper::Instance();
    // A replay plays the level its log recorded, as it was played.
    ThrowRecorder& recorder = ThrowRecorder::Instance();
    const bool replaying = recorder.Replaying();
    recorderSerial = recorder.LevelSerial();
    levelIndex = replaying ? recorder.Log().levelIndex : progress.CurrentLevel();
    if (ds::GameObject* o = wiring.TutorialArrowObject.get())
        o->SetActive(false);
    if (ds::Text* t = wiring.TutorialTextObject.get())
        t->gameObject().SetActive(false);
    ds::Application::SetTargetFrameRate(60);

    // 3. One controller per scene.
    if (instance != nullptr && instance != this) {
        ds::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    isInstance = true;
    PaintSession::SetCurrent(this);
    sceneStartGameTime = ds::Time::GameTime();

    // 4. The level row.
    if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
        o->SetActive(false);
    // The session plays its own copy of the row: the extra loops and goal changes below must
    // not pile up on the table's row each time the level is loaded again. A replay plays the
    // row its log recorded.
    if (replaying) {
        currentLevelData = std::make_shared<LevelData>(recorder.Log().level);
    } else if (std::shared_ptr<LevelData> row = progress.GetCurrentLevel()) {
        currentLevelData = std::make_shared<LevelData>(*row);
    } else {
        ds::Log::Error("GameManager: no level row for index {}", levelIndex);
        currentLevelData = std::make_shared<LevelData>();
    }
    LevelData& level = *currentLevelData;

    // 5. A longer first experience (a replayed row has its extensions already).
    if (!replaying &&
        services->GetRemoteBool(RemoteKeys::Minimum7LoopsKey, RemoteKeys::Minimum7LoopsDefault) &&
        level.levelType == LevelType::Normal && level.loopCount <= 5)
        level.loopCount = 6;

    // 6. The gradual pause variant.
    configLoopsPause =
        services->GetRemoteBool(RemoteKeys::LoopsPause, RemoteKeys::LoopsPauseDefault);
    if (configLoopsPause && Constants::IsIOSTesting()) {
        if (ds::GameObject* o = wiring.AddLoopsForRVButton.get()) {
            if (auto* rect = o->GetComponent<ds::RectTransform>())
                rect->SetAnchoredPosition({rect->anchoredPosition().x, 478.0f});
        }
    }

    // 7. Bought and won loops (past the end of the table the row already has them).
    const int tableRows = static_cast<int>(LevelDataProvider::Instance().Levels().size());
    if (!replaying && level.levelType == LevelType::Normal && levelIndex < tableRows)
        level.loopCount += progress.CurrentPlusLoops();

    // 8.–9. Goal and level texts.
    if (loopCounter != nullptr)
        loopCounter->UpdateLoopsText(level.loopCount);
    if (ds::Text* t = wiring.LevelText.get()) {
        switch (level.levelType) {
            case LevelType::Bonus:
                t->text = Loc("game.bonusLevel");
                break;
            case LevelType::CrazyCool:
                t->text = Loc("game.crazyCoolLevel");
                break;
            default:
                t->text = Loc("game.level") + " " + std::to_string(level.levelNumber);
        }
    }

    // 10.–12. The can, its holes and colours.
    if (paintContainerObject != nullptr) {
        paintContainerObject->SetNumberOfHoles(level.numberOfHoles);
        SetUpColors();
        if (loopCounter != nullptr)
            loopCounter->painter = paintContainerObject->Painters.empty()
                                       ? nullptr
                                       : paintContainerObject->Painters.front();
    }

    // 13. Floor.
    SetUpFloor();
    const bool manyHoles = paintContainerObject && paintContainerObject->Painters.size() > 1;
    // 14. A can with several holes hangs lower.
    if (manyHoles) {
        if (ds::GameObject* c = wiring.PaintCanContainer.get())
            c->transform().SetLocalPosition({0.0f, -10.0f, 0.0f});
    }
    // 15. Canvas outline.
    SetUpCanvasSprite();
    // 16. 3D model canvases.
    PaintingModels3D* models = wiring.PaintingModels.get();
    if (models != nullptr && models->IsCanvasShape3dPaintingObject(level.canvasShape)) {
        StartRoutine(MoveCameraTo3dView());
        if (ds::MeshRenderer* sprite = wiring.CanvasSpriteRenderer.get())
            sprite->gameObject().SetActive(false);
        if (ds::GameObject* p = wiring.ProjectorObject.get())
            p->SetActive(true);
        if (ds::GameObject* c = wiring.PaintCanContainer.get())
            c->transform().SetLocalPosition({0.0f, -9.5f, 0.0f});
        models->SetCanvasShape3D(level.canvasShape);
    }
    // 17. Brush settings.
    if (paintContainerObject != nullptr) {
        paintContainerObject->SetBrushFollowForce(manyHoles ? 10.0f : 2.65f);
        paintContainerObject->SetBrushSizes(level.brushSizeList);
        SetSplatterFrequency(level.splatterFrequency);
        SetSplatterOffset(level.splatterOffset);
        SetBaselineOffset(level.baselineOffset);
    }
    // 18. Canvas colour and a readable tutorial text on it.
    if (ds::MeshRenderer* sprite = wiring.CanvasSpriteRenderer.get()) {
        if (sprite->material)
            sprite->material->SetColor({level.canvasColor.r, level.canvasColor.g,
                                        level.canvasColor.b, level.canvasColor.a});
    }
    if (ds::Text* t = wiring.TutorialTextObject.get()) {
        const ds::Color& c = level.canvasColor;
        const bool light = (c.r + c.g + c.b) / 3.0f > 0.5f;
        t->color = light ? ds::Color{0, 0, 0, 1} : ds::Color{1, 1, 1, 1};
    }
    // 19. Speed and offer buttons.
    SetUpFastForward();
    // 20. Bucket skin.
    SetUpBucketSkin();
    // 21.–22. Tutorial or goal, and the texts.
    if (levelIndex != 0) {
        HideTutorialAndGoal();
        ShowGoalText();
    } else if (services->IsServicesDialogOpen()) {
        tutorialWaitsForDialogs = true;
    } else {
        ShowTutorial();
    }
    Localize();
    // The throw log keeps the row as it is played.
    if (recorder.Recording()) {
        ThrowLog& log = recorder.RecordingLog();
        log.levelIndex = levelIndex;
        log.level = level;
        log.floor = floorName;
        log.skin = skinName;
    }
}

void GameManager::SetUpColors() {
    LevelData& level = *currentLevelData;
    std::vector<ParticlePainter*>& painters = paintContainerObject->Painters;
    if (level.levelType == LevelType::Normal) {
        for (ParticlePainter* p : painters) {
            p->color1 = level.pickedStartColor;
            p->color2 = level.pickedEndColor;
        }
        SetColorBlendDuration(level.colorBlendDuration);
        return;
    }
    const ColorPaletteProvider& palettes = ColorPaletteProvider::Instance();
    const ColorPalette* palette = level.levelType == LevelType::CrazyCool
                                      ? palettes.FindCrazyCool(level.colorpaletteid)
                                      : palettes.FindBonus(level.colorpaletteid);
    if (palette == nullptr) {
        ds::Log::Warning("GameManager: no palette with id {}", level.colorpaletteid);
        return;
    }
    ApplyPalette(*palette);
}

void GameManager::ApplyPalette(const ColorPalette& palette) {
    if (palette.colors.empty())
        return;
    // Only the palette's real colours count; padding pieces of the cell are left out.
    const std::size_t count =
        palette.colorCount > 0
            ? std::min(palette.colors.size(), static_cast<std::size_t>(palette.colorCount))
            : palette.colors.size();
    std::vector<ParticlePainter*>& painters = paintContainerObject->Painters;
    for (std::size_t i = 0; i < painters.size(); ++i) {
        ParticlePainter* p = painters[i];
        p->color1 = p->color2 = palette.colors[i % count];
        if (auto* drops = p->gameObject().GetComponent<ds::ParticleSystem>())
            drops->Emitter().Settings().startLifetime = kDropLifetimeMultiHole;
    }
}

void GameManager::SetUpFloor() {
    if (!wiring.FloorMaterials)
        return;
    const LevelData& level = *currentLevelData;
    ProgressHelper& progress = ProgressHelper::Instance();
    std::string name;
    PaintingModels3D* models = wiring.PaintingModels.get();
    if (ThrowRecorder::Instance().Replaying())
        name = ThrowRecorder::Instance().Log().floor;
    else if (models != nullptr && models->IsCanvasShape3dPaintingObject(level.canvasShape))
        name = progress.Painting3dFloorMaterial();
    else if (level.levelType == LevelType::CrazyCool)
        name = progress.CrazyCoolFloorMaterial();
    else
        name = progress.CurrentFloorMaterial().value_or("");
    floorName = name;
    std::shared_ptr<ds::Material> material = name.empty() ? nullptr : wiring.FloorMaterials(name);
    if (!material)
        return;
    for (ds::MeshRenderer* r : {wiring.GroundRenderer.get(), wiring.GroundRendererExtended.get()}) {
        if (r != nullptr)
            r->material = material;
    }
}

void GameManager::SetUpCanvasSprite() {
    ds::MeshRenderer* sprite = wiring.CanvasSpriteRenderer.get();
    if (sprite == nullptr || !sprite->material)
        return;
    std::shared_ptr<ds::Texture> chosen;
    switch (currentLevelData->canvasShape) {
        case CanvasShape::Normal:
            chosen = wiring.CanvasNormalSprite;
            break;
        case CanvasShape::Circle:
            chosen = wiring.CanvasCricleSprite;
            break;
        case CanvasShape::Heart:
            chosen = wiring.CanvasHeartSprite;
            break;
        case CanvasShape::Star:
            chosen = wiring.CanvasStarSprite;
            break;
        case CanvasShape::Triangle:
            chosen = wiring.CanvasTriangleSprite;
            break;
        default:
            return;
    }
    if (chosen)
        sprite->material->SetMainTexture(chosen.get());
}

void GameManager::SetUpFastForward() {
    if (currentLevelData->levelType != LevelType::Normal) {
        if (ds::GameObject* o = wiring.AddLoopsForRVButton.get())
            ds::GameObject::Destroy(*o);
        if (ds::GameObject* o = wiring.FastForwardButton.get())
            ds::GameObject::Destroy(*o);
        wiring.AddLoopsForRVButton = nullptr;
        wiring.FastForwardButton = nullptr;
        return;
    }
    if (ds::GameObject* o = wiring.FastForwardButton.get())
        o->SetActive(false);
    if (FastForwardControl* toggle = FastForward()) {
        doubleSpeedSubscription = toggle->SubscribeDoubleSpeed([this] {
            targetTimeScale = kFastForwardScale;
            ds::Time::SetTimeScale(kFastForwardScale);
        });
        normalSpeedSubscription = toggle->SubscribeNormalSpeed([this] {
            targetTimeScale = defaultTimeScale;
            ds::Time::SetTimeScale(defaultTimeScale);
        });
    }
    if (ds::GameObject* o = wiring.AddLoopsForRVButton.get())
        o->SetActive(false);
    if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
        o->SetActive(false);
}

void GameManager::SetUpBucketSkin() {
    ds::GameObject* holder = wiring.PaintItemPlaceholder.get();
    if (holder == nullptr || !wiring.PaintingItemTemplates)
        return;
    const std::optional<std::string> name =
        ThrowRecorder::Instance().Replaying()
            ? std::optional<std::string>(ThrowRecorder::Instance().Log().skin)
            : ProgressHelper::Instance().CurrentPaintingItemTemplate();
    if (!name || name->empty())
        return;
    skinName = *name;
    ds::Template skin = wiring.PaintingItemTemplates(*name);
    if (!skin)
        return;
    for (ds::GameObject* child : holder->children()) ds::GameObject::Destroy(*child);
    // Named by the item alone ("bucket7_2"), so a path to it reads plainly.
    ds::GameObject& made =
        ds::GameObject::Instantiate(skin, holder, name->substr(name->find_last_of('/') + 1));
    if (paintContainerObject == nullptr || paintContainerObject->Painters.size() <= 1)
        return;
    made.transform().SetLocalScale(MultiHoleSkinScale(CanSkins::ModelName(*name)));
}

glm::vec3 GameManager::MultiHoleSkinScale(const std::string& modelName) {
    std::string lower = modelName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    glm::vec3 scale{2.0f, 1.0f, 2.0f};
    const auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
    // Later rules win.
    if (has("flask"))
        scale = {5.0f, 1.0f, 5.0f};
    if (has("gascan"))
        scale = {2.0f, 1.0f, 4.0f};
    if (has("jug"))
        scale = {2.1f, 1.0f, 2.1f};
    if (has("milk"))
        scale = {2.5f, 1.2f, 2.5f};
    if (has("mustard"))
        scale = {3.0f, 1.2f, 3.0f};
    if (has("soda") || has("spray"))
        scale = {4.0f, 1.2f, 4.0f};
    return scale;
}

ds::Routine GameManager::MoveCameraTo3dView() {
    co_await ds::WaitSeconds(1.0);
    ds::GameObject* camera = wiring.MainCamera.get();
    if (camera == nullptr)
        co_return;
    ds::Tweens::Move(camera->transform(), {-0.02f, 10.63f, -7.36f}, 3.5f)
        .SetEase(ds::Ease::OutQuint);
    ds::Tweens::Rotate(camera->transform(), {54.5f, 0.0f, 0.0f}, 3.5f).SetEase(ds::Ease::OutQuint);
}

void GameManager::Start() {
    if (!isInstance)
        return;
    configLonger20Loops =
        services->GetRemoteBool(RemoteKeys::Longer20LoopsKey, RemoteKeys::Longer20LoopsDefault);
    ResetToDefault();
    const LevelData& level = *currentLevelData;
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
    recorder.NoteFrame();
    if (recorder.Replaying()) {
        // A replay repeats what the session did to the can and skips the level's flow.
        recorder.ReplayEvents(recorder.FrameIndex(), false,
                              [this](const ThrowLog::Event& e) { ApplyLoggedEvent(e); });
        UpdateProjector();
        return;
    }
    recorder.SetInSessionStep(true);
    UpdateSession();
    recorder.SetInSessionStep(false);
}

void GameManager::UpdateSession() {
    // 0. A first level's tutorial starts once the consent dialogs are answered; presses on
    // them are not presses on the game.
    if (tutorialWaitsForDialogs && !services->IsServicesDialogOpen()) {
        tutorialWaitsForDialogs = false;
        elapsedTime = 0.0f;
        ShowTutorial();
    }
    if (!tutorialWaitsForDialogs) {
        // 1. The tutorial appears after a while without a touch, paused or not.
        elapsedTime += ds::Time::UnscaledDeltaTime();
        if (!didShowTutorial && elapsedTime > showTutorialTime)
            ShowTutorial();
        // 2. A touch on the game (not on the interface) hides it for good.
        if (ds::Input::GetMouseButtonDown(0) && !ds::EventSystem::IsPointerOverUI()) {
            didShowTutorial = true;
            HideTutorialAndGoal();
        }
    }
    // 3. The goal.
    if (loopCounter != nullptr && loopCounter->loopCount >= GoalLoops() && !isLevelComplete)
        CompletionStep();
    // 4.–5. Fast-forward and the extra-loops offer.
    UpdateFastForward();
    UpdateLoopsOffer();
    UpdateProjector();
}

void GameManager::UpdateProjector() {
    // 6. The projector throws the canvas onto the model.
    ds::GameObject* projectorObject = wiring.ProjectorObject.get();
    if (projectorObject != nullptr && projectorObject->activeInHierarchy()) {
        auto* projector = projectorObject->GetComponent<ProjectorScript>();
        auto* drawable =
            wiring.DrawingPlane ? wiring.DrawingPlane->GetComponent<DrawableObject>() : nullptr;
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
    const bool show = goal > 10 && !dragging && didShowTutorial && counting && goal - counted > 2;
    const bool wasShown = button->activeSelf();
    button->SetActive(show);
    if (wasShown && !show) {
        targetTimeScale = defaultTimeScale;
        ds::Time::SetTimeScale(defaultTimeScale);
        if (FastForwardControl* toggle = FastForward(); toggle && toggle->IsToggleEnabled())
            toggle->SetNormalSpeed();
    }
}

void GameManager::ShowTutorial() {
    ds::GameObject* arrow = wiring.TutorialArrowObject.get();
    if (arrow != nullptr && arrow->activeSelf())
        return;
    if (arrow != nullptr)
        arrow->SetActive(true);
    if (ds::Text* t = wiring.TutorialTextObject.get()) {
        if (!t->gameObject().activeSelf()) {
            t->gameObject().SetActive(true);
            SetTextAlpha(*t, 0.0f);
            ds::Tweens::Float(0.0f, 1.0f, 1.0f, [t](float a) { SetTextAlpha(*t, a); }).SetLink(*t);
        }
        const int goal = GoalLoops();
        const std::string key = goal == 1 ? "game.tutorial.swipeToSwingAndMakeXLoop"
                                          : "game.tutorial.swipeToSwingAndMakeXLoops";
        t->text = Replace(Loc(key), "{0}", std::to_string(goal));
    }
    didShowTutorial = true;
}

void GameManager::HideTutorialAndGoal() {
    if (ds::GameObject* arrow = wiring.TutorialArrowObject.get())
        arrow->SetActive(false);
    ds::Text* t = wiring.TutorialTextObject.get();
    if (t == nullptr || !t->gameObject().activeSelf())
        return;
    const float from = t->color.a;
    ds::Tweens::Float(from, 0.0f, 1.0f, [t](float a) { SetTextAlpha(*t, a); })
        .SetLink(*t)
        .OnComplete([t] { t->gameObject().SetActive(false); });
}

void GameManager::ShowGoalText() {
    ds::Text* t = wiring.TutorialTextObject.get();
    if (t == nullptr)
        return;
    if (!t->gameObject().activeSelf()) {
        t->gameObject().SetActive(true);
        SetTextAlpha(*t, 0.0f);
        ds::Tweens::Float(0.0f, 1.0f, 1.0f, [t](float a) { SetTextAlpha(*t, a); }).SetLink(*t);
    }
    const int goal = GoalLoops();
    const std::string key = goal == 1 ? "game.tutorial.makeXLoop" : "game.tutorial.makeXLoops";
    t->text = Replace(Loc(key), "{0}", std::to_string(goal));
}

void GameManager::Localize() {
    if (ds::Text* t = wiring.CompleteLoopsText.get())
        t->text = Loc("game.completeLoops");
    if (ds::Text* t = wiring.YouHaveDoneItText.get())
        t->text = Loc("game.completeText");
    if (ds::GameObject* popup = wiring.NewItemCanvas.get()) {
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

void GameManager::ApplyLoggedEvent(const ThrowLog::Event& e) {
    switch (e.kind) {
        case ThrowLog::EventKind::CanEnabled:
            SetCanEnabled(e.value);
            break;
        case ThrowLog::EventKind::PaintersEnabled:
            SetPaintersEnabled(e.value);
            break;
        case ThrowLog::EventKind::Emitting:
            SetCanEmitting(e.value);
            break;
        case ThrowLog::EventKind::GrabCollider:
            SetGrabColliderEnabled(e.value);
            break;
    }
}

void GameManager::SetCanEnabled(bool enabled) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::CanEnabled, enabled);
    if (paintContainerObject != nullptr)
        paintContainerObject->SetEnabled(enabled);
}

void GameManager::SetCanEmitting(bool emitting) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::Emitting, emitting);
    if (paintContainerObject != nullptr)
        paintContainerObject->ActivateParticleSystems(emitting);
}

void GameManager::SetPaintersEnabled(bool enabled) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::PaintersEnabled, enabled);
    if (paintContainerObject == nullptr)
        return;
    for (ParticlePainter* p : paintContainerObject->Painters) p->SetEnabled(enabled);
}

void GameManager::SetGrabColliderEnabled(bool enabled) {
    ThrowRecorder::Instance().NoteEvent(ThrowLog::EventKind::GrabCollider, enabled);
    if (ds::ColliderComponent* c = wiring.PaintCanGrabCollider.get())
        c->SetEnabled(enabled);
}

void GameManager::PauseGame() {
    if (isGamePaused)
        return;
    pauseTimeScale = ds::Time::TimeScale();
    isGamePaused = true;
    ds::Time::SetTimeScale(0.0f);
    defaultTimeScale = 0.0f;
    SetCanEnabled(false);
    SetPaintersEnabled(false);
}

void GameManager::ResumeGame() {
    if (!isGamePaused)
        return;
    isGamePaused = false;
    ds::Time::SetTimeScale(std::clamp(pauseTimeScale, 0.0f, 999.0f));
    defaultTimeScale = pauseTimeScale;
    SetCanEnabled(true);
    SetPaintersEnabled(true);
}

void GameManager::PauseGameGradually() {
    if (isGamePaused)
        return;
    pauseTimeScale = ds::Time::TimeScale();
    SetCanEnabled(false);
    isGamePaused = isGamePausedGradually = true;
    pauseGameGraduallyRoutine.Stop();
    pauseGameGraduallyRoutine = StartRoutine(PauseGraduallyRoutine());
}

ds::Routine GameManager::PauseGraduallyRoutine() {
    for (float t = pauseTimeScale; t > 0.0f;) {
        t -= 0.02f;
        ds::Time::SetTimeScale(std::clamp(t, 0.0f, 999.0f));
        defaultTimeScale = t;
        co_await ds::EndOfFrame();
    }
    SetPaintersEnabled(false);
    co_await ds::WaitRealSeconds(2.0);
    ds::GameObject* skip = wiring.SkipLoopsForRVButton.get();
    if (skip == nullptr)
        co_return;
    skip->SetActive(true);
    auto* group = skip->GetComponent<ds::CanvasGroup>();
    if (group == nullptr)
        co_return;
    group->alpha = 0.0f;
    for (double passed = 0.0; passed < 0.33;) {
        co_await ds::NextFrame();
        const float dt = ds::Time::UnscaledDeltaTime();
        passed += dt;
        group->alpha = std::min(1.0f, group->alpha + 3.0f * dt);
    }
}

void GameManager::IncreaseSpeed() {
    targetTimeScale = kFastForwardScale;
    ds::Time::SetTimeScale(kFastForwardScale);
}

void GameManager::DecreaseSpeed() {
    targetTimeScale = defaultTimeScale;
    ds::Time::SetTimeScale(defaultTimeScale);
}

void GameManager::SetTimeScale(float scale) {
    ds::Time::SetTimeScale(std::clamp(scale, 0.0f, 999.0f));
    defaultTimeScale = scale;
}

void GameManager::ResetToDefault() {
    const float scale =
        currentLevelData && currentLevelData->levelType == LevelType::CrazyCool ? 1.5f : 2.0f;
    ds::Time::SetTimeScale(scale);
    defaultTimeScale = scale;
}

void GameManager::RestartScene() {
    ds::Engine::Instance().LoadScene("MainScene");
}

void GameManager::ExitApp() {
    if (ds::GameObject* popup = wiring.ExitPopup.get())
        popup->SetActive(true);
}

void GameManager::SetColorBlendDuration(float blendDuration) {
    // A zero divisor would give an endless glide; keep the painters' current one.
    if (paintContainerObject == nullptr || !(blendDuration > 0.0f))
        return;
    const float transition = static_cast<float>(GoalLoops()) * 2.5f / blendDuration;
    for (ParticlePainter* p : paintContainerObject->Painters) p->colorBlendTransition = transition;
}

void GameManager::SetLoopCount(int loopCount) {
    if (loopCounter != nullptr)
        loopCounter->UpdateLoopsText(loopCount);
    if (currentLevelData)
        currentLevelData->loopCount = loopCount;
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
    paintContainerObject->SetNumberOfHoles(holes);
    const LevelData& level = *currentLevelData;
    ds::GameObject* container = wiring.PaintCanContainer.get();
    if (holes <= 1) {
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
        if (palette == nullptr)
            palette = palettes.FindBonus(colorPalleteId);
        paintContainerObject->SetBrushFollowForce(10.0f);
        if (palette != nullptr)
            ApplyPalette(*palette);
        PaintingModels3D* models = wiring.PaintingModels.get();
        const bool model = models && models->IsCanvasShape3dPaintingObject(level.canvasShape);
        if (container != nullptr)
            container->transform().SetLocalPosition({0.0f, model ? -9.5f : -10.0f, 0.0f});
    }
    if (PendulumSettings* pendulum = wiring.Pendulum.get())
        pendulum->SetJointValues();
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
    if (dialog != nullptr && dialog->activeInHierarchy() && !popupShown) {
        ShowUnlockOrClaimScreen();
    } else if (popupShown) {
        OnTapToContinueClicked();
    } else {
        isHandled = false;
        ExitApp();
    }
}

void GameManager::OnDestroy() {
    if (isInstance)
        ThrowRecorder::Instance().Stop(recorderSerial);
    backButtonSubscription.Reset();
    doubleSpeedSubscription.Reset();
    normalSpeedSubscription.Reset();
    if (instance == this)
        instance = nullptr;
    if (isInstance && PaintSession::Current() == this)
        PaintSession::SetCurrent(nullptr);
}

}  // namespace game
