/*
 * Builds the widgets the player sees during a level and holds the scale-punch and docking helpers
 * of the HUD code. BuildPlayLayer runs four local builders on one parent. Each makes its objects,
 * registers their landscape placement with the SideColumnDock kept on that parent, and writes
 * plain pointers into HudRefs or GUIManager, which own nothing. The fast-forward button wires its
 * own click here, while the pause, add-loops and skip buttons are only handed out through the refs
 * for the scene to connect.
 */
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/FFWToggle.h"
#include "game/UI/GUIManager.h"
#include "game/UI/HudParts.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/ScaleButton.h"
#include "game/UI/SideColumnDock.h"

#include <memory>

namespace game::hud {

using ds::GameObject;

// Grows the object for 35% of the time and settles it back over the other 65%. The loops counter's
// call with peak 1.28 and 0.32 seconds rises for 0.112 s and returns for 0.208 s. The rest scale
// is taken to be 1, so an object that normally has another scale would end up at 1.
void PunchScale(GameObject& object, float peak, float seconds) {
    // One running punch per object, kept beside it.
    struct Running : ds::Component {
        // Handle of the latest punch, empty until the first one has been started.
        ds::SequenceHandle sequence;
    };
    auto* running = object.GetComponent<Running>();
    if (running == nullptr)
        running = &object.AddComponent<Running>();
    // Stop the old punch before touching the scale, or two sequences would go on writing it in
    // turn. Right after the component is added this acts on an empty handle.
    running->sequence.Kill();
    // A punch cut short leaves the scale somewhere between 1 and its peak, so each new one starts
    // from 1 and fast repeats look the same.
    object.transform().SetLocalScale(glm::vec3(1.0f));
    ds::Transform& t = object.transform();
    running->sequence =
        ds::Tweens::Sequence()
            .Append(ds::Tweens::Scale(t, peak, seconds * 0.35f).SetEase(ds::Ease::OutQuad))
            .Append(ds::Tweens::Scale(t, 1.0f, seconds * 0.65f).SetEase(ds::Ease::OutBack))
            .SetUpdate(ds::TweenClock::Real)
            .SetLink(object);
}

// The dock lives as a component on the object passed in, so callers share one arrangement only if
// they pass the same object. BuildLastLoopsPrompt gets the same HUD group as the play layer for
// this reason.
SideColumnDock& Dock(GameObject& hud) {
    if (auto* dock = hud.GetComponent<SideColumnDock>())
        return *dock;
    return hud.AddComponent<SideColumnDock>();
}

namespace {

void BuildTopBar(GameObject& parent, HudRefs& refs, GUIManager& gui) {
    // The level's name and its loops form one group, which moves beside the canvas on landscape
    // screens; its top edge is the screen's.
    ds::RectTransform& group =
        ds::UIFactory::CreateRect(parent, "TopBar", {0.5f, 1.0f}, {560, 400});
    // With the pivot on its top edge and no offset, the group hangs from the parent's top edge
    // instead of straddling it.
    group.pivot = {0.5f, 1.0f};
    Dock(parent).Add(group, SideColumnDock::Side::Left, true, 120.0f);
    GameObject& bar = group.gameObject();
    GameObject& levelPill = HudWidgets::Panel(bar, "LevelPill", {0.5f, 1.0f}, {540, 110},
                                              HudStyle::Pill(), {0, -130}, 55.0f);
    refs.LevelText = &HudWidgets::Label(levelPill, "LevelText", "Level 1", 58, {0.5f, 0.5f},
                                        {500, 100}, HudStyle::Ink(), {0, 2}, false);
    // A long level name stays on one line and shrinks to the pill's width.
    refs.LevelText->wrap = false;

    // Loops: "current / goal" in a soft card that pops on every loop.
    GameObject& loopsCard = HudWidgets::Panel(bar, "LoopsCard", {0.5f, 1.0f}, {360, 170},
                                              HudStyle::Card(), {0, -300}, 44.0f);
    GameObject& counter =
        ds::UIFactory::CreateRect(loopsCard, "LoopsCounter", {0.5f, 0.5f}, {340, 120}, {0, 14})
            .gameObject();
    // The two numbers are aligned towards the slash: this box ends at -82 + 75 = -7 and the goal's
    // box starts at 82 - 75 = 7. Extra digits therefore grow outwards and the slash stays in
    // place.
    refs.textCurrentLoops = &HudWidgets::Label(counter, "CurrentLoopsText", "0", 96, {0.5f, 0.5f},
                                               {150, 120}, HudStyle::Coral(), {-82, 0}, false);
    refs.textCurrentLoops->alignment = ds::TextAnchor::MiddleRight;
    HudWidgets::Label(counter, "Slash", "/", 72, {0.5f, 0.5f}, {40, 120}, HudStyle::InkSoft(),
                      {0, -4}, false);
    refs.textLoopsToMake = &HudWidgets::Label(counter, "LoopsToMakeText", "0", 72, {0.5f, 0.5f},
                                              {150, 120}, HudStyle::Ink(), {82, -6}, false);
    refs.textLoopsToMake->alignment = ds::TextAnchor::MiddleLeft;
    HudWidgets::Label(loopsCard, "LoopsLabel", Localization::Instance().GetString("general.loops"),
                      34, {0.5f, 0.0f}, {300, 50}, HudStyle::InkSoft(), {0, 30}, false);
    ds::Animator& pop = counter.AddComponent<ds::Animator>();
    // The callback lives on in the animator, so it holds a Ref and tests it before use instead of
    // keeping a bare reference to the counter.
    ds::Ref<GameObject> counterRef(&counter);
    pop.OnTrigger("pop", [counterRef] {
        if (counterRef)
            PunchScale(*counterRef, 1.28f, 0.32f);
    });
    // WireLoopCounter passes this animator on to LoopCounter, so the trigger name "pop" has to
    // stay the same on both sides.
    refs.LoopsCounterAnimator = &pop;

    // Pause / play, for scenes that offer it.
    ds::Button& pause = HudWidgets::PillButton(parent, "PauseButton", "", {0.0f, 1.0f}, {130, 130},
                                               HudStyle::Pill(), {110, -130});
    ds::UIImage& pauseIcon = HudWidgets::Icon(pause.gameObject(), "Icon", "pause", {0.5f, 0.5f},
                                              {64, 64}, HudStyle::Ink(), {0, 0});
    gui.PauseAndPlayButtonImage = &pauseIcon;
    gui.PlayIcon = HudWidgets::IconSprite("play");
    gui.PauseIcon = HudWidgets::IconSprite("pause");
    // The button sits on the parent and not in the TopBar group, and it isn't given to the dock,
    // so the group's move on landscape screens doesn't carry it along.
    refs.pauseButton = &pause;
}

void BuildTutorial(GameObject& parent, HudRefs& refs) {
    // Two lines between the loops card and the arrow: the box hangs 460 below the top edge the
    // card hangs from and ends 300 above the middle, so when a notch or a notice strip pushes
    // the card down the box gets shorter and the text shrinks instead of running into either.
    refs.TutorialTextObject = &HudWidgets::Label(parent, "TutorialText", "", 72, {0.5f, 0.5f},
                                                 {960, 200}, ds::Color::White(), {0, 400});
    auto* tutorialBox = refs.TutorialTextObject->gameObject().GetComponent<ds::RectTransform>();
    // Only the upper anchor moves, so the box now spans the parent's upper half and sizeDelta.y is
    // added to that height. The size and position given to Label above no longer count.
    tutorialBox->anchorMax = {0.5f, 1.0f};
    // For a parent 1920 high the upper half is 960, so the box is 960 - 760 = 200 high. Shifted by
    // -80, it runs from 300 above the middle to 460 below the top.
    tutorialBox->sizeDelta = {960, -760};
    tutorialBox->SetAnchoredPosition({0, -80});
    // On landscape screens the loops card sits in a side column, so the box takes the whole
    // middle band from the top edge down to the same 300 above the middle.
    Dock(parent).Reshape(*tutorialBox, {1320, -340}, {0, 130});
    ds::UIImage& arrow = HudWidgets::Icon(parent, "TutorialArrow", "arrowDown", {0.5f, 0.5f},
                                          {150, 150}, ds::Color{1.0f, 1.0f, 1.0f, 0.95f}, {0, 220});
    GameObject& arrowObject = arrow.gameObject();
    // Bobs the arrow between 220 and 170, 0.6 s each way. It runs on the real clock so that it
    // keeps moving when game time is slowed or stopped.
    ds::Tweens::LocalMoveY(arrowObject.transform(), 170.0f, 0.6f)
        .SetEase(ds::Ease::InOutSine)
        .SetLoops(-1, ds::LoopType::Yoyo)
        .SetUpdate(ds::TweenClock::Real);
    refs.TutorialArrowObject = &arrowObject;
}

void BuildFastForward(GameObject& parent, HudRefs& refs) {
    const glm::vec2 size{170, 170};
    ds::RectTransform& buttonRect =
        ds::UIFactory::CreateRect(parent, "FastForwardButton", {1.0f, 0.0f}, size, {-130, 260});
    Dock(parent).Add(buttonRect, SideColumnDock::Side::Right, false, 300.0f);
    GameObject& button = buttonRect.gameObject();
    GameObject& container =
        ds::UIFactory::CreateRect(button, "FFWContainer", {0.5f, 0.5f}, size).gameObject();
    ds::UIImage& shadow = ds::UIFactory::CreateImage(container, "Shadow", {0.5f, 0.5f}, size,
                                                     HudStyle::Shadow(), {0, -10});
    // The shadow reaches 10 units below the button, and without this its rim would take taps
    // outside the visible disc.
    shadow.raycastTarget = false;
    // Half the width, 85, as corner radius turns the square into a circle.
    LazySprite::Rounded(shadow, size, size.x * 0.5f);
    ds::UIImage& background =
        ds::UIFactory::CreateImage(container, "Background", {0.5f, 0.5f}, size, HudStyle::Pill());
    LazySprite::Rounded(background, size, size.x * 0.5f);
    ds::UIImage& icon = HudWidgets::Icon(container, "Icon", "fastForward", {0.5f, 0.5f}, {92, 92},
                                         HudStyle::Sky(), {4, 0});

    // The off colours repeat those the images were created with, so the button already looks
    // switched off before the toggle first paints it. Change both places together. The on state
    // swaps the scheme to a white icon on a blue disc.
    FFWToggle& toggle = button.AddComponent<FFWToggle>();
    toggle.ffwContainer = &container;
    toggle.buttonImage = &background;
    toggle.ffwImage = &icon;
    toggle.buttonColorOff = HudStyle::Pill();
    toggle.buttonColorOn = HudStyle::Sky();
    toggle.ffwColorOff = HudStyle::Sky();
    toggle.ffwColorOn = ds::Color::White();
    ds::Button& click = button.AddComponent<ds::Button>();
    // The button object has no image of its own, so the click needs the background named as its
    // graphic.
    click.targetGraphic = &background;
    ds::Ref<FFWToggle> toggleRef(&toggle);
    HudWidgets::KeepSubscription(click, click.onClick.Subscribe([toggleRef] {
        if (toggleRef)
            toggleRef->Toggle();
    }));
    refs.FastForwardButton = &button;
    refs.fastForward = &toggle;
}

void BuildLoopsOffer(GameObject& parent, HudRefs& refs) {
    // The offer and its skip button move together beside the canvas on landscape screens.
    ds::RectTransform& group =
        ds::UIFactory::CreateRect(parent, "LoopsOffer", {0.5f, 0.0f}, {820, 300}, {0, 300});
    Dock(parent).Add(group, SideColumnDock::Side::Right, false, 660.0f);
    GameObject& offer = group.gameObject();
    ds::Button& add = HudWidgets::PillButton(offer, "AddLoopsForRVButton", "", {0.5f, 0.5f},
                                             {520, 150}, HudStyle::Coral(), {0, 0});
    GameObject& addObject = add.gameObject();
    ds::UIImage& badge = HudWidgets::Icon(addObject, "VideoBadge", "circle", {0.0f, 0.5f}, {96, 96},
                                          ds::Color{1, 1, 1, 0.95f}, {80, 0});
    HudWidgets::Icon(badge.gameObject(), "Play", "play", {0.5f, 0.5f}, {52, 52}, HudStyle::Coral(),
                     {3, 0});
    // The text is fixed here, so it has to be kept equal to the number of loops the scene really
    // adds. Its box ends at -15 + 75 = 60 and the word beside it starts at 172 - 95 = 77, which
    // leaves a gap of 17.
    ds::Text& plus = HudWidgets::Label(addObject, "PlusText", "+20", 68, {0.5f, 0.5f}, {150, 120},
                                       ds::Color::White(), {-15, 2});
    plus.alignment = ds::TextAnchor::MiddleRight;
    plus.wrap = false;
    HudWidgets::Label(addObject, "LoopsText", Localization::Instance().GetString("general.loops"),
                      54, {0.5f, 0.5f}, {190, 120}, ds::Color::White(), {172, 0})
        .alignment = ds::TextAnchor::MiddleLeft;
    // The pill is a child of the add button, so hiding that button hides this line too.
    GameObject& header = HudWidgets::Panel(addObject, "CompleteLoopsPill", {0.5f, 1.0f}, {520, 90},
                                           HudStyle::Card(), {0, 80}, 45.0f);
    refs.CompleteLoopsText = &HudWidgets::Label(header, "CompleteLoopsText", "", 52, {0.5f, 0.5f},
                                                {500, 84}, HudStyle::Ink(), {0, 2}, false);
    refs.AddLoopsForRVButton = &addObject;
    refs.addLoopsButton = &add;

    // The skip button spans 295 to 405. That clears the add button, which ends at 260, and stays
    // inside the group's half width of 410.
    ds::Button& skip = HudWidgets::PillButton(offer, "SkipLoopsForRVButton", "", {0.5f, 0.5f},
                                              {110, 110}, HudStyle::Pill(), {350, 0});
    HudWidgets::Icon(skip.gameObject(), "Cross", "cross", {0.5f, 0.5f}, {60, 60},
                     HudStyle::InkSoft(), {0, 0});
    refs.SkipLoopsForRVButton = &skip.gameObject();
    refs.skipLoopsButton = &skip;
}

}  // namespace

// The builders don't read each other's refs, but they must all get the same parent, because Dock
// looks the arrangement up on it.
void BuildPlayLayer(GameObject& parent, HudRefs& refs, GUIManager& gui) {
    BuildTopBar(parent, refs, gui);
    BuildTutorial(parent, refs);
    BuildFastForward(parent, refs);
    BuildLoopsOffer(parent, refs);
}

}  // namespace game::hud
