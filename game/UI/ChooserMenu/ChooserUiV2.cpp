/*
 * Walks the player through preparing a level in stages: choose a colour, hold to pour it, repeat
 * both if the level has two colours, then choose a bucket and a hole size, and hold to drill until
 * the game scene loads. currentStage holds the position. Each Next handler passes through Gate,
 * which may show an ad, to a Process method that checks the stage, advances it and calls
 * ActivateStageObjects to swap the visible pieces. Pointer events start and pause the pouring and
 * drilling, and Update moves them forward. Colours and hole size are written into the shared level
 * row along the way.
 */
#include "game/UI/ChooserMenu/ChooserUiV2.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Engine.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Animator.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/AnalyticsConstants.h"
#include "game/Data/LevelData.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/ProgressHelper.h"
#include "game/Data/RemoteKeys.h"
#include "game/Localization/Localization.h"
#include "game/Managers/SessionServices.h"
#include "game/UI/BlackOverlay.h"
#include "game/UI/ChooserMenu/ColorPickV2.h"
#include "game/UI/ChooserMenu/HoleSizeScript.h"
#include "game/UI/ChooserMenu/LevelPreparation.h"
#include "game/UI/ChooserMenu/PickerVideo.h"
#include "game/UI/ChooserMenu/ProgressDot.h"
#include "game/Utils/AspectRatio.h"
#include "game/Utils/Timing.h"
#include "game/Utils/Vibration.h"

