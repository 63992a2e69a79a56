/*
 * Prepares the game scene for one level before play. Run puts a copy of the level row into
 * session.currentLevelData, adjusts its loop goal and lets the following steps read that copy to
 * set up texts, can, floor, canvas, model, brush, buttons and skin. The order counts: the row
 * comes first, the can's holes come before the steps that count its painters, and the throw log is
 * written last. In a replay the row, floor and skin come from the recorded log instead of the
 * stored progress.
 */
#include "game/Managers/LevelSetUp.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/Constants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Game/Looks/CanSkins.h"
#include "game/Game/LoopCounter.h"
#include "game/Game/PaintContainer.h"
#include "game/Game/PaintingModels3D.h"
#include "game/Game/ParticlePainter.h"
#include "game/Game/ThrowRecorder.h"
#include "game/Localization/Localization.h"
#include "game/Managers/FastForwardControl.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GameSceneWiring.h"
#include "game/Managers/SessionServices.h"

namespace game {

namespace {

// Applied by ApplyPalette, so it reaches Bonus and CrazyCool levels whatever their number of
// holes, and not Normal ones.
constexpr float kDropLifetimeMultiHole = 0.3f;

std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}

}  // namespace

// Whether this is a replay is asked once and kept, so the steps of Run agree on where the row,
// floor and skin come from.
LevelSetUp::LevelSetUp(GameManager& owner, GameSceneWiring& sceneWiring,
                       ThrowRecorder& throwRecorder)
    : session(owner),
      wiring(sceneWiring),
      recorder(throwRecorder),
      replaying(throwRecorder.Replaying()) {}

// True means that a services dialog is open and the tutorial has not been shown, so the caller has
// to show it later.
bool LevelSetUp::Run() {
    ReadLevelRow();
    ApplyLoopRules();
    ReadPauseVariant();
    SetUpTexts();
    SetUpCan();
    SetUpFloor();
    LowerManyHoledCan();
    SetUpCanvasSprite();
    // Has to follow LowerManyHoledCan. Both set the can container's position, and on a model level
    // with several holes the height of -9.5 replaces the -10 set there.
    SetUpModel();
    SetUpBrush();
    SetUpCanvasColor();
    SetUpFastForward();
    SetUpBucketSkin();
    const bool tutorialWaits = ChooseTutorialOrGoal();
    session.Localize();
    RecordLevel();
    return tutorialWaits;
}

// Leaves a row in place on each path: the log's, a copy of the stored one, or a default one with
// an error logged. The later steps rely on this and dereference currentLevelData without a test.
void LevelSetUp::ReadLevelRow() {
    if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
        o->SetActive(false);
    // The session plays its own copy of the row: the extra loops and goal changes below must
    // not pile up on the table's row each time the level is loaded again. A replay plays the
    // row its log recorded.
    if (replaying) {
        session.currentLevelData = std::make_shared<LevelData>(recorder.Log().level);
    } else if (std::shared_ptr<LevelData> row = ProgressHelper::Instance().GetCurrentLevel()) {
        session.currentLevelData = std::make_shared<LevelData>(*row);
    } else {
        ds::Log::Error("GameManager: no level row for index {}", session.LevelIndex());
        session.currentLevelData = std::make_shared<LevelData>();
    }
}

// With the remote switch on, a Normal row of 4 loops is raised to 6, and 20 plus loops then make
// it 26. The minimum has to come first: after the addition the row would stand at 24 and no longer
// meet the test.
void LevelSetUp::ApplyLoopRules() {
    // A replayed row has its extensions already.
    if (replaying)
        return;
    LevelData& level = *session.currentLevelData;
    // A longer first experience.
    if (session.services->GetRemoteBool(RemoteKeys::Minimum7LoopsKey,
                                        RemoteKeys::Minimum7LoopsDefault) &&
        level.levelType == LevelType::Normal && level.loopCount <= 5)
        level.loopCount = 6;
    // Bought and won loops (past the end of the table the row already has them).
    const int tableRows = static_cast<int>(LevelDataProvider::Instance().Levels().size());
    if (level.levelType == LevelType::Normal && session.LevelIndex() < tableRows)
        level.loopCount += ProgressHelper::Instance().CurrentPlusLoops();
}

