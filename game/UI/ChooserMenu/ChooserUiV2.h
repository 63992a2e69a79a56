#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UIDrawList.h"
#include "game/Data/LevelChoices.h"
#include "game/UI/ChooserMenu/PickerOwner.h"

namespace ds {
class Text;
class UIImage;
struct PointerEventData;
}  // namespace ds

namespace game {

class BlackOverlay;
class ColorPickV2;
class HoleSizeScript;
class LevelPreparation;
class ProgressDot;
struct LevelData;

// The staged preparation's stages, in the order the player meets them.
enum class LevelPreperationStage {
    SelectColor = 0,
    PourColor = 1,
    SelectSkin = 2,
    SelectHoleSize = 3,
    DrillHole = 4,
};

// The staged preparation screen: the player picks a colour and holds to pour it into the can
// (twice for a two-colour level), watches the lid close and the can go up on its hinge, picks
// a skin, picks a hole size and holds to drill it; then the game scene loads behind a fade.
// The 3D set piece (LevelPreparation) shows every step; the choices go into the current
// level row. In improved mode the Next buttons stay hidden and each choice advances by itself.
class ChooserUiV2 : public ds::Component, public PickerOwner {
public:
    using ObjectRef = ds::Ref<ds::GameObject>;

    // The swatch row, its panel (with a "FadeOut" trigger) and how a swatch is made.
    ObjectRef colorsContainer, colorsRootContainer;
    std::function<ColorPickV2&(ds::GameObject& parent)> colorTemplate;
    // The agent dialog: who asks, and the next level's canvas and colours.
    ObjectRef agentContainer, vipAgentContainer, agentBubble;
    ds::Ref<ds::UIImage> agentImage, NextLevelCanvas, NextLevelPaint1, NextLevelPaint2;
    std::optional<ds::Sprite> maleSprite, femaleSprite, paintColorCircleNoStroke,
        paintColorCircleStroke;
    // Canvas sprites by CanvasShape (Normal, Circle, Heart, Star, Triangle).
    std::array<std::optional<ds::Sprite>, 5> canvasSprites;
    // Stage widgets.
    ds::Ref<ds::Text> selectColorText;
    ObjectRef selectColorTextContainer, selectColorNextButton, pressAndHoldText, tutorialInfinity,
        tutorialDrill, infinityImage, skinsContainerRoot, selectSkinTextContainer,
        selectSkinNextButton, holeSizesContainerRoot, selectHoleSizeTextContainer,
        selectHoleSizeNextButton;
    ds::Ref<HoleSizeScript> smallHoleSize, mediumHoleSize, largeHoleSize;
    // Progress: the slider (0..1) with its fill, and the four step markers.
    ObjectRef progressSlider;
    ds::Ref<ds::UIImage> progressFillImage;
    ds::Ref<ProgressDot> progressDot, progressDot1, progressDot2, progressDot3;
    ds::Ref<BlackOverlay> blackOverlay;
    // Puts the ad-not-ready popup up under the screen.
    std::function<void(ds::GameObject& parent)> adNotReadyTemplate;
    ds::Ref<LevelPreparation> levelPreparation;
    ObjectRef levelPreparationCamera;
    // The services facade; null means none (offline, gates proceed at once).
    SessionServices* services = nullptr;
    // Loads the game scene once the screen is black; "MainScene" unless a test replaces it.
    std::function<void()> loadGameScene;

    // Progress a second while pouring or drilling.
    float pouringSpeed = 0.25f;
    // How far the pour stream may move off the can's centre.
    float bucketRadius = 0.22f;
    // Base spacing of pour haptics, in progress units.
    float hapticFrequency = 0.02f;

    void OnNewColorSelected(ColorPickV2& colorPick, bool simulateNextButton) override;
    void OnSelectColorNextButtonPressed();
    void OnSelectSkinNextButtonPressed();
    // A skin picked by the player (improved mode advances 0.9 s after the last pick).
    void ChooseItemWithDelay(const std::string& selectedBucketName);
    void SetHoleSize(int holeSize);
    void SetHoleSize(int holeSize, bool simulateNextButton);
    void OnSelectHoleSizeNextButtonPressed();
    void OnPointerDown(const ds::PointerEventData& data);
    void OnPointerUp(const ds::PointerEventData& data);
    void ShowAdNotReady() override;
    int GetNumberOfColumns() const;

    SessionServices* PickerServices() override { return services; }

    // What the screen shows and holds, for its owner and tests.
    LevelPreperationStage Stage() const { return currentStage; }
    int CurrentColumn() const { return currentColumnIndex; }
    float Progress() const { return sliderValue; }
    float DrillProgress() const { return drillProgressValue; }
    HoleSize CurrentHoleSize() const { return currentHoleSize; }
    ds::Color SelectedColor() const { return selectedColor; }
    ds::Color TryColor() const { return tryColor; }
    const std::vector<ColorPickV2*>& ColorOptions() const { return colorOptions; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ActivateStageObjects();
    ds::Routine FirstStageFadeIn();
    ds::Routine SecondStageFadeIn();
    ds::Routine BucketSelectStageFadeIn();
    ds::Routine HolesStageFadeIn();
    ds::Routine DrillStageFadeIn();
    ds::Routine AnimateIntoSkinSelectScreen();
    void StartPouringPaint();
    void PausePouringPaint();
    void StopPouringPaint();
    void StartDrilling();
    void PauseDrilling();
    void StopDrilling();
    void PourStep(float dt);
    void DrillStep(float dt);
    void OnSelectColorNextButtonPressedProcess();
    void OnSelectSkinNextButtonPressedProcess();
    void OnSelectHoleSizeNextButtonPressedProcess();
    void SetLevelColors();
    void SetSpacingOfColors();
    void UpdateColorPickerList();
    void SetAgentDialog();
    void SetProgress(float value);
    void SetFillColor(ds::Color color, float alpha);
    void Gate(const std::string& location, std::function<void()> process);
    void Restart(ds::RoutineHandle& handle, ds::Routine routine);

    LevelPreperationStage currentStage = LevelPreperationStage::SelectColor;
    HoleSize currentHoleSize = HoleSize::Small;
    bool isReadyToDrill = false, isDrilling = false, isDrillingAutomatically = false;
    float drillProgressValue = 0.0f;
    float sliderValue = 0.0f;
    std::array<ds::Color, 2> levelColors{};
    std::vector<ColorPickV2*> colorOptions;
    ds::Color tryColor = LevelChoices::kNoTryColor;
    ds::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<LevelData> currentLevelData;
    int numberOfColumns = 1;
    int currentColumnIndex = 0;
    bool isReadyToPourPaint = false, isPouring = false;
    ds::Ref<ds::GameObject> currentPaint;
    float currentHapticValue = 0.0f, nextHapticValue = 0.0f;
    bool configLevelPrepImproved = false;
    std::string selectedBucketName;
    ds::RoutineHandle firstStageFadeIn, secondStageFadeIn, bucketsStageFadeIn, holesStageFadeIn,
        drillStageFadeIn;
    bool started = false;
};

}  // namespace game
