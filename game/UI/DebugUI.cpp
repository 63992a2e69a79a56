/*
 * Owns the tester panel's state and its connection to the overlay. Create builds one object
 * holding the paint tuner and this component; Awake then makes the log and, with the tools
 * enabled, the corner button, the stored overrides and the overlay panel that calls DrawPanel.
 * Show and Hide switch the whole overlay, while separate flags choose the sections drawn inside
 * it. ReloadRemote fetches the remote tables one after another and then loads the active scene
 * again.
 */
#include "game/UI/DebugUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Debug/DebugOverlay.h"
#include "engine/Debug/LogRing.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/DebugingConstants.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/UI/DebugPaintSettings.h"
#include "game/UI/DebugRemoteConfigSettings.h"

namespace game {

namespace {

constexpr int kButtonSortingOrder = 1000;

const char* TypeName(LevelType type) {
    // There is no default case, so compilers that check enum switches can warn when a level type
    // is added. Normal, and a number outside the enum, reach the final return.
    switch (type) {
        case LevelType::Bonus:
            return "Bonus";
        case LevelType::CrazyCool:
            return "CrazyCool";
        case LevelType::Normal:
            break;
    }
    return "Normal";
}

// Null when there is no current render system, so callers check the result before using it.
ds::DebugOverlay* Overlay() {
    ds::RenderSystem* render = ds::RenderSystem::Current();
    return render != nullptr ? render->overlay() : nullptr;
}

}  // namespace

DebugUI& DebugUI::Create() {
    if (instance != nullptr)
        return *instance;
    ds::GameObject& root = ds::GameObject::Create("DebugUI");
    // The tuner is added first so that Awake finds it with GetComponent instead of adding its own.
    root.AddComponent<DebugPaintSettings>();
    return root.AddComponent<DebugUI>();
}

std::string DebugUI::UpdateDebugText() {
    ProgressHelper& progress = ProgressHelper::Instance();
    // May be empty, in which case number and type print as "-".
    auto row = progress.GetCurrentLevel();
    // The stored level counts from 0, so level 0 is shown as "Current Level:1".
    return "Current Level:" + std::to_string(progress.CurrentLevel() + 1) +
           "\nLevel Number: " + (row ? std::to_string(row->levelNumber) : "-") +
           " LevelType: " + (row ? TypeName(row->levelType) : "-") +
           "\nCoins:" + std::to_string(progress.Coins()) +
           "\nFloor item:" + progress.CurrentFloorName() +
           "\nBucket item:" + progress.CurrentBucketName() +
           "\nLanguage:" + Localization::Instance().CurrentLanguageId();
}

void DebugUI::Awake() {
    // The tuner sits on the same object, so it also survives the scene load that its Apply routine
    // starts and waits for.
    ds::SceneManager::DontDestroyOnLoad(gameObject());
    instance = this;
    paintSettings = gameObject().GetComponent<DebugPaintSettings>();
    if (paintSettings == nullptr)
        paintSettings = &gameObject().AddComponent<DebugPaintSettings>();
    shown = false;
    logShown = false;
    remoteConfigShown = false;
    paintSettings->ClosePaintSettings();
    // Created before the panel is registered, because DrawLog uses it without a null check.
    log = std::make_unique<ds::LogRing>();
    // Without the tools a run has no button, no panel and no overrides; the named commands
    // still answer scripts.
    if (DebugingConstants::ToolsEnabled()) {
        BuildButton();
        DebugRemoteConfigSettings::LoadRemoteConfigSettings();
        // Without an overlay panelId stays 0, which OnDestroy takes to mean that no panel was
        // added.
        if (ds::DebugOverlay* overlay = Overlay())
            panelId = overlay->AddPanel("Debug", [this] { DrawPanel(); });
    }
    RefreshText();
}

void DebugUI::OnDestroy() {
    // The panel callback captures this object, so it has to be removed before the object goes
    // away. The overlay is looked up again because it may no longer exist.
    if (ds::DebugOverlay* overlay = Overlay(); overlay != nullptr && panelId != 0)
        overlay->RemovePanel(panelId);
    if (instance == this)
        instance = nullptr;
}

void DebugUI::BuildButton() {
    // Parented to the panel object, so the button stays through scene loads with it.
    ds::GameObject& canvasObject = ds::GameObject::Create("DebugButtonCanvas", &gameObject());
    canvasObject.AddComponent<ds::RectTransform>();
    canvasObject.AddComponent<ds::Canvas>().sortingOrder = kButtonSortingOrder;
    ds::Button& button = ds::UIFactory::CreateButton(
        canvasObject, "DebugButton", "DBG", {0.0f, 0.0f}, {120.0f, 120.0f},
        ds::Color{0.1f, 0.1f, 0.1f, 0.55f}, {70.0f, 70.0f});
    // One short line: the label never wraps inside the small corner button.
    if (ds::GameObject* label = button.gameObject().FindChild("Text"))
        if (auto* text = label->GetComponent<ds::Text>()) {
            text->wrap = false;
            text->fontSize = 40.0f;
        }
    if (DebugingConstants::IsDebugMenuButtonHidden) {
        // No image and a clear colour: invisible, yet taps still land on it.
        if (auto* image = button.gameObject().GetComponent<ds::UIImage>()) {
            image->sprite.reset();
            image->color = ds::Color{1.0f, 1.0f, 1.0f, 0.0f};
        }
        // The label has its own text component, so clearing the image alone would leave "DBG" on
        // screen.
        if (ds::GameObject* label = button.gameObject().FindChild("Text"))
            label->SetActive(false);
    }
    buttonClick = button.onClick.Subscribe([this] { shown ? Hide() : Show(); });
    buttonExists = true;
}

void DebugUI::Show() {
    // The flag is set even when no overlay exists, so the button's toggle keeps alternating.
    shown = true;
    RefreshText();
    if (ds::DebugOverlay* overlay = Overlay())
        overlay->SetVisible(true);
}

void DebugUI::Hide() {
    shown = false;
    if (ds::DebugOverlay* overlay = Overlay())
        overlay->SetVisible(false);
}

void DebugUI::ShowPaintSettings() {
    paintSettings->OpenPaintSettings();
}

void DebugUI::ClearLog() {
    log->Clear();
}

void DebugUI::ReloadRemoteLevels() {
    // A call during a running reload is ignored; replacing the handle would lose track of the
    // first routine.
    if (!reloading.Running())
        reloading = StartRoutine(ReloadRemote());
}

ds::Routine DebugUI::ReloadRemote() {
    ds::AsyncResult<bool> levels;
    // The callback takes its own copy of the result handle, and resolving it lets the routine
    // continue. It resolves true whatever it is passed, so the next steps run in either case.
    LevelDataProvider::Instance().LoadRemoteLevels([levels](const auto&) { levels.Resolve(true); });
    co_await levels;
    co_await ProgressHelper::Instance().LoadRemoteStoreItems();
    ds::AsyncResult<bool> palettes;
    // The outcome is passed on but not examined after the await, so the scene is loaded again even
    // when ok is false.
    ColorPaletteProvider::Instance().LoadRemoteData([palettes](bool ok) { palettes.Resolve(ok); });
    co_await palettes;
    // Comes last, so that the scene starts after all three loads have finished.
    ds::SceneManager::LoadScene(ds::SceneManager::ActiveScene().name());
}

}  // namespace game