// Stores the switch in session.completion, where Step and the reward callback read it. The offer
// button moves only under the same pair of conditions that Step tests; its x is kept and only y
// changes.
void LevelSetUp::ReadPauseVariant() {
    bool& loopsPause = session.completion.configLoopsPause;
    loopsPause =
        session.services->GetRemoteBool(RemoteKeys::LoopsPause, RemoteKeys::LoopsPauseDefault);
    if (!loopsPause || !Constants::IsIOSTesting())
        return;
    if (ds::GameObject* o = wiring.AddLoopsForRVButton.get()) {
        if (auto* rect = o->GetComponent<ds::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, 478.0f});
    }
}

// Runs after ApplyLoopRules, so the counter shows the extended goal. The counter is updated even
// if there is no LevelText.
void LevelSetUp::SetUpTexts() {
    const LevelData& level = *session.currentLevelData;
    if (session.loopCounter != nullptr)
        session.loopCounter->UpdateLoopsText(level.loopCount);
    ds::Text* t = wiring.LevelText.get();
    if (t == nullptr)
        return;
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

// The number of holes is set first, because the rest works on can->Painters: SetUpColors colours
// them, and the loop counter follows the first one, or null if there are none.
void LevelSetUp::SetUpCan() {
    PaintContainer* can = session.paintContainerObject;
    if (can == nullptr)
        return;
    can->SetNumberOfHoles(session.currentLevelData->numberOfHoles);
    SetUpColors();
    if (session.loopCounter != nullptr)
        session.loopCounter->painter = can->Painters.empty() ? nullptr : can->Painters.front();
}

// Relies on SetUpCan having checked the can. Normal levels give each painter the row's two picked
// colours and a blend duration; the other types use a palette. An unknown palette id is logged and
// leaves the colours as they are.
void LevelSetUp::SetUpColors() {
    const LevelData& level = *session.currentLevelData;
    PaintContainer& can = *session.paintContainerObject;
    if (level.levelType == LevelType::Normal) {
        for (ParticlePainter* p : can.Painters) {
            p->color1 = level.pickedStartColor;
            p->color2 = level.pickedEndColor;
        }
        session.SetColorBlendDuration(level.colorBlendDuration);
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
    ApplyPalette(can, *palette);
}

// Painters take the colours in turn: with 3 colours and 5 painters the indices are 0, 1, 2, 0, 1.
// count cannot be 0 in the remainder, since an empty palette returns first and colorCount is used
// only when above 0.
void LevelSetUp::ApplyPalette(PaintContainer& can, const ColorPalette& palette) {
    if (palette.colors.empty())
        return;
    // Only the palette's real colours count; padding pieces of the cell are left out.
    const std::size_t count =
        palette.colorCount > 0
            ? std::min(palette.colors.size(), static_cast<std::size_t>(palette.colorCount))
            : palette.colors.size();
    for (std::size_t i = 0; i < can.Painters.size(); ++i) {
        ParticlePainter* p = can.Painters[i];
        // Both ends of the blend get the same colour, so each painter keeps a single one.
        p->color1 = p->color2 = palette.colors[i % count];
        if (auto* drops = p->gameObject().GetComponent<ds::ParticleSystem>())
            drops->Emitter().Settings().startLifetime = kDropLifetimeMultiHole;
    }
}

// Outside a replay the canvas shape is asked before the level type, so a CrazyCool level with a 3D
// model gets the floor for models.
void LevelSetUp::SetUpFloor() {
    if (!wiring.FloorMaterials)
        return;
    const LevelData& level = *session.currentLevelData;
    ProgressHelper& progress = ProgressHelper::Instance();
    PaintingModels3D* models = wiring.PaintingModels.get();
    std::string name;
    if (replaying)
        name = recorder.Log().floor;
    else if (models != nullptr && models->IsCanvasShape3dPaintingObject(level.canvasShape))
        name = progress.Painting3dFloorMaterial();
    else if (level.levelType == LevelType::CrazyCool)
        name = progress.CrazyCoolFloorMaterial();
    else
        name = progress.CurrentFloorMaterial().value_or("");
    // Kept for RecordLevel even if no material is found for it, so the log holds the name that was
    // asked for.
    floorName = name;
    std::shared_ptr<ds::Material> material = name.empty() ? nullptr : wiring.FloorMaterials(name);
    if (!material)
        return;
    for (ds::MeshRenderer* r : {wiring.GroundRenderer.get(), wiring.GroundRendererExtended.get()}) {
        if (r != nullptr)
            r->material = material;
    }
}

// A can with one painter keeps its place in the scene. For more, the local position is replaced
// and not shifted, so x and z become 0 too.
void LevelSetUp::LowerManyHoledCan() {
    const PaintContainer* can = session.paintContainerObject;
    if (can == nullptr || can->Painters.size() <= 1)
        return;
    if (ds::GameObject* c = wiring.PaintCanContainer.get())
        c->transform().SetLocalPosition({0.0f, -10.0f, 0.0f});
}

// A shape outside these five, or one whose texture is unset, leaves the material's texture as it
// is.
void LevelSetUp::SetUpCanvasSprite() {
    ds::MeshRenderer* sprite = wiring.CanvasSpriteRenderer.get();
    if (sprite == nullptr || !sprite->material)
        return;
    std::shared_ptr<ds::Texture> chosen;
    switch (session.currentLevelData->canvasShape) {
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
    // A bare pointer is passed on; the wiring's shared_ptr still holds the texture after chosen
    // goes out of scope.
    if (chosen)
        sprite->material->SetMainTexture(chosen.get());
}

// Model shapes only: the flat canvas is hidden, the projector switched on and the can placed at
// its height for models. The camera move is merely started here and plays after the set-up has
// returned.
void LevelSetUp::SetUpModel() {
    const CanvasShape shape = session.currentLevelData->canvasShape;
    PaintingModels3D* models = wiring.PaintingModels.get();
    if (models == nullptr || !models->IsCanvasShape3dPaintingObject(shape))
        return;
    session.StartRoutine(MoveCameraTo3dView(wiring.MainCamera));
    if (ds::MeshRenderer* sprite = wiring.CanvasSpriteRenderer.get())
        sprite->gameObject().SetActive(false);
    if (ds::GameObject* p = wiring.ProjectorObject.get())
        p->SetActive(true);
    if (ds::GameObject* c = wiring.PaintCanContainer.get())
        c->transform().SetLocalPosition({0.0f, -9.5f, 0.0f});
    models->SetCanvasShape3D(shape);
}

// Takes its own Ref and resolves it after the one-second wait, since the camera may have been
// destroyed by then. It reads no members, so it does not depend on this object still being there.
ds::Routine LevelSetUp::MoveCameraTo3dView(ds::Ref<ds::GameObject> mainCamera) {
    co_await ds::WaitSeconds(1.0);
    ds::GameObject* camera = mainCamera.get();
    if (camera == nullptr)
        co_return;
    ds::Tweens::Move(camera->transform(), {-0.02f, 10.63f, -7.36f}, 3.5f)
        .SetEase(ds::Ease::OutQuint);
    ds::Tweens::Rotate(camera->transform(), {54.5f, 0.0f, 0.0f}, 3.5f).SetEase(ds::Ease::OutQuint);
}

// Counts the painters, so SetUpCan must have run. Several holes get a follow force of 10, a single
// one 2.65. Without a can the splatter and baseline values are not set either.
void LevelSetUp::SetUpBrush() {
    PaintContainer* can = session.paintContainerObject;
    if (can == nullptr)
        return;
    const LevelData& level = *session.currentLevelData;
    can->SetBrushFollowForce(can->Painters.size() > 1 ? 10.0f : 2.65f);
    can->SetBrushSizes(level.brushSizeList);
    session.SetSplatterFrequency(level.splatterFrequency);
    session.SetSplatterOffset(level.splatterOffset);
    session.SetBaselineOffset(level.baselineOffset);
}

void LevelSetUp::SetUpCanvasColor() {
    const ds::Color& c = session.currentLevelData->canvasColor;
    if (ds::MeshRenderer* sprite = wiring.CanvasSpriteRenderer.get()) {
        if (sprite->material)
            sprite->material->SetColor({c.r, c.g, c.b, c.a});
    }
    // The tutorial text stays readable on the canvas.
    if (ds::Text* t = wiring.TutorialTextObject.get()) {
        // Plain average of the three channels: {1, 0.8, 0.2} gives about 0.67 and black text,
        // while a grey of exactly 0.5 gets white. Alpha plays no part.
        const bool light = (c.r + c.g + c.b) / 3.0f > 0.5f;
        t->color = light ? ds::Color{0, 0, 0, 1} : ds::Color{1, 1, 1, 1};
    }
}

// On other level types the two buttons are destroyed, not just hidden. Normal levels start with
// them inactive, and the speed control is connected to its toggle while that is still hidden.
void LevelSetUp::SetUpFastForward() {
    // Only normal levels have the speed and offer buttons.
    if (session.currentLevelData->levelType != LevelType::Normal) {
        if (ds::GameObject* o = wiring.AddLoopsForRVButton.get())
            ds::GameObject::Destroy(*o);
        if (ds::GameObject* o = wiring.FastForwardButton.get())
            ds::GameObject::Destroy(*o);
        // Cleared along with the objects, so later reads of this wiring find null, which the offer
        // code treats as having no button.
        wiring.AddLoopsForRVButton = nullptr;
        wiring.FastForwardButton = nullptr;
        return;
    }
    if (ds::GameObject* o = wiring.FastForwardButton.get()) {
        o->SetActive(false);
        if (auto* toggle = o->GetComponent<FastForwardControl>())
            session.speed.FollowToggle(*toggle);
    }
    if (ds::GameObject* o = wiring.AddLoopsForRVButton.get())
        o->SetActive(false);
    if (ds::GameObject* o = wiring.SkipLoopsForRVButton.get())
        o->SetActive(false);
}

// The old skin is removed only after a template was found, so an unknown name leaves the holder as
// it is. The new object is named by the part after the last slash; without a slash npos + 1 wraps
// to 0 and the whole name is used.
void LevelSetUp::SetUpBucketSkin() {
    ds::GameObject* holder = wiring.PaintItemPlaceholder.get();
    if (holder == nullptr || !wiring.PaintingItemTemplates)
        return;
    const std::optional<std::string> name =
        replaying ? std::optional<std::string>(recorder.Log().skin)
                  : ProgressHelper::Instance().CurrentPaintingItemTemplate();
    if (!name || name->empty())
        return;
    // Set before the template is looked up, so the log keeps the chosen name even if no template
    // answers to it.
    skinName = *name;
    ds::Template skin = wiring.PaintingItemTemplates(*name);
    if (!skin)
        return;
    for (ds::GameObject* child : holder->children()) ds::GameObject::Destroy(*child);
    // Named by the item alone ("bucket7_2"), so a path to it reads plainly.
    ds::GameObject& made =
        ds::GameObject::Instantiate(skin, holder, name->substr(name->find_last_of('/') + 1));
    const PaintContainer* can = session.paintContainerObject;
    if (can == nullptr || can->Painters.size() <= 1)
        return;
    made.transform().SetLocalScale(MultiHoleSkinScale(CanSkins::ModelName(*name)));
}

// Looks for words in the lower-cased name, and a match replaces the whole scale. "MilkJug" first
// gets the jug's {2.1, 1, 2.1} and then ends with the milk's {2.5, 1.2, 2.5}. A name without a
// known word keeps {2, 1, 2}.
glm::vec3 LevelSetUp::MultiHoleSkinScale(const std::string& modelName) {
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

// Level index 0 alone has the tutorial. With a services dialog open nothing is shown or hidden
// here, and the true passed back by Run tells that the tutorial is still due.
bool LevelSetUp::ChooseTutorialOrGoal() {
    if (session.LevelIndex() != 0) {
        session.HideTutorialAndGoal();
        session.ShowGoalText();
        return false;
    }
    if (session.services->IsServicesDialogOpen())
        return true;
    session.ShowTutorial();
    return false;
}

// The row is copied after the loop rules have changed it. ApplyLoopRules therefore leaves a
// replayed row alone; otherwise the plus loops would be added twice. The floor and skin names stay
// empty if none was chosen.
void LevelSetUp::RecordLevel() {
    // The throw log keeps the row as it is played.
    if (!recorder.Recording())
        return;
    ThrowLog& log = recorder.RecordingLog();
    log.levelIndex = session.LevelIndex();
    log.level = *session.currentLevelData;
    log.floor = floorName;
    log.skin = skinName;
}

}  // namespace game
