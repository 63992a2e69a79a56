/*
 * Fills the panel from one level row shared with the rest of the game. Enabling picks the mode
 * and, the first time only, runs StartUp, which sets the spacing before any swatch or tile is
 * built because the row's width is measured with it. Picks then call back through PickerOwner, and
 * each choice is written straight into currentLevelData, so Play has nothing left to commit. With
 * two layers, currentColumnIndex ties picture and data together: it names the layer the next
 * colour goes to, 0 for the bottom and 1 for the top.
 */
#include "game/UI/ChooserMenu/ChooserUI.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/ColorPaletteProvider.h"
#include "game/Data/LevelChoices.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Managers/SessionServices.h"
#include "game/UI/ChooserMenu/BucketColumn.h"
#include "game/UI/ChooserMenu/ColorPick.h"
#include "game/UI/ChooserMenu/MulticolorBucket.h"
#include "game/UI/ChooserMenu/MulticolorPick.h"
#include "game/UI/ChooserMenu/PickerVideo.h"
#include "game/UI/Menu.h"
#include "game/Utils/AspectRatio.h"

namespace game {

namespace {
constexpr ds::Color kCream{1.0f, 0.9490196f, 0.8f, 1.0f};
}  // namespace

void ChooserUI::Show(const ObjectRef& object, bool shown) {
    if (ds::GameObject* o = object.get())
        o->SetActive(shown);
}

SessionServices* ChooserUI::PickerServices() {
    return services;
}

// Finds the slot in kBucketHoles and returns the sprite of the same slot, so 8 holes gives slot 5.
// A count without a bucket, such as 7, and a slot without a sprite both give null. The pointer
// leads into this component's own array and must not outlive it.
const ds::Sprite* ChooserUI::BucketSprite(int numberOfHoles) const {
    for (std::size_t i = 0; i < kBucketHoles.size(); ++i)
        if (kBucketHoles[i] == numberOfHoles && bucketSprites[i])
            return &*bucketSprites[i];
    return nullptr;
}

float ChooserUI::RowAspect(float aspect) {
    // On a landscape screen the row has half the width, as on a tablet held upright.
    return aspect > 1.0f ? 0.75f : aspect;
}

float ChooserUI::SpacingFor(float aspect) {
    // An aspect of 0.5625 gives 0.1007 × 218.47 ≈ 22, so a spacing of about 76; 0.75 gives about
    // 63 + 54 = 117. RowAspect never passes more than 1, which gives about 172, so the row itself
    // stays well below the cap.
    const float x = (aspect - 0.4618f) * 218.47f;
    return x < 0.0f ? 54.0f : std::min(x, 999.0f) + 54.0f;
}

void ChooserUI::OnEnable() {
    const auto row = ProgressHelper::Instance().GetCurrentLevel();
    chooserType = row && row->levelType == LevelType::CrazyCool ? ChooserType::MultiHole
                                                                : ChooserType::SingleHole;
    // numberOfColumns starts at 1 and becomes 2 in StartSingleHole, so this acts when a two-layer
    // panel is shown again and puts the flash back on the bottom layer.
    if (chooserType == ChooserType::SingleHole && numberOfColumns == 2) {
        if (BucketColumn* top = bucketColorDoubleTop.get())
            top->SetFlashing(false);
        if (BucketColumn* bottom = bucketColorDoubleBottom.get())
            bottom->SetFlashing(true);
    }
    if (!started) {
        // Set before StartUp, so the panel counts as started even if there is no level and StartUp
        // returns early.
        started = true;
        StartUp();
    }
}

void ChooserUI::StartUp() {
    // Comes before anything that measures the row, since the arrange callback may change the view
    // size that FitRow reads.
    if (AspectRatio::GetAspectRatio() > 0.7f)
        SetupForIpad();
    currentLevelData = ProgressHelper::Instance().GetCurrentLevel();
    // Must precede both start branches: FitRow adds this spacing into the content width.
    SetSpacingOfColors();
    if (!currentLevelData)
        return;
    LogLevelStart(*currentLevelData);
    if (chooserType == ChooserType::MultiHole)
        StartMultiHole(*currentLevelData);
    else
        StartSingleHole(*currentLevelData);
}

// A crazy-cool level sends two events, the first with its number and online flag and the second
// with an empty parameter object. Other levels send a single MissionStarted with bonus or normal
// as the type.
void ChooserUI::LogLevelStart(const LevelData& row) {
    if (services == nullptr)
        return;
    const int online = services->HasFacade() && services->IsConnected() ? 1 : 0;
    EventParams params = EventParams::object();
    if (row.levelType == LevelType::CrazyCool) {
        params[AnalyticsParameterNames::VipLevelID] = row.levelNumber;
        params[AnalyticsParameterNames::Online] = online;
        services->LogCustomEvent(AnalyticsEventNames::VipLevelStarted, params);
        services->LogCustomEvent(AnalyticsEventNames::OptionalMissionStarted,
                                 EventParams::object());
        return;
    }
    params[AnalyticsParameterNames::MissionID] = row.levelNumber;
    params[AnalyticsParameterNames::MissionType] = row.levelType == LevelType::Bonus
                                                       ? AnalyticsParameterValues::BonusLevel
                                                       : AnalyticsParameterValues::NormalLevel;
    params[AnalyticsParameterNames::Online] = online;
    services->LogCustomEvent(AnalyticsEventNames::MissionStarted, params);
}

void ChooserUI::SetTitle(const std::string& key) {
    if (ds::Text* text = selectColorText.get())
        text->text = Localization::Instance().GetString(key);
}

void ChooserUI::StartMultiHole(const LevelData& row) {
    SetTitle("colorselect.title.selectColorsAndHoles");
    Show(agentContainer, false);
    Show(vipAgentContainer, true);
    Show(multiholeBucketsContainer, true);
    Show(bucketContainer, false);
    // The palettes come before the buckets, because UpdateMultiholeBuckets takes its hole count
    // from the currentColorPalette that this call sets.
    UpdateMulticolorPickerList(row.numberOfHoles);
    // Without palettes for the level's count there is nothing to set the buckets up from.
    if (!currentAvailableColorPalettes.empty())
        UpdateMultiholeBuckets();
}

void ChooserUI::StartSingleHole(const LevelData& row) {
    Show(agentContainer, true);
    Show(vipAgentContainer, false);
    Show(multiholeBucketsContainer, false);
    Show(bucketContainer, true);
    levelColors = {row.startColor, row.endColor};
    numberOfColumns = LevelChoices::NumberOfColumns(row);
    // Earlier picks are cleared, then the level's own colours are replayed through OnColorChosen
    // below, so the picture and the row start out in agreement. `row` is the same object as
    // *currentLevelData.
    LevelChoices::ResetPickedColors(*currentLevelData);
    SetTitle(numberOfColumns == 1 ? "colorselect.title.selectColor"
                                  : "colorselect.title.selectColors");
    const bool two = numberOfColumns == 2;
    if (BucketColumn* single = bucketColorSingle.get())
        single->gameObject().SetActive(!two);
    for (const auto* column : {&bucketColorDoubleBottom, &bucketColorDoubleTop})
        if (BucketColumn* c = column->get())
            c->gameObject().SetActive(two);
    // The layers answer taps only when there are two to choose from.
    if (ds::GameObject* bucket = bucketContainer.get())
        for (const char* tap : {"BottomColumnTap", "TopColumnTap"})
            if (ds::GameObject* area = bucket->FindChild(tap))
                area->SetActive(two);
    // With the index at 0, the end colour goes to the bottom layer and moves the index to 1; the
    // start colour then goes to the top and brings it back to 0, leaving the bottom layer
    // flashing. With a single layer only the start colour is used.
    if (two)
        OnColorChosen(row.endColor);
    OnColorChosen(row.startColor);
    UpdateColorPickerList();
    SetAgentDialog();
}

void ChooserUI::OnColorChosen(ds::Color color) {
    if (!currentLevelData)
        return;
    LevelData& row = *currentLevelData;
    if (numberOfColumns == 1) {
        if (BucketColumn* single = bucketColorSingle.get())
            single->SetColor(color);
        LevelChoices::PickSingleColor(row, color, tryColor);
    } else {
        BucketColumn* bottom = bucketColorDoubleBottom.get();
        BucketColumn* top = bucketColorDoubleTop.get();
        // The painted layer stops flashing and the other one begins, which shows where the next
        // colour will land.
        BucketColumn* painted = currentColumnIndex == 0 ? bottom : top;
        BucketColumn* other = currentColumnIndex == 0 ? top : bottom;
        if (painted != nullptr) {
            painted->SetColor(color);
            painted->SetFlashing(false);
        }
        if (other != nullptr)
            other->SetFlashing(true);
        LevelChoices::PickColumnColor(row, currentColumnIndex, color, tryColor);
    }
    // Two layers alternate 0, 1, 0; a single layer stays at 0 because 1 % 1 is 0. The max keeps
    // the divisor from being zero.
    currentColumnIndex = (currentColumnIndex + 1) % std::max(numberOfColumns, 1);
}

// Overrides the alternation: the next colour goes to the given layer. Both flashes are set so that
// the picture agrees with the index.
void ChooserUI::SetSelectedColumn(int index) {
    currentColumnIndex = index;
    if (BucketColumn* top = bucketColorDoubleTop.get())
        top->SetFlashing(index == 1);
    if (BucketColumn* bottom = bucketColorDoubleBottom.get())
        bottom->SetFlashing(index == 0);
}

void ChooserUI::UpdateColorPickerList() {
    ds::GameObject* row = colorsContainer.get();
    if (row == nullptr || !colorTemplate || !currentLevelData)
        return;
    std::vector<ds::Color> unlocked, locked;
    LevelDataProvider::Instance().GetAllColors(unlocked, locked);
    for (ds::GameObject* child : row->children()) ds::GameObject::Destroy(*child);
    int index = 0;
    auto add = [&](ds::Color color, bool isLocked, bool tryButton) {
        const std::string name = "Swatch" + std::to_string(++index);
        colorTemplate(*row, name);
        // The template returns nothing, so the new swatch is fetched as the row's last child.
        ds::GameObject* made = row->children().back();
        if (auto* pick = made->GetComponent<ColorPick>())
            pick->SetColorPick(color, *this, isLocked, tryButton);
    };
    // The first swatch is white, or black on a white canvas, so that it differs from the canvas.
    add(currentLevelData->canvasColor == ds::Color::White() ? ds::Color::Black()
                                                            : ds::Color::White(),
        false, false);
    for (const ds::Color& c : unlocked) add(c, false, false);
    for (std::size_t i = 0; i < locked.size(); ++i) {
        // Only the first locked colour gets the try button. It becomes tryColor, and its
        // impression is logged when the row is built, not when the swatch is scrolled into view.
        const bool offered = i == 0;
        add(locked[i], true, offered);
        if (offered) {
            tryColor = locked[i];
            PickerVideo::LogImpression(
                PickerServices(), PickerVideo::ColorAward(tryColor, currentLevelData->levelNumber));
        }
    }
    FitRow(row->children().empty()
               ? 0.0f
               : row->children().front()->GetComponent<ds::RectTransform>()->sizeDelta.x,
           index);
}

void ChooserUI::FitRow(float itemWidth, int count) {
    ds::GameObject* row = colorsContainer.get();
    ds::GameObject* root = colorsRootContainer.get();
    if (row == nullptr || root == nullptr)
        return;
    auto* layout = row->GetComponent<ds::HorizontalLayoutGroup>();
    auto* content = row->GetComponent<ds::RectTransform>();
    auto* view = root->GetComponent<ds::RectTransform>();
    if (layout == nullptr || content == nullptr || view == nullptr)
        return;
    // Ten items 100 wide with a spacing of 54 need 1000 + 9 × 54 = 1486 plus the padding. The max
    // with 0 avoids a negative gap when there are no items, and a short row is widened to fill the
    // view.
    const float width = count * itemWidth + std::max(count - 1, 0) * layout->spacing +
                        layout->paddingLeft + layout->paddingRight;
    content->sizeDelta.x = std::max(width, view->sizeDelta.x);
}

void ChooserUI::SetAgentDialog() {
    if (!currentLevelData)
        return;
    const LevelData& row = *currentLevelData;
    if (ds::UIImage* agent = agentImage.get()) {
        const auto& sprite = row.levelNumber % 2 != 0 ? femaleSprite : maleSprite;
        if (sprite) {
            agent->sprite = sprite;
            agent->color = ds::Color::White();
        }
    }
    auto paint = [this](const ImageRef& image, ds::Color color) {
        if (ds::UIImage* i = image.get()) {
            i->color = color;
            // White and cream paints take the stroke circle, other colours the plain one. If that
            // sprite was not supplied, the tint still applies and the old sprite stays.
            const bool stroke = color == ds::Color::White() || color == kCream;
            if (const auto& sprite = stroke ? paintColorCircleStroke : paintColorCircleNoStroke)
                i->sprite = sprite;
        }
    };
    paint(NextLevelPaint1, row.startColor);
    paint(NextLevelPaint2, row.endColor);
    if (ds::UIImage* canvas = NextLevelCanvas.get()) {
        canvas->color = row.canvasColor;
        const int shape = static_cast<int>(row.canvasShape);
        // The shape's enum value is the index into canvasSprites; a value of 5 or more keeps the
        // current sprite.
        if (shape < 5 && canvasSprites[static_cast<std::size_t>(shape)])
            canvas->sprite = canvasSprites[static_cast<std::size_t>(shape)];
    }
    if (ds::UIImage* p1 = NextLevelPaint1.get())
        p1->gameObject().SetActive(true);
    if (ds::UIImage* p2 = NextLevelPaint2.get())
        p2->gameObject().SetActive(row.startColor != row.endColor);
}

void ChooserUI::SetSpacingOfColors() {
    if (ds::GameObject* row = colorsContainer.get())
        if (auto* layout = row->GetComponent<ds::HorizontalLayoutGroup>())
            layout->spacing = SpacingFor(RowAspect(AspectRatio::GetAspectRatio()));
}

void ChooserUI::OnMulticolorChosen(const ColorPalette& colorPalette) {
    if (currentLevelData)
        LevelChoices::SetPalette(*currentLevelData, colorPalette);
}

// Rebuilds the tiles for one hole count and preselects the first palette. If none matches, the old
// tiles and lists are already cleared and currentColorPalette keeps its former value, which is why
// StartMultiHole tests the list before going on.
void ChooserUI::UpdateMulticolorPickerList(int numberOfHoles) {
    ds::GameObject* row = colorsContainer.get();
    if (row == nullptr)
        return;
    for (ds::GameObject* child : row->children()) ds::GameObject::Destroy(*child);
    currentMulticolorPicks.clear();
    currentAvailableColorPalettes.clear();
    for (const ColorPalette& p : ColorPaletteProvider::Instance().CrazyCoolColorPalettes())
        if (p.holeCount == numberOfHoles)
            currentAvailableColorPalettes.push_back(p);
    if (currentAvailableColorPalettes.empty()) {
        ds::Log::Error("Color palette not found or is empty");
        return;
    }
    currentColorPalette = currentAvailableColorPalettes.front();
    int index = 0;
    for (const ColorPalette& palette : currentAvailableColorPalettes) {
        ds::GameObject& tile = ds::GameObject::Instantiate(multicolorsContainer, row,
                                                           "Palette" + std::to_string(++index));
        if (auto* pick = tile.GetComponent<MulticolorPick>()) {
            pick->SetColorPick(palette, *this, false, false, numberOfHoles);
            currentMulticolorPicks.emplace_back(pick);
        }
    }
    UnselectAllColorPicks();
    if (MulticolorPick* first =
            currentMulticolorPicks.empty() ? nullptr : currentMulticolorPicks.front().get())
        first->SetSelected(true);
    // Writes the preselected palette into the level row, so the row holds one even if the player
    // never taps a tile.
    OnMulticolorChosen(currentColorPalette);
    const auto& first = row->children().back();
    FitRow(first->GetComponent<ds::RectTransform>()->sizeDelta.x, index);
}

void ChooserUI::UnselectAllColorPicks() {
    if (chooserType != ChooserType::MultiHole)
        return;
    for (const auto& pick : currentMulticolorPicks)
        if (MulticolorPick* p = pick.get())
            p->SetSelected(false);
}

// Despite its name this also selects: the bucket whose numberOfHoles equals the argument is
// marked, and the others are cleared.
void ChooserUI::UnselectAllBuckets(int selectBucketWithNumberOfHoles) {
    for (const auto& bucket : buckets)
        if (MulticolorBucket* b = bucket.get())
            b->SetSelected(b->numberOfHoles == selectBucketWithNumberOfHoles);
}

void ChooserUI::UpdateMultiholeBuckets() {
    const int h = currentColorPalette.holeCount;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (MulticolorBucket* b = buckets[i].get()) {
            // With a palette of 4 holes the 2, 3 and 4 buckets are open and 5, 6 and 8 are locked.
            // buckets, bucketSprites and kBucketHoles share one slot order, so a change to one
            // needs the same change in the others.
            const bool locked = kBucketHoles[i] > h;
            b->SetBucket(*this, bucketSprites[i] ? &*bucketSprites[i] : nullptr, locked, locked);
        }
    }
    UnselectAllBuckets(h);
}

void ChooserUI::ShowAdNotReady() {
    if (adNotReadyTemplate)
        adNotReadyTemplate(gameObject());
}

void ChooserUI::StartGame() {
    // The ad may finish after the panel is gone, so the callback holds a Ref and looks the
    // component up again instead of using `this`.
    auto start = [alive = ds::Ref<ChooserUI>(this)] {
        ChooserUI* self = alive.get();
        if (self != nullptr && self->menu != nullptr)
            self->menu->StartGame();
    };
    if (services != nullptr && services->HasFacade())
        services->ShowInterstitialAd("pre_level", start);
    else
        start();
}

void ChooserUI::SetupForIpad() {
    if (arrange)
        arrange(true, AspectRatio::GetAspectRatio() > 1.0f);
}

}  // namespace game
