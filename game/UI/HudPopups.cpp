/*
 * Builds the HUD parts that come and go: the congratulations banner, the last-loops prompt and the
 * unlock popup. The first two are driven by animator triggers. Each trigger resets the pose,
 * builds a fresh sequence on the real clock and passes it to Replace, which stops the one still
 * running on that object. The unlock popup plays no such sequence. It is built switched off, with
 * an empty holder and three template functions that the scene can use later to draw the unlocked
 * item.
 */
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/GUIManager.h"
#include "game/UI/HudParts.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MenuTransition.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/SafeArea.h"
#include "game/UI/SideColumnDock.h"

#include <memory>

namespace game::hud {

using ds::GameObject;

namespace {

// Animates the alpha through a getter and a setter that both test the Ref, so a step that comes
// after the group is gone reads 0 and writes nothing. The link also ties the tween's life to the
// group.
ds::TweenHandle FadeGroup(ds::CanvasGroup& group, float to, float seconds) {
    ds::Ref<ds::CanvasGroup> ref(&group);
    return ds::Tweens::To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                                 [ref](const float& a) {
                                     if (ref)
                                         ref->alpha = a;
                                 },
                                 to, seconds)
        .SetLink(group);
}

// Keeps the one sequence a widget plays, so a new play replaces the old.
struct PlayingSequence : ds::Component {
    // Handle of the latest sequence, which may already have finished.
    ds::SequenceHandle sequence;
};

// Stores the new sequence on the object and kills the old one first, so two plays never go on
// writing the same scale and alpha. The component is added on the first play, when there is
// nothing to kill yet.
ds::SequenceHandle Replace(GameObject& object, ds::SequenceHandle next) {
    auto* playing = object.GetComponent<PlayingSequence>();
    if (playing == nullptr)
        playing = &object.AddComponent<PlayingSequence>();
    playing->sequence.Kill();
    playing->sequence = next;
    return next;
}

}  // namespace

