#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UIDrawList.h"
#include "game/Data/ColorPalette.h"
#include "game/Data/LevelData.h"
#include "game/UI/ChooserMenu/PickerOwner.h"

namespace ds {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
class UIImage;
}  // namespace ds

namespace game {

class BucketColumn;
class Menu;
class MulticolorBucket;
class MulticolorPick;

enum class ChooserType { SingleHole = 0, MultiHole = 1 };

// The classic one-screen preparation of the menu. SingleHole (every level but crazy-cool
// ones): a bucket picture with one or two colour layers and a row of swatches; each tap paints
// the flashing layer and writes its picked colour into the current level row. MultiHole
// (crazy-cool levels): hole-count buckets (those above the level's count behind a rewarded
// video) and the palette tiles of the chosen count. Play starts the level after the
// interstitial gate. The layout lives in ChooserLayout; this class holds the behaviour.
class ChooserUI : public ds::Component, public PickerOwner {
public:
    using ObjectRef = ds::Ref<ds::GameObject>;
    using ImageRef = ds::Ref<ds::UIImage>;

    ObjectRef colorsContainer, colorsRootContainer;
    // A ColorPick swatch under a parent.
    std::function<void(ds::GameObject& parent, const std::string& name)> colorTemplate;
    ObjectRef bucketContainer;
    ds::Ref<BucketColumn> bucketColorSingle, bucketColorDoubleBottom, bucketColorDoubleTop;
    // The agent dialog.
    ImageRef NextLevelCanvas, NextLevelPaint1, NextLevelPaint2, agentImage;
    std::array<std::optional<ds::Sprite>, 5> canvasSprites;  // Normal..Triangle
    std::optional<ds::Sprite> paintColorCircleNoStroke, paintColorCircleStroke, maleSprite,
        femaleSprite;
    ds::Ref<ds::Button> nextButton;
    ds::Ref<ds::Text> selectColorText;
    ObjectRef agentContainer, vipAgentContainer, multiholeBucketsContainer;
    // A MulticolorPick tile.
    ds::Template multicolorsContainer;
    std::array<ds::Ref<MulticolorBucket>, 6> buckets;  // 2, 3, 4, 5, 6, 8 holes
    std::array<std::optional<ds::Sprite>, 6> bucketSprites;

    ColorPalette currentColorPalette;
    std::vector<ColorPalette> currentAvailableColorPalettes;
    std::vector<ds::Ref<MulticolorPick>> currentMulticolorPicks;
    ChooserType chooserType = ChooserType::SingleHole;
    std::array<ds::Color, 2> levelColors{};
    ds::Color tryColor{0, 0, 0, 0};
    std::shared_ptr<LevelData> currentLevelData;
    int numberOfColumns = 1;
    int currentColumnIndex = 0;

    // The menu whose StartGame Play calls; may be null.
    Menu* menu = nullptr;
    // Ads and analytics (the menu's); null means none: offline, no video ready.
    SessionServices* services = nullptr;
    // Puts up the ad-not-ready popup under a parent.
    std::function<void(ds::GameObject& parent)> adNotReadyTemplate;
    // Called when the panel's own layout should change: (isTablet, isLandscape).
    std::function<void(bool tablet, bool landscape)> arrange;

    static constexpr std::array<int, 6> kBucketHoles{2, 3, 4, 5, 6, 8};

    void OnColorChosen(ds::Color color) override;
    void SetSelectedColumn(int index);
    void OnMulticolorChosen(const ColorPalette& colorPalette) override;
    void UpdateMulticolorPickerList(int numberOfHoles) override;
    void UnselectAllColorPicks() override;
    void UnselectAllBuckets(int selectBucketWithNumberOfHoles) override;
    void UpdateMultiholeBuckets();
    void ShowAdNotReady() override;
    void StartGame();
    void SetupForIpad();

    SessionServices* PickerServices() override;
    const ds::Sprite* BucketSprite(int numberOfHoles) const override;

    // Swatch spacing for a screen aspect (width / height): 54, plus (a − 0.4618) × 218.47 up
    // to 999 when that is positive.
    static float SpacingFor(float aspect);
    // The aspect the row's spacing is computed for: the screen's, or 0.75 on a landscape one.
    static float RowAspect(float aspect);

protected:
    void OnEnable() override;

private:
    void StartUp();
    void StartSingleHole(const LevelData& row);
    void StartMultiHole(const LevelData& row);
    void UpdateColorPickerList();
    void SetAgentDialog();
    void SetSpacingOfColors();
    void SetTitle(const std::string& key);
    void LogLevelStart(const LevelData& row);
    // Sizes the scrolling row's content to its children.
    void FitRow(float itemWidth, int count);
    static void Show(const ObjectRef& object, bool shown);
    bool started = false;
};

}  // namespace game