namespace game {

namespace {

using Stage = LevelPreperationStage;

const ds::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const ds::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const ds::Color kCream{1.0f, 0.9490196f, 0.8f, 1.0f};

void Show(const ds::Ref<ds::GameObject>& object, bool shown) {
    if (ds::GameObject* o = object.get())
        o->SetActive(shown);
}

ds::Animator* AnimatorOf(const ds::Ref<ds::GameObject>& object) {
    return object ? object->GetComponent<ds::Animator>() : nullptr;
}

void SetTap(const ds::Ref<ds::GameObject>& object, bool tap) {
    if (ds::Animator* a = AnimatorOf(object))
        a->SetBool("Tap", tap);
}

void Trigger(const ds::Ref<ds::GameObject>& object, const char* name) {
    if (ds::Animator* a = AnimatorOf(object))
        a->SetTrigger(name);
}

// Moves an animator's "AnimStateTime" towards `target`, easing with a 0.1 s time constant.
void DriveAnimStateTime(ds::GameObject* object, float target, float dt) {
    if (ds::Animator* a = object ? object->GetComponent<ds::Animator>() : nullptr) {
        const float now = a->GetFloat("AnimStateTime");
        // The step covers 1 − e^(−dt/0.1) of the remaining distance: about 15 % for a 1/60 s frame
        // and 63 % for 0.1 s. This keeps the easing independent of the frame rate, and the value
        // never overshoots the target.
        a->SetFloat("AnimStateTime", now + (target - now) * (1.0f - std::exp(-dt / 0.1f)));
    }
}

void SetSelected(const ds::Ref<HoleSizeScript>& button, bool selected) {
    if (HoleSizeScript* b = button.get())
        b->SetSelected(selected);
}

void SetDone(const ds::Ref<ProgressDot>& dot, bool done) {
    if (ProgressDot* d = dot.get())
        d->SetDone(done);
}

// Alpha is left out, so colours that differ only in transparency count as the same. The comparison
// is exact, without a tolerance.
bool SameRgb(ds::Color a, ds::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

void ChooserUiV2::OnEnable() {
    Restart(firstStageFadeIn, FirstStageFadeIn());
}

void ChooserUiV2::OnDisable() {
    // The fades show objects after waits; stopping all five keeps them from changing a panel that
    // has been closed.
    for (ds::RoutineHandle* h : {&firstStageFadeIn, &secondStageFadeIn, &bucketsStageFadeIn,
                                 &holesStageFadeIn, &drillStageFadeIn})
        h->Stop();
}

void ChooserUiV2::Start() {
    // The row comes first: choosing the preselected hole size writes into it.
    currentLevelData = ProgressHelper::Instance().GetCurrentLevel();
    currentStage = Stage::SelectColor;
    ActivateStageObjects();
    // The false matters: this preselects the small hole and must not act as a player's pick, which
    // could press Next.
    SetHoleSize(1, false);
    // With this switch on, the Next buttons stay hidden and a pick moves on by itself. Without
    // services it is off.
    configLevelPrepImproved =
        services && services->GetRemoteBool(RemoteKeys::LevelPrepImproved, false);
    if (configLevelPrepImproved)
        Show(infinityImage, false);
    SetSpacingOfColors();
    if (currentLevelData && services) {
        EventParams params = EventParams::object();
        params[AnalyticsParameterNames::MissionID] = currentLevelData->levelNumber;
        params[AnalyticsParameterNames::MissionType] =
            currentLevelData->levelType == LevelType::Bonus ? AnalyticsParameterValues::BonusLevel
                                                            : AnalyticsParameterValues::NormalLevel;
        params[AnalyticsParameterNames::Online] =
            services->HasFacade() && services->IsConnected() ? 1 : 0;
        services->LogCustomEvent(AnalyticsEventNames::MissionStarted, params);
    }
    SetLevelColors();
    if (ds::Text* title = selectColorText.get())
        title->text = Localization::Instance().GetString("colorselect.title.selectColor");
    UpdateColorPickerList();
    SetAgentDialog();
    SetDone(progressDot, true);
    for (const auto* dot : {&progressDot1, &progressDot2, &progressDot3}) SetDone(*dot, false);
    // A single layer has no first-of-two pour for progressDot1 to mark, so the dot is hidden. This
    // relies on SetLevelColors above having set numberOfColumns.
    if (numberOfColumns == 1 && progressDot1)
        progressDot1->gameObject().SetActive(false);
    started = true;
}

void ChooserUiV2::Update() {
    const float dt = ds::Time::DeltaTime();
    if (isPouring)
        PourStep(dt);
    DrillStep(dt);
}

void ChooserUiV2::PourStep(float dt) {
    // Each layer fills the slider from 0 to 1. With two layers the speed doubles, so both together
    // take as long as a single one: at a pouringSpeed of 0.5, one layer takes 2 s and two take 1 s
    // each.
    const bool twoLayers = currentStage == Stage::PourColor && numberOfColumns == 2;
    SetProgress(sliderValue + pouringSpeed * dt * (twoLayers ? 2.0f : 1.0f));
    DriveAnimStateTime(currentPaint.get(), sliderValue, dt);
    // The stream follows the finger, up to half a screen off the centre.
    const glm::vec2 pointer = ds::Input::MousePosition();
    // Both axes run from 0.5 to −0.5 across the screen, so a pointer at the right edge gives x =
    // −0.5. A corner has length 0.71 and is pulled back to the circle of radius 0.5, as (0.5, 0.5)
    // becomes (0.35, 0.35), before bucketRadius scales it. The max avoids dividing by zero.
    glm::vec2 v(0.5f - pointer.x / std::max(1, ds::Screen::Width()),
                0.5f - pointer.y / std::max(1, ds::Screen::Height()));
    if (glm::length(v) > 0.5f)
        v = glm::normalize(v) * 0.5f;
    if (levelPreparation && levelPreparation->paintParticleSystem)
        levelPreparation->paintParticleSystem->transform().SetLocalPosition(glm::vec3(v, 0.0f) *
                                                                            bucketRadius);
    // The gaps between buzzes grow, because each step adds hapticFrequency plus a 25th of the old
    // threshold. With a frequency of 0.05 the thresholds are 0, 0.05, 0.102 and 0.156. A frame
    // gives one buzz at most, however far the slider jumped.
    if (sliderValue >= nextHapticValue) {
        if (Vibration::Exists())
            Vibration::Instance().VibrateLow();
        currentHapticValue = nextHapticValue;
        nextHapticValue += hapticFrequency + nextHapticValue / 25.0f;
    }
    SetFillColor(selectedColor, sliderValue < 0.027f ? 0.0f : 1.0f);
    // SetProgress clamps at 1, so a full layer compares as exactly 1. StopPouringPaint clears
    // isPouring, which ends these steps.
    if (sliderValue >= 1.0f)
        StopPouringPaint();
}

// Drilling has two parts that share drillProgressValue: up to 0.6 it advances only while the
// finger is down, and from there to 1 it runs on by itself and then loads the game.
void ChooserUiV2::DrillStep(float dt) {
    ds::GameObject* drill = levelPreparation ? levelPreparation->drill.get() : nullptr;
    if (isDrilling) {
        drillProgressValue += pouringSpeed * dt;
        // Stretches the held part over the whole bar: 0.3 shows as half full, and 0.6 gives
        // 1.0002, which SetProgress clamps to 1. The automatic part leaves the bar full.
        SetProgress(drillProgressValue * 1.667f);
        DriveAnimStateTime(drill, drillProgressValue, dt);
        // The bit bites: the camera shakes and the phone buzzes on every frame.
        if (drillProgressValue > 0.25f && drillProgressValue < 0.55f) {
            if (levelPreparation)
                levelPreparation->ShakeCamera();
            if (Vibration::Exists())
                Vibration::Instance().VibrateLow();
        }
        SetFillColor(kWhite, sliderValue < 0.027f ? 0.0f : 1.0f);
        if (drillProgressValue >= 0.6f) {
            // With isReadyToDrill cleared, presses and releases no longer reach the drill, so the
            // finger can't pause or restart the automatic part. That part begins on the next
            // frame, being the else branch.
            isReadyToDrill = false;
            isDrilling = false;
            Show(tutorialDrill, false);
            Show(pressAndHoldText, false);
            isDrillingAutomatically = true;
        }
    } else if (isDrillingAutomatically) {
        drillProgressValue += pouringSpeed * dt;
        DriveAnimStateTime(drill, drillProgressValue, dt);
        if (drillProgressValue >= 1.0f) {
            Show(tutorialDrill, false);
            Show(pressAndHoldText, false);
            StopDrilling();
            isDrillingAutomatically = false;
        }
    }
}

// The ready flags are set on entering the pour and drill stages, so a press in another stage does
// nothing.
void ChooserUiV2::OnPointerDown(const ds::PointerEventData&) {
    if (isReadyToPourPaint)
        StartPouringPaint();
    if (isReadyToDrill)
        StartDrilling();
}

// A release pauses and doesn't reset: sliderValue and drillProgressValue keep their place for the
// next press. A finger lifted after the layer has filled finds isPouring already false.
void ChooserUiV2::OnPointerUp(const ds::PointerEventData&) {
    if (isPouring)
        PausePouringPaint();
    if (isReadyToDrill)
        PauseDrilling();
}

void ChooserUiV2::StartPouringPaint() {
    isPouring = true;
    if (levelPreparation && levelPreparation->paintParticleSystem)
        levelPreparation->paintParticleSystem->Play();
    SetTap(pressAndHoldText, true);
}

void ChooserUiV2::PausePouringPaint() {
    isPouring = false;
    if (levelPreparation && levelPreparation->paintParticleSystem)
        levelPreparation->paintParticleSystem->Stop();
    SetTap(pressAndHoldText, false);
}

// Ends a full layer. With one layer, or after the second, the flow goes on to the bucket; after
// the first of two it returns to SelectColor for the top layer.
void ChooserUiV2::StopPouringPaint() {
    isReadyToPourPaint = false;
    isPouring = false;
    if (levelPreparation && levelPreparation->paintParticleSystem)
        levelPreparation->paintParticleSystem->Stop();
    // After two layers this holds the top one's colour, since the second call overwrites the
    // first.
    if (levelPreparation)
        levelPreparation->paintColor = selectedColor;
    if (numberOfColumns == 1 || currentColumnIndex == 1) {
        StartRoutine(AnimateIntoSkinSelectScreen());
        return;
    }
    // The second layer: the same swatch stays selected, so Next pours it again at once.
    currentColumnIndex = 1;
    currentStage = Stage::SelectColor;
    ActivateStageObjects();
    isReadyToPourPaint = false;
    // The bar starts over for the second layer; left full, it would end that pour on its first
    // step.
    SetProgress(0.0f);
    SetDone(progressDot1, true);
    // ActivateStageObjects starts no fade for SelectColor, so it is started here, as OnEnable does
    // for the first round.
    Restart(firstStageFadeIn, FirstStageFadeIn());
}

void ChooserUiV2::StartDrilling() {
    isDrilling = true;
}

void ChooserUiV2::PauseDrilling() {
    isDrilling = false;
}

void ChooserUiV2::StopDrilling() {
    isReadyToDrill = false;
    isDrilling = false;
    // A loadGameScene callback takes the place of loading MainScene. The load is handed to the
    // overlay if there is one and otherwise runs at once.
    auto load =
        loadGameScene ? loadGameScene : [] { ds::Engine::Instance().LoadScene("MainScene"); };
    if (BlackOverlay* overlay = blackOverlay.get())
        overlay->ShowOverlay(load);
    else
        load();
}

// The steps are timed by fixed waits. The one-second lift has 1.1 s before the can is attached to
// the hinge, and the half-second move after it has 0.54 s before the swaying starts, so a longer
// movement needs a longer wait after it. currentStage stays at PourColor for these 1.94 s.
ds::Routine ChooserUiV2::AnimateIntoSkinSelectScreen() {
    Show(pressAndHoldText, false);
    Show(tutorialInfinity, false);
    LevelPreparation* prep = levelPreparation.get();
    if (prep)
        prep->CloseLidAnimation();
    Trigger(agentContainer, "move");
    co_await ds::WaitSeconds(0.3);
    if (prep && prep->hinge)
        prep->StartRoutine(prep->MoveOverSeconds(*prep->hinge, {0.0f, 2.35f, 0.0f}, 1.0f));
    co_await ds::WaitSeconds(1.1);
    if (prep) {
        prep->SetPaintCanParentToHinge();
        prep->MoveCameraAnimation();
        if (prep->hinge)
            prep->StartRoutine(prep->MoveOverSeconds(*prep->hinge, {0.0f, 3.12f, 0.0f}, 0.5f));
    }
    co_await ds::WaitSeconds(0.54);
    if (prep)
        prep->isSwaying = true;
    currentStage = Stage::SelectSkin;
    SetDone(progressDot2, true);
    ActivateStageObjects();
}

// Clearing every option first leaves one swatch marked. The colour is only remembered here; the
// level row gets it when the pour stage begins.
void ChooserUiV2::OnNewColorSelected(ColorPickV2& colorPick, bool simulateNextButton) {
    selectedColor = colorPick.color;
    for (ColorPickV2* option : colorOptions) option->ShowAsDeselected();
    colorPick.ShowAsSelected();
    // A threshold of 0 makes the next pour buzz on its first frame.
    currentHapticValue = 0.0f;
    nextHapticValue = 0.0f;
    if (simulateNextButton && configLevelPrepImproved)
        OnSelectColorNextButtonPressed();
}

void ChooserUiV2::OnSelectColorNextButtonPressed() {
    Gate(currentColumnIndex == 0 ? "prelevel-color-1" : "prelevel-color-2",
         [this] { OnSelectColorNextButtonPressedProcess(); });
}

void ChooserUiV2::OnSelectColorNextButtonPressedProcess() {
    // Next can be pressed twice, or its ad callback can come late; the second call finds the stage
    // moved on and returns. The other Process methods guard themselves in the same way.
    if (currentStage != Stage::SelectColor || !currentLevelData)
        return;
    currentStage = Stage::PourColor;
    ActivateStageObjects();
    isReadyToPourPaint = true;
    numberOfColumns = GetNumberOfColumns();
    LevelPreparation* prep = levelPreparation.get();
    if (numberOfColumns == 1) {
        currentPaint = prep ? prep->paint : nullptr;
        LevelChoices::PickSingleColor(*currentLevelData, selectedColor, tryColor);
    } else {
        // Column 0 is the bottom paint and 1 the top, the same index that PickColumnColor receives
        // below.
        currentPaint =
            prep ? (currentColumnIndex == 0 ? prep->paintBottom : prep->paintTop) : nullptr;
        LevelChoices::PickColumnColor(*currentLevelData, currentColumnIndex, selectedColor,
                                      tryColor);
    }
    if (ds::GameObject* paint = currentPaint.get()) {
        // The material is coloured before the paint is activated, so the paint doesn't show up in
        // an earlier colour.
        if (auto* renderer = paint->GetComponent<ds::MeshRenderer>();
            renderer && renderer->material)
            renderer->material->SetColor(
                "_Color", {selectedColor.r, selectedColor.g, selectedColor.b, selectedColor.a});
        paint->SetActive(true);
    }
    SetFillColor(selectedColor, 0.0f);
    if (prep && prep->paintParticleSystem)
        prep->paintParticleSystem->SetStartColor(
            {selectedColor.r, selectedColor.g, selectedColor.b, selectedColor.a});
}

void ChooserUiV2::OnSelectSkinNextButtonPressed() {
    Gate("prelevel-bucket", [this] { OnSelectSkinNextButtonPressedProcess(); });
}

void ChooserUiV2::OnSelectSkinNextButtonPressedProcess() {
    if (currentStage != Stage::SelectSkin)
        return;
    currentStage = Stage::SelectHoleSize;
    SetDone(progressDot3, true);
    ActivateStageObjects();
}

void ChooserUiV2::ChooseItemWithDelay(const std::string& name) {
    if (!configLevelPrepImproved)
        return;
    selectedBucketName = name;
    // Only the last of several quick picks advances; a stale timer finds another name.
    ds::Ref<ds::GameObject> self(&gameObject());
    // The timer can outlive the panel, so the Ref is tested before anything reached through
    // `this`.
    Timing::Instance().CallAction(0.9f, [this, self, name] {
        if (self && selectedBucketName == name)
            OnSelectSkinNextButtonPressed();
    });
}

// Counts as a player's pick and so moves on by itself in the improved flow; Start calls the other
// overload with false to avoid that.
void ChooserUiV2::SetHoleSize(int holeSize) {
    SetHoleSize(holeSize, true);
}

void ChooserUiV2::SetHoleSize(int holeSize, bool simulateNextButton) {
    SetSelected(smallHoleSize, holeSize == 1);
    SetSelected(mediumHoleSize, holeSize == 2);
    SetSelected(largeHoleSize, holeSize == 3);
    // A number other than 1, 2 or 3 falls back to Small here but leaves all three buttons
    // unselected.
    currentHoleSize = holeSize == 3   ? HoleSize::Large
                      : holeSize == 2 ? HoleSize::Medium
                                      : HoleSize::Small;
    if (currentLevelData)
        LevelChoices::SetHoleSize(*currentLevelData, currentHoleSize);
    if (simulateNextButton && configLevelPrepImproved)
        OnSelectHoleSizeNextButtonPressed();
}

void ChooserUiV2::OnSelectHoleSizeNextButtonPressed() {
    Gate("prelevel-hole", [this] { OnSelectHoleSizeNextButtonPressedProcess(); });
}

void ChooserUiV2::OnSelectHoleSizeNextButtonPressedProcess() {
    if (currentStage != Stage::SelectHoleSize)
        return;
    currentStage = Stage::DrillHole;
    // currentHoleSize is settled by now, so this brings up the drill with the matching bit.
    ActivateStageObjects();
    if (LevelPreparation* prep = levelPreparation.get())
        prep->StartRoutine(prep->StopSwaying());
    isReadyToDrill = true;
    // The bar is shared with pouring, which left it full.
    SetProgress(0.0f);
    SetFillColor(kWhite, 0.0f);
}

// Runs `process` at once without a facade and otherwise hands it over as the ad's callback. The
// steps passed in capture `this`, so the Ref to the game object is checked first and a destroyed
// panel drops the step.
void ChooserUiV2::Gate(const std::string& location, std::function<void()> process) {
    if (!services || !services->HasFacade()) {
        process();
        return;
    }
    ds::Ref<ds::GameObject> self(&gameObject());
    services->ShowInterstitialAd(location, [self, process = std::move(process)] {
        if (self)
            process();
    });
}

void ChooserUiV2::ShowAdNotReady() {
    if (adNotReadyTemplate)
        adNotReadyTemplate(gameObject());
}

// The layer count follows from the level's colours: equal start and end colours mean one layer,
// different ones two. Without a level it is 1.
int ChooserUiV2::GetNumberOfColumns() const {
    if (!currentLevelData)
        return 1;
    return SameRgb(currentLevelData->startColor, currentLevelData->endColor) ? 1 : 2;
}

// Makes the screen match currentStage, so the stage must be set before the call. The listed pieces
// are hidden first, then the stage's fade-in brings back its own after short waits.
// colorsRootContainer is left alone here because the first two fade-ins look after it.
void ChooserUiV2::ActivateStageObjects() {
    Show(agentContainer, true);
    for (const ObjectRef* o :
         {&vipAgentContainer, &pressAndHoldText, &tutorialInfinity, &tutorialDrill,
          &skinsContainerRoot, &selectSkinTextContainer, &selectSkinNextButton,
          &holeSizesContainerRoot, &selectHoleSizeNextButton, &selectHoleSizeTextContainer})
        Show(*o, false);
    Show(agentBubble, currentStage == Stage::SelectColor);
    if (currentStage != Stage::SelectColor) {
        Show(selectColorTextContainer, false);
        Show(selectColorNextButton, false);
    }
    switch (currentStage) {
        case Stage::PourColor:
            Restart(secondStageFadeIn, SecondStageFadeIn());
            break;
        case Stage::SelectSkin:
            Restart(bucketsStageFadeIn, BucketSelectStageFadeIn());
            break;
        case Stage::SelectHoleSize:
            Restart(holesStageFadeIn, HolesStageFadeIn());
            break;
        case Stage::DrillHole:
            Restart(drillStageFadeIn, DrillStageFadeIn());
            break;
        case Stage::SelectColor:
            break;
    }
    Show(progressSlider, currentStage == Stage::PourColor || currentStage == Stage::DrillHole);
    if (LevelPreparation* prep = levelPreparation.get()) {
        Show(prep->drill, currentStage == Stage::DrillHole);
        // Set on each stage change, so the visible bit follows the last chosen size.
        Show(prep->drillBitSmall, currentHoleSize == HoleSize::Small);
        Show(prep->drillBitMedium, currentHoleSize == HoleSize::Medium);
        Show(prep->drillBitLarge, currentHoleSize == HoleSize::Large);
    }
}

// Stopping the earlier run first keeps two runs of one fade from overlapping. On an inactive
// object nothing new is started.
void ChooserUiV2::Restart(ds::RoutineHandle& handle, ds::Routine routine) {
    handle.Stop();
    if (gameObject().activeInHierarchy())
        handle = StartRoutine(std::move(routine));
}

// The swatches appear after 0.5 s, the title and Next after 0.65 s. In the improved flow Next
// stays hidden, here and in the bucket and hole stages, because a pick advances by itself.
ds::Routine ChooserUiV2::FirstStageFadeIn() {
    Show(colorsRootContainer, false);
    Show(selectColorTextContainer, false);
    Show(selectColorNextButton, false);
    SetTap(selectColorNextButton, false);
    co_await ds::WaitSeconds(0.5);
    Show(colorsRootContainer, true);
    co_await ds::WaitSeconds(0.15);
    Show(selectColorTextContainer, true);
    Show(selectColorNextButton, !configLevelPrepImproved);
}

ds::Routine ChooserUiV2::SecondStageFadeIn() {
    Show(pressAndHoldText, false);
    Trigger(colorsRootContainer, "FadeOut");
    // Gives the swatches 0.3 s to fade before the hold hint takes over.
    co_await ds::WaitSeconds(0.3);
    Show(pressAndHoldText, true);
    Show(tutorialInfinity, true);
}

ds::Routine ChooserUiV2::BucketSelectStageFadeIn() {
    Show(skinsContainerRoot, true);
    Show(selectSkinTextContainer, false);
    Show(selectSkinNextButton, false);
    SetTap(selectSkinNextButton, false);
    co_await ds::WaitSeconds(0.35);
    Show(selectSkinTextContainer, true);
    Show(selectSkinNextButton, !configLevelPrepImproved);
}

ds::Routine ChooserUiV2::HolesStageFadeIn() {
    Show(selectHoleSizeTextContainer, false);
    Show(holeSizesContainerRoot, false);
    Show(selectHoleSizeNextButton, false);
    Trigger(skinsContainerRoot, "FadeOut");
    co_await ds::WaitSeconds(0.2);
    Show(holeSizesContainerRoot, true);
    for (const auto* b : {&smallHoleSize, &mediumHoleSize, &largeHoleSize})
        if (HoleSizeScript* button = b->get())
            button->gameObject().SetActive(true);
    co_await ds::WaitSeconds(0.2);
    Show(selectHoleSizeNextButton, !configLevelPrepImproved);
    Show(selectHoleSizeTextContainer, true);
}

ds::Routine ChooserUiV2::DrillStageFadeIn() {
    // ActivateStageObjects has just hidden the hole sizes; they are shown again so that their
    // fade-out can be seen.
    Show(holeSizesContainerRoot, true);
    Trigger(holeSizesContainerRoot, "FadeOut");
    Show(pressAndHoldText, false);
    if (pressAndHoldText)
        if (auto* rect = pressAndHoldText->GetComponent<ds::RectTransform>())
            // Below the drill, which comes up from the middle of the screen.
            rect->SetAnchoredPosition({270.0f, -520.0f});
    co_await ds::WaitSeconds(0.5);
    Show(pressAndHoldText, true);
    co_await ds::WaitSeconds(0.5);
    Show(tutorialDrill, true);
}

void ChooserUiV2::SetLevelColors() {
    if (!currentLevelData)
        return;
    levelColors = {currentLevelData->startColor, currentLevelData->endColor};
    numberOfColumns = GetNumberOfColumns();
    LevelChoices::ResetPickedColors(*currentLevelData);
}

void ChooserUiV2::SetSpacingOfColors() {
    auto* layout =
        colorsContainer ? colorsContainer->GetComponent<ds::HorizontalLayoutGroup>() : nullptr;
    if (!layout)
        return;
    // An aspect of 0.5625 gives about 22 + 54 = 76, and 1.7778 about 287.5 + 54 = 341.5. Below
    // 0.4618 the result is 54, and the cap makes 1053 the widest. The screen's aspect is used as
    // it is, in landscape too.
    const float x = (AspectRatio::GetAspectRatio() - 0.4618f) * 218.47f;
    layout->spacing = x < 0.0f ? 54.0f : std::min(x, 999.0f) + 54.0f;
}

void ChooserUiV2::UpdateColorPickerList() {
    ds::GameObject* row = colorsContainer.get();
    if (!row || !colorTemplate || !currentLevelData)
        return;
    std::vector<ds::Color> unlocked, locked;
    LevelDataProvider::Instance().GetAllColors(unlocked, locked);
    for (std::size_t i = 0; i < row->ChildCount(); ++i) ds::GameObject::Destroy(*row->GetChild(i));
    // The list holds plain pointers to the old swatches, so it must be emptied before anything
    // walks it again.
    colorOptions.clear();
    auto add = [&](ds::Color color, bool isLocked, bool showTry) {
        ColorPickV2& pick = colorTemplate(*row);
        pick.SetColorPick(color, *this, isLocked, showTry);
        colorOptions.push_back(&pick);
    };
    const ds::Color canvas = currentLevelData->canvasColor;
    // White, or black on a white canvas, comes first, which also makes it the preselected colour
    // below.
    add(canvas == kWhite ? kBlack : kWhite, false, false);
    for (ds::Color c : unlocked) add(c, false, false);
    for (std::size_t i = 0; i < locked.size(); ++i) {
        add(locked[i], true, i == 0);
        // Only the first locked colour carries the try offer; it becomes tryColor and its
        // impression is logged as the row is built.
        if (i == 0) {
            tryColor = locked[i];
            PickerVideo::LogImpression(
                services, PickerVideo::ColorAward(tryColor, currentLevelData->levelNumber));
        }
    }
    // Sets selectedColor before Next can be pressed. The false keeps the improved flow from going
    // straight on to pouring.
    if (!colorOptions.empty())
        OnNewColorSelected(*colorOptions.front(), false);
}

void ChooserUiV2::SetAgentDialog() {
    const LevelData* row = currentLevelData.get();
    if (!row)
        return;
    if (ds::UIImage* agent = agentImage.get()) {
        // Odd level numbers show the female agent and even ones the male; without a sprite the
        // image stays as it is.
        const auto& sprite = row->levelNumber % 2 != 0 ? femaleSprite : maleSprite;
        if (sprite)
            agent->sprite = *sprite;
    }
    auto tint = [](const ds::Ref<ds::UIImage>& image, ds::Color c) {
        if (ds::UIImage* i = image.get())
            i->color = c;
    };
    tint(NextLevelPaint1, row->startColor);
    tint(NextLevelPaint2, row->endColor);
    tint(NextLevelCanvas, row->canvasColor);
    const int shape = static_cast<int>(row->canvasShape);
    // The enum value is used as an array index, so it is checked at both ends, and a missing
    // sprite leaves the canvas picture unchanged.
    if (NextLevelCanvas && shape >= 0 && shape < static_cast<int>(canvasSprites.size()) &&
        canvasSprites[shape])
        NextLevelCanvas->sprite = *canvasSprites[shape];
    auto circle = [&](const ds::Ref<ds::UIImage>& image, ds::Color c) {
        const auto& sprite =
            c == kWhite || c == kCream ? paintColorCircleStroke : paintColorCircleNoStroke;
        if (image && sprite)
            image->sprite = *sprite;
    };
    circle(NextLevelPaint1, row->startColor);
    circle(NextLevelPaint2, row->endColor);
    Show(NextLevelPaint1 ? ObjectRef(&NextLevelPaint1->gameObject()) : ObjectRef(), true);
    // A level with equal colours shows a single circle.
    Show(NextLevelPaint2 ? ObjectRef(&NextLevelPaint2->gameObject()) : ObjectRef(),
         !(row->startColor == row->endColor));
}

void ChooserUiV2::SetProgress(float value) {
    // PourStep adds to this stored value, so it is clamped before it is kept: a step to 1.02 is
    // stored as 1, and the image never gets a fill outside 0 to 1.
    sliderValue = std::clamp(value, 0.0f, 1.0f);
    if (ds::UIImage* fill = progressFillImage.get())
        fill->fillAmount = sliderValue;
}

// Takes only the RGB of the colour; the separate alpha lets callers hide the fill while the bar is
// under 2.7 % without changing the colour itself.
void ChooserUiV2::SetFillColor(ds::Color color, float alpha) {
    if (ds::UIImage* fill = progressFillImage.get())
        fill->color = {color.r, color.g, color.b, alpha};
}

}  // namespace game