void BuildCongratulations(GameObject& parent, HudRefs& refs, GUIManager& gui) {
    GameObject& banner =
        ds::UIFactory::CreateRect(parent, "Congratulations", {0.5f, 0.5f}, {900, 360}, {0, 420})
            .gameObject();
    ds::CanvasGroup& group = banner.AddComponent<ds::CanvasGroup>();
    // The banner is only for show, so taps pass through it to whatever lies below.
    group.blocksRaycasts = false;
    GameObject& ribbon = HudWidgets::Panel(banner, "Ribbon", {0.5f, 0.5f}, {860, 220},
                                           HudStyle::Coral(), {0, 40}, 110.0f);
    HudWidgets::Label(ribbon, "Title", Localization::Instance().GetString("game.awesomeWork"), 84,
                      {0.5f, 0.5f}, {820, 200}, ds::Color::White(), {0, 4})
        .wrap = false;
    GameObject& subtitleGroup =
        ds::UIFactory::CreateRect(banner, "Subtitle", {0.5f, 0.0f}, {560, 100}, {0, 20})
            .gameObject();
    // The subtitle has a group of its own, so it can stay hidden while the ribbon around it is
    // shown.
    ds::CanvasGroup& subtitleFade = subtitleGroup.AddComponent<ds::CanvasGroup>();
    GameObject& subtitlePill = HudWidgets::Panel(subtitleGroup, "Pill", {0.5f, 0.5f}, {520, 96},
                                                 HudStyle::Card(), {0, 0}, 48.0f);
    ds::Text& subtitle = HudWidgets::Label(subtitlePill, "SubtitleText", "", 56, {0.5f, 0.5f},
                                           {500, 90}, HudStyle::Coral(), {0, 2}, false);
    refs.YouHaveDoneItText = &subtitle;

    ds::Animator& animator = banner.AddComponent<ds::Animator>();
    ds::Ref<GameObject> bannerRef(&banner);
    ds::Ref<ds::CanvasGroup> groupRef(&group);
    ds::Ref<ds::CanvasGroup> subtitleRef(&subtitleFade);
    // The short version pops the ribbon in, breathes once and fades; the long one for the
    // first level bounces in bigger, wobbles and shows the subtitle too.
    const auto play = [bannerRef, groupRef, subtitleRef](bool longVersion) {
        if (!bannerRef || !groupRef)
            return;
        ds::Transform& t = bannerRef->transform();
        // A trigger may come while an earlier play is halfway, so alpha, scale and rotation all go
        // back to the start. Without the rotation reset, a short play that cuts off the long one's
        // wobble would stay tilted.
        groupRef->alpha = 0.0f;
        t.SetLocalScale(glm::vec3(0.3f));
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        if (subtitleRef)
            subtitleRef->alpha = 0.0f;
        // Short version: 0.45 pop, 0.5 breath, 0.45 hold and 0.3 fade make 1.7 s. Long version:
        // 0.7 bounce, 0.6 wobble, 0.25 hold and 0.3 fade make 1.85 s. Joined and inserted fades
        // run alongside and add nothing.
        ds::SequenceHandle s = ds::Tweens::Sequence();
        s.Append(ds::Tweens::Scale(t, longVersion ? 1.1f : 1.0f, longVersion ? 0.7f : 0.45f)
                     .SetEase(longVersion ? ds::Ease::OutElastic : ds::Ease::OutBack))
            .Join(FadeGroup(*groupRef, 1.0f, 0.25f));
        if (longVersion) {
            s.Append(ds::Tweens::LocalRotate(t, {0, 0, 5}, 0.15f).SetEase(ds::Ease::InOutSine))
                .Append(ds::Tweens::LocalRotate(t, {0, 0, -5}, 0.3f).SetEase(ds::Ease::InOutSine))
                .Append(ds::Tweens::LocalRotate(t, {0, 0, 0}, 0.15f).SetEase(ds::Ease::InOutSine));
            // Insert counts from the start of the sequence, so the subtitle fades in from 0.5 to
            // 0.8 s, over the end of the bounce and the first part of the wobble.
            if (subtitleRef)
                s.Insert(0.5, FadeGroup(*subtitleRef, 1.0f, 0.3f));
            s.AppendInterval(0.25);
        } else {
            s.Append(ds::Tweens::Scale(t, 1.06f, 0.25f).SetEase(ds::Ease::InOutSine))
                .Append(ds::Tweens::Scale(t, 1.0f, 0.25f).SetEase(ds::Ease::InOutSine))
                .AppendInterval(0.45);
        }
        // This fades the outer group, which takes the ribbon and the subtitle out together.
        s.Append(FadeGroup(*groupRef, 0.0f, 0.3f))
            .SetUpdate(ds::TweenClock::Real)
            .SetLink(*bannerRef);
        Replace(*bannerRef, s);
    };
    // Each callback keeps its own copy of the lambda and its Refs, so nothing here depends on this
    // function's locals.
    animator.OnTrigger("complete", [play] { play(false); });
    animator.OnTrigger("completeLong", [play] { play(true); });
    gui.congratulations = &banner;
}

void BuildLastLoopsPrompt(GameObject& parent, GUIManager& gui) {
    // The prompt animates its own scale, so the landscape arrangement moves a holder.
    ds::RectTransform& holder =
        ds::UIFactory::CreateRect(parent, "LastLoopsDock", {0.5f, 0.5f}, {700, 300}, {0, 330});
    Dock(parent).Add(holder, SideColumnDock::Side::Left, true, 920.0f);
    GameObject& prompt =
        ds::UIFactory::CreateStretched(holder.gameObject(), "LastLoops").gameObject();
    ds::CanvasGroup& group = prompt.AddComponent<ds::CanvasGroup>();
    // The prompt appears over the canvas while the player is drawing, so it must not catch
    // touches.
    group.blocksRaycasts = false;
    ds::UIImage& bubble = HudWidgets::Icon(prompt, "Bubble", "circle", {0.5f, 0.5f}, {210, 210},
                                           HudStyle::Sun(), {0, 50});
    gui.LastLoopsCounterText =
        &HudWidgets::Label(bubble.gameObject(), "Counter", "3", 120, {0.5f, 0.5f}, {210, 210},
                           ds::Color::White(), {0, 4});
    GameObject& pill = HudWidgets::Panel(prompt, "TextPill", {0.5f, 0.0f}, {460, 96},
                                         HudStyle::Card(), {0, 20}, 48.0f);
    gui.LastLoopsText = &HudWidgets::Label(pill, "Text", "", 58, {0.5f, 0.5f}, {440, 90},
                                           HudStyle::Ink(), {0, 2}, false);

    ds::Animator& animator = prompt.AddComponent<ds::Animator>();
    ds::Ref<GameObject> promptRef(&prompt);
    ds::Ref<ds::CanvasGroup> groupRef(&group);
    // The name comes from GUIManager, so sender and receiver can't drift apart. The handler
    // doesn't switch the object on, which is up to the sender, because each full run ends by
    // switching it off.
    animator.OnTrigger(GUIManager::kRestartTrigger, [promptRef, groupRef] {
        if (!promptRef || !groupRef)
            return;
        ds::Transform& t = promptRef->transform();
        groupRef->alpha = 0.0f;
        t.SetLocalScale(glm::vec3(0.6f));
        ds::Ref<GameObject> hideRef = promptRef;
        // Pop for 0.4 s, hold for 1.1 s, then fade and grow for 0.35 s: the prompt hides itself
        // after 1.85 s. The hold starts after the longer of the two joined tweens, the 0.4 s
        // scale.
        ds::SequenceHandle s = ds::Tweens::Sequence();
        s.Append(ds::Tweens::Scale(t, 1.0f, 0.4f).SetEase(ds::Ease::OutBack))
            .Join(FadeGroup(*groupRef, 1.0f, 0.2f))
            .AppendInterval(1.1)
            .Append(FadeGroup(*groupRef, 0.0f, 0.35f))
            .Join(ds::Tweens::Scale(t, 1.15f, 0.35f).SetEase(ds::Ease::InQuad))
            .AppendCallback([hideRef] {
                if (hideRef)
                    hideRef->SetActive(false);
            })
            .SetUpdate(ds::TweenClock::Real)
            .SetLink(*promptRef);
        // Killing the old run also drops its hiding step, which would otherwise switch the prompt
        // off in the middle of the new one.
        Replace(*promptRef, s);
    });
    prompt.SetActive(false);
    gui.LastLoopsObject = &prompt;
}

namespace {

// The unlocked colour: a paint bucket whose paint parts take the colour.
void BucketItem(GameObject& root) {
    GameObject& bucket =
        ds::UIFactory::CreateRect(root, "BucketRoot", {0.5f, 0.5f}, {300, 320}).gameObject();
    const ds::Color tin{0.80f, 0.83f, 0.89f, 1.0f};
    ds::UIImage& body =
        ds::UIFactory::CreateImage(bucket, "Body", {0.5f, 0.5f}, {250, 260}, tin, {0, -20});
    LazySprite::Rounded(body, {250, 260}, 36.0f);
    // The paint spans -90 - 60 = -150 to -30 and the body starts at -20 - 130 = -150. With equal
    // width and corner radius their lower corners match, so change the two together.
    ds::UIImage& bottom = ds::UIFactory::CreateImage(bucket, "PaintBottomImage", {0.5f, 0.5f},
                                                     {250, 120}, HudStyle::Coral(), {0, -90});
    LazySprite::Rounded(bottom, {250, 120}, 36.0f);
    ds::UIImage& rim = ds::UIFactory::CreateImage(bucket, "Rim", {0.5f, 0.5f}, {280, 60},
                                                  ds::Color{0.66f, 0.70f, 0.78f, 1.0f}, {0, 110});
    LazySprite::Rounded(rim, {280, 60}, 30.0f);
    // The upper paint lies inside the rim, (280 - 236) / 2 = 22 units in from each end.
    ds::UIImage& top = ds::UIFactory::CreateImage(bucket, "PaintTopImage", {0.5f, 0.5f}, {236, 36},
                                                  HudStyle::Coral(), {0, 112});
    LazySprite::Rounded(top, {236, 36}, 18.0f);
}

// The unlocked canvas: a framed picture whose "Canvas" takes the colour.
void CanvasItem(GameObject& root) {
    // The frame shows (320 - 260) / 2 = 30 units of border on each side of the canvas.
    ds::UIImage& frame = ds::UIFactory::CreateImage(root, "Frame", {0.5f, 0.5f}, {320, 320},
                                                    ds::Color{0.74f, 0.58f, 0.42f, 1.0f});
    LazySprite::Rounded(frame, {320, 320}, 30.0f);
    // A direct child: the session tints it by the path "Canvas".
    ds::UIImage& canvas =
        ds::UIFactory::CreateImage(root, "Canvas", {0.5f, 0.5f}, {260, 260}, ds::Color::White());
    LazySprite::Rounded(canvas, {260, 260}, 16.0f);
}

// The unlocked brush size: three dots of growing size.
void ThicknessItem(GameObject& root) {
    // Sizes and centres are read in pairs. The dots cover -150 to -90, -70 to 30 and 40 to 190, so
    // they don't touch and stay within the 400-wide holder. A new size needs a matching centre and
    // a higher loop limit.
    const float sizes[] = {60.0f, 100.0f, 150.0f};
    const float xs[] = {-120.0f, -20.0f, 115.0f};
    for (int i = 0; i < 3; ++i) {
        HudWidgets::Icon(root, "Dot" + std::to_string(i), "circle", {0.5f, 0.5f},
                         {sizes[i], sizes[i]}, HudStyle::Ink(), {xs[i], 0});
    }
}

}  // namespace

void BuildUnlockPopup(GameObject& parent, HudRefs& refs) {
    GameObject& popup = ds::UIFactory::CreateStretched(parent, "NewItemCanvas").gameObject();
    // This image covers the full screen: it dims what lies below and gives the button an area to
    // be tapped anywhere.
    popup.AddComponent<ds::UIImage>().color = HudStyle::Backdrop();
    popup.AddComponent<MenuTransition>().duration = 0.2f;
    ds::Button& tap = popup.AddComponent<ds::Button>();
    // With a white tint, a press doesn't darken the whole backdrop.
    tap.pressedTint = ds::Color::White();
    refs.newItemContinueButton = &tap;

    // The backdrop covers the whole screen; what it shows keeps clear of the covered edges.
    GameObject& congrats = ds::UIFactory::CreateStretched(popup, "Congratulations").gameObject();
    congrats.AddComponent<SafeArea>();
    // This label and the tap line start empty and aren't stored in refs, so code that fills them
    // has to find them in the object tree.
    HudWidgets::Label(congrats, "Title Container", "", 100, {0.5f, 1.0f}, {1000, 180},
                      ds::Color::White(), {0, -330});
    GameObject& card = HudWidgets::Panel(congrats, "Card", {0.5f, 0.5f}, {820, 820},
                                         HudStyle::Card(), {0, 60}, 70.0f);
    refs.NewItemText = &HudWidgets::Label(card, "NewItemText", "", 60, {0.5f, 1.0f}, {760, 120},
                                          HudStyle::Ink(), {0, -90}, false);
    // Stays empty here. It is the place for one item made from a template, and all three drawings
    // fit its 400 by 400 area.
    refs.NewItemParentObject =
        &ds::UIFactory::CreateRect(card, "NewItemParent", {0.5f, 0.5f}, {400, 400}, {0, 0})
             .gameObject();
    refs.UnlockItemName = &HudWidgets::Label(card, "UnlockItemName", "", 64, {0.5f, 0.0f},
                                             {760, 110}, HudStyle::Coral(), {0, 100}, false);
    ds::Text& tapText = HudWidgets::Label(congrats, "Tap To Continue", "", 54, {0.5f, 0.0f},
                                          {900, 100}, ds::Color::White(), {0, 300});
    ds::Tweens::Scale(tapText.transform(), 1.08f, 0.7f)
        .SetEase(ds::Ease::InOutSine)
        .SetLoops(-1, ds::LoopType::Yoyo)
        .SetUpdate(ds::TweenClock::Real);

    // Only the functions are stored, and nothing is drawn until a template is used. Each one fills
    // the root it is given.
    refs.NewBucketItemTemplate = BucketItem;
    refs.NewCanvasItemTemplate = CanvasItem;
    refs.NewThicknessItemTemplate = ThicknessItem;
    // Off before HudFactory adds the component that closes the level-complete dialog on enable, so
    // building the HUD doesn't set that off.
    popup.SetActive(false);
    refs.NewItemCanvas = &popup;
}

}  // namespace game::hud
