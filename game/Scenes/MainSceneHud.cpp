/*
 * Builds the game scene's on-screen layer in code and then drives its end-of-level sequence and
 * the fast-forward button. Create makes the widgets under one canvas and hands references to
 * GameManager and LoopCounter, which fill in the texts, while clicks travel back to the manager
 * through subscriptions kept on the HUD. At the end of a level come confetti, a timed banner and
 * the dialog with the painting; the dialog holds a completion callback that one tap uses up.
 * FastForwardToggle keeps its own on/off state and reports player toggles through two events, so
 * speed itself is changed by whoever subscribes.
 */
#include "game/Scenes/MainSceneHud.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Render/ParticleRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Game/LoopCounter.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/ModelRendererLink.h"
#include "game/Scenes/SceneArt.h"

namespace game {

namespace {

using ds::Color;
using ds::UIFactory;

// Shared palette for everything built here. kCoral and kInk are also the on and off colours in
// UpdateButton, so changing them restyles the fast-forward button's states too.
const Color kInk{0.20f, 0.19f, 0.30f, 1.0f};
const Color kCoral{0.98f, 0.47f, 0.45f, 1.0f};
const Color kMint{0.36f, 0.80f, 0.62f, 1.0f};
const Color kCream{1.0f, 0.98f, 0.95f, 1.0f};

// Create looks up its captions once, while the widgets are built; PlayLastLoops looks its text up
// on each call.
std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}

// The same size goes to the image and to the rounding, because the corner radius is measured
// against that size. Callers hang their child widgets on the returned image's object.
ds::UIImage& Panel(ds::GameObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 size, Color color, glm::vec2 position, float radius) {
    ds::UIImage& image = UIFactory::CreateImage(parent, name, anchor, size, color, position);
    SceneArt::Round(image, size, radius);
    return image;
}

// Rounds with a radius of half the height, so a 420 by 150 button gets semicircular ends and the
// 170 by 170 fast-forward button becomes a full circle. The label's font follows the height as
// well: 150 high gives 63, 90 high gives 37.8.
ds::Button& PillButton(ds::GameObject& parent, const std::string& name, const std::string& label,
                       glm::vec2 anchor, glm::vec2 size, Color color, glm::vec2 position) {
    ds::Button& button =
        UIFactory::CreateButton(parent, name, label, anchor, size, color, position);
    if (auto* image = button.gameObject().GetComponent<ds::UIImage>())
        SceneArt::Round(*image, size, size.y * 0.5f);
    // The factory's label is found by its child name "Text"; if that child or its Text component
    // is absent, the button simply keeps its default lettering.
    if (ds::GameObject* text = button.gameObject().FindChild("Text")) {
        if (auto* t = text->GetComponent<ds::Text>()) {
            t->bold = true;
            t->fontSize = size.y * 0.42f;
        }
    }
    return button;
}

// Confetti: a short burst of bright paper bits over the canvas.
void ConfettiTemplate(ds::GameObject& o) {
    ds::ParticleEmitterSettings s;
    // With a rate of zero nothing comes out by itself; particles appear when ShowConfetti calls
    // Emit.
    s.rateOverTime = 0.0f;
    s.startLifetime = 2.2f;
    s.startSpeed = 5.5f;
    s.startSize = 0.09f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.coneAngle = 40.0f;
    s.gravity = {0.0f, -5.0f, 0.0f};
    s.collision = false;
    // One burst is 5 colours times 40 pieces, 200 in all, which fits under this cap. Raise the cap
    // along with the burst, or pieces may be dropped.
    s.maxParticles = 300;
    o.AddComponent<ds::ParticleSystem>(s);
    o.AddComponent<ds::ParticleRenderer>();
    o.AddComponent<ParticleRendererLink>();
}

}  // namespace

// Sets the starting picture: play HUD on, dialog, banner and last-loops prompt off. A reference
// that was not filled in is skipped.
void MainSceneHud::Awake() {
    if (ds::GameObject* o = HUD.get())
        o->SetActive(true);
    if (ds::GameObject* o = levelCompleteDialog.get())
        o->SetActive(false);
    if (ds::GameObject* o = congratulations.get())
        o->SetActive(false);
    if (ds::GameObject* o = LastLoopsObject.get())
        o->SetActive(false);
}

void MainSceneHud::ShowConfetti() {
    ds::GameObject* o = confetti.get();
    if (o == nullptr)
        return;
    // Turning the object off first makes the next line a real activation even when an earlier
    // burst left it active.
    o->SetActive(false);
    o->SetActive(true);
    if (auto* system = o->GetComponent<ds::ParticleSystem>()) {
        // The start colour applies to particles emitted after it is set, so each pass sets the
        // colour before its Emit. The loop's bound of 5 has to match the number of entries here.
        static const glm::vec4 colours[] = {{0.98f, 0.47f, 0.45f, 1},
                                            {0.36f, 0.80f, 0.62f, 1},
                                            {0.99f, 0.83f, 0.35f, 1},
                                            {0.45f, 0.62f, 0.98f, 1},
                                            {0.85f, 0.55f, 0.95f, 1}};
        for (int i = 0; i < 5; ++i) {
            system->SetStartColor(colours[i]);
            system->Emitter().Emit(40);
        }
    }
}

// A coroutine lasting about 3 real seconds: 1 second with the banner hidden, then 2 seconds from
// the moment it appears, the 0.45 second pop included. The long version differs just in the
// banner's final scale, 1.15 instead of 1.
ds::Routine MainSceneHud::PlayEndAnimation(bool showLongVersion) {
    ds::GameObject* banner = congratulations.get();
    if (banner != nullptr)
        banner->SetActive(false);
    co_await ds::WaitRealSeconds(1.0);
    // The reference is read again after the wait instead of reusing the earlier pointer, since the
    // scene can change while the coroutine is suspended.
    if ((banner = congratulations.get()) != nullptr) {
        banner->SetActive(true);
        banner->transform().SetLocalScale(glm::vec3(0.2f));
        // Runs on the real clock like the waits around it, so a changed or stopped game speed
        // can't pull the animation and the waits apart.
        ds::Tweens::Scale(banner->transform(), showLongVersion ? 1.15f : 1.0f, 0.45f)
            .SetEase(ds::Ease::OutBack)
            .SetUpdate(ds::TweenClock::Real);
    }
    co_await ds::WaitRealSeconds(2.0);
}

// Swaps the play HUD and the banner for the dialog. The completion is stored rather than called,
// and runs on TapToContinue; a second call before the tap replaces the earlier completion without
// running it. The canvas shape is not used.
void MainSceneHud::ShowLevelCompleteDialog(std::shared_ptr<const ds::Image> paintTexture,
                                           CanvasShape, std::function<void()> completion) {
    if (ds::GameObject* o = HUD.get())
        o->SetActive(false);
    if (ds::GameObject* o = congratulations.get())
        o->SetActive(false);
    tapToContinue = std::move(completion);
    // Without an image widget, a painting or a successful upload, the dialog still opens and the
    // widget keeps the sprite it had, so a missing picture can't block the player from continuing.
    if (ds::UIImage* image = artworkImage.get(); image && paintTexture) {
        // The member shares ownership of the texture for as long as the dialog may show it; the
        // next painting replaces it.
        artworkTexture = SceneArt::Upload(*paintTexture);
        if (artworkTexture) {
            ds::Sprite sprite;
            sprite.texture = artworkTexture;
            // The sprite takes the painting's pixel size so that preserveAspect has the right
            // proportions to fit inside the 760 by 1100 frame.
            sprite.size = {static_cast<float>(paintTexture->width),
                           static_cast<float>(paintTexture->height)};
            image->sprite = sprite;
            image->preserveAspect = true;
        }
    }
    if (ds::GameObject* dialog = levelCompleteDialog.get()) {
        dialog->SetActive(true);
        dialog->transform().SetLocalScale(glm::vec3(0.85f));
        ds::Tweens::Scale(dialog->transform(), 1.0f, 0.35f)
            .SetEase(ds::Ease::OutBack)
            .SetUpdate(ds::TweenClock::Real);
    }
}

void MainSceneHud::TapToContinue() {
    // The callback is moved out and the member emptied before the call. A double tap therefore
    // runs it once, and the callback may itself open a new dialog and store a new completion
    // without having it wiped afterwards.
    if (auto action = std::exchange(tapToContinue, {}))
        action();
}

// Needs an active dialog and a completion still waiting. After the tap it turns false at once,
// even if the dialog object is still active, because TapToContinue doesn't hide it.
bool MainSceneHud::DialogShown() const {
    ds::GameObject* dialog = levelCompleteDialog.get();
    return dialog != nullptr && dialog->activeSelf() && static_cast<bool>(tapToContinue);
}

void MainSceneHud::PlayLastLoops(int loopsLeft) {
    if (ds::Text* t = LastLoopsCounterText.get())
        t->text = std::to_string(loopsLeft);
    // Exactly 1 takes the singular text; other values, 0 included, take the plural one.
    if (ds::Text* t = LastLoopsText.get())
        t->text = Loc(loopsLeft == 1 ? "game.oneLoopToGo" : "game.xloopsToGo");
    ds::GameObject* o = LastLoopsObject.get();
    if (o == nullptr)
        return;
    o->SetActive(true);
    o->transform().SetLocalScale(glm::vec3(0.5f));
    // The pop uses the tween's default clock, unlike the banner and the dialog, which ask for real
    // time.
    ds::Tweens::Scale(o->transform(), 1.0f, 0.3f).SetEase(ds::Ease::OutBack);
    auto* group = o->GetComponent<ds::CanvasGroup>();
    if (group != nullptr) {
        // Alpha is put back to 1 because the previous showing ended with it at 0. The prompt then
        // stays for 1.2 seconds, fades over 0.6 and is switched off at about 1.8. Without a
        // CanvasGroup there is no fade and the prompt stays on.
        group->alpha = 1.0f;
        ds::Tweens::Float(1.0f, 0.0f, 0.6f, [group](float a) { group->alpha = a; })
            .SetDelay(1.2)
            .SetLink(*group)
            .OnComplete([o] { o->SetActive(false); });
    }
}

// The manager and counter are given pointers to the widgets, and several click handlers capture
// the manager by reference, so the manager has to stay alive while the HUD's subscriptions do.
MainSceneHud& MainSceneHud::Create(GameManager& manager, LoopCounter& counter) {
    ds::Canvas& canvas = UIFactory::CreateCanvas("GUICanvas", 10);
    ds::GameObject& root = canvas.gameObject();
    auto& hud = root.AddComponent<MainSceneHud>();

    // The play HUD: level, loops counter, fast-forward and the extra-loops offer.
    ds::GameObject& play = UIFactory::CreateStretched(root, "HUD").gameObject();
    hud.HUD = &play;
    ds::UIImage& levelPill =
        Panel(play, "LevelPill", {0.5f, 1.0f}, {640, 110}, kCream, {0, -150}, 55);
    ds::Text& levelText = UIFactory::CreateText(levelPill.gameObject(), "LevelText", "", 54,
                                                {0.5f, 0.5f}, {420, 100}, kInk);
    levelText.bold = true;
    manager.LevelText = &levelText;

    ds::UIImage& counterPill =
        Panel(play, "LoopsCounter", {0.5f, 1.0f}, {300, 150}, {1, 1, 1, 0.85f}, {0, -300}, 40);
    // The child anchors are fractions of the pill: in its 300 width the current count sits at 90,
    // the slash at 150 and the goal at 216.
    ds::Text& current = UIFactory::CreateText(counterPill.gameObject(), "CurrentLoops", "0", 72,
                                              {0.3f, 0.58f}, {140, 100}, kCoral);
    current.bold = true;
    UIFactory::CreateText(counterPill.gameObject(), "Slash", "/", 60, {0.5f, 0.58f}, {40, 100},
                          kInk);
    ds::Text& goal = UIFactory::CreateText(counterPill.gameObject(), "LoopsToMake", "0", 60,
                                           {0.72f, 0.58f}, {140, 100}, kInk);
    goal.bold = true;
    UIFactory::CreateText(counterPill.gameObject(), "LoopsLabel", Loc("general.loops"), 30,
                          {0.5f, 0.16f}, {280, 40}, {0.45f, 0.44f, 0.55f, 1});
    counter.textCurrentLoops = &current;
    counter.textLoopsToMake = &goal;
    // The counter reaches the HUD through the LastLoopsPrompt interface, which leads to
    // PlayLastLoops.
    counter.lastLoopsPrompt = &hud;

    ds::Button& ffw = PillButton(play, "FastForwardButton", ">>", {1.0f, 0.0f}, {170, 170},
                                 {1, 1, 1, 0.92f}, {-140, 260});
    auto& toggle = ffw.gameObject().AddComponent<FastForwardToggle>();
    toggle.buttonImage = ffw.gameObject().GetComponent<ds::UIImage>();
    if (ds::GameObject* t = ffw.gameObject().FindChild("Text"))
        toggle.label = t->GetComponent<ds::Text>();
    // The subscription is stored in the HUD because its lifetime decides how long the handler
    // stays connected. The same holds for the other click handlers below.
    hud.subscriptions.push_back(ffw.onClick.Subscribe([&toggle] { toggle.Toggle(); }));
    manager.FastForwardButton = &ffw.gameObject();

    ds::Button& add =
        PillButton(play, "AddLoopsForRVButton", "+20", {0.5f, 0.0f}, {420, 150}, kMint, {0, 330});
    if (ds::GameObject* t = add.gameObject().FindChild("Text")) {
        // Moves "+20" left to make room for LoopsText at +80 on the same button.
        t->GetComponent<ds::RectTransform>()->SetAnchoredPosition({-70, 0});
    }
    ds::Text& loopsText = UIFactory::CreateText(add.gameObject(), "LoopsText", "", 46, {0.5f, 0.5f},
                                                {200, 80}, Color::White(), {80, 0});
    loopsText.bold = true;
    hud.subscriptions.push_back(add.onClick.Subscribe([&manager] { manager.WatchRVForLoops(); }));
    manager.AddLoopsForRVButton = &add.gameObject();

    ds::Button& skip = PillButton(play, "SkipLoopsForRVButton", "No thanks", {0.5f, 0.0f},
                                  {300, 90}, {1, 1, 1, 0.7f}, {0, 200});
    skip.gameObject().AddComponent<ds::CanvasGroup>();
    hud.subscriptions.push_back(skip.onClick.Subscribe([&manager] { manager.SkipRVForLoops(); }));
    manager.SkipLoopsForRVButton = &skip.gameObject();

    // The tutorial text and its swipe arrow.
    ds::Text& tutorial = UIFactory::CreateText(play, "TutorialText", "", 76, {0.5f, 0.0f},
                                               {1000, 260}, Color::White(), {0, 620});
    tutorial.bold = true;
    manager.TutorialTextObject = &tutorial;
    ds::Text& arrow = UIFactory::CreateText(play, "TutorialArrow", "<  swipe  >", 60, {0.5f, 0.0f},
                                            {800, 100}, {1, 1, 1, 0.9f}, {0, 460});
    manager.TutorialArrowObject = &arrow.gameObject();

    // The last-loops prompt.
    ds::GameObject& last =
        Panel(root, "LastLoops", {0.5f, 0.5f}, {620, 300}, {1, 1, 1, 0.9f}, {0, 300}, 60)
            .gameObject();
    last.AddComponent<ds::CanvasGroup>();
    ds::Text& lastCount = UIFactory::CreateText(last, "LastLoopsCounterText", "", 150,
                                                {0.5f, 0.65f}, {400, 180}, kCoral);
    lastCount.bold = true;
    ds::Text& lastText =
        UIFactory::CreateText(last, "LastLoopsText", "", 64, {0.5f, 0.15f}, {700, 100}, kInk);
    lastText.bold = true;
    hud.LastLoopsObject = &last;
    hud.LastLoopsCounterText = &lastCount;
    hud.LastLoopsText = &lastText;

    // The congratulations banner.
    ds::UIImage& banner =
        Panel(root, "Congratulations", {0.5f, 0.5f}, {860, 260}, kCoral, {0, 420}, 70);
    ds::Text& done = UIFactory::CreateText(banner.gameObject(), "YouHaveDoneIt", "", 96,
                                           {0.5f, 0.5f}, {820, 200}, Color::White());
    done.bold = true;
    manager.YouHaveDoneItText = &done;
    hud.congratulations = &banner.gameObject();
    // Created with alpha 0, so the text is invisible until something raises its alpha.
    ds::Text& complete = UIFactory::CreateText(play, "CompleteLoops", "", 40, {0.5f, 1.0f},
                                               {600, 60}, {1, 1, 1, 0.0f}, {0, -400});
    manager.CompleteLoopsText = &complete;

    // The level-complete dialog: the framed painting on a card, tap to continue.
    ds::GameObject& dialog = UIFactory::CreateStretched(root, "LevelCompleteDialog").gameObject();
    dialog.AddComponent<ds::UIImage>().color = {0.16f, 0.15f, 0.24f, 0.55f};
    ds::UIImage& card = Panel(dialog, "Card", {0.5f, 0.5f}, {900, 1450}, kCream, {0, 40}, 60);
    ds::Text& title = UIFactory::CreateText(card.gameObject(), "Title", Loc("game.awesomeWork"), 78,
                                            {0.5f, 1.0f}, {860, 120}, kInk, {0, -100});
    title.bold = true;
    ds::UIImage& art = UIFactory::CreateImage(card.gameObject(), "ArtworkImage", {0.5f, 0.5f},
                                              {760, 1100}, Color::White(), {0, -20});
    hud.artworkImage = &art;
    ds::Text& tap =
        UIFactory::CreateText(card.gameObject(), "TapToContinue", Loc("game.tapToContinue"), 48,
                              {0.5f, 0.0f}, {800, 90}, {0.45f, 0.44f, 0.55f, 1}, {0, 80});
    (void)tap;
    // The button sits on the stretched dialog object itself, not on the card, so a tap anywhere on
    // the dimmed screen continues.
    ds::Button& tapButton = dialog.AddComponent<ds::Button>();
    hud.subscriptions.push_back(tapButton.onClick.Subscribe([&hud] { hud.TapToContinue(); }));
    hud.levelCompleteDialog = &dialog;
    manager.LevelCompleteDialogInstance = &dialog;

    // The unlock popup.
    ds::GameObject& popup = UIFactory::CreateStretched(root, "NewItemCanvas").gameObject();
    popup.AddComponent<ds::UIImage>().color = {0.16f, 0.15f, 0.24f, 0.7f};
    ds::GameObject& congrats =
        UIFactory::CreateRect(popup, "Congratulations", {0.5f, 0.5f}, {900, 1100}).gameObject();
    ds::UIImage& popupCard = Panel(congrats, "Card", {0.5f, 0.5f}, {900, 1100}, kCream, {0, 0}, 60);
    (void)popupCard;
    ds::GameObject& titleBox =
        UIFactory::CreateRect(congrats, "Title Container", {0.5f, 1.0f}, {860, 140}, {0, -110})
            .gameObject();
    UIFactory::CreateText(titleBox, "Title", "", 76, {0.5f, 0.5f}, {860, 140}, kCoral).bold = true;
    ds::GameObject& itemParent =
        UIFactory::CreateRect(congrats, "Item", {0.5f, 0.5f}, {400, 400}, {0, 60}).gameObject();
    ds::Text& itemName = UIFactory::CreateText(congrats, "UnlockItemName", "", 56, {0.5f, 0.5f},
                                               {860, 90}, kInk, {0, -230});
    itemName.bold = true;
    ds::Text& itemText = UIFactory::CreateText(congrats, "NewItemText", "", 46, {0.5f, 0.5f},
                                               {860, 80}, kInk, {0, -320});
    ds::GameObject& tapBox =
        UIFactory::CreateRect(congrats, "Tap To Continue", {0.5f, 0.0f}, {860, 90}, {0, 70})
            .gameObject();
    UIFactory::CreateText(tapBox, "Text", "", 44, {0.5f, 0.5f}, {860, 90},
                          {0.45f, 0.44f, 0.55f, 1});
    ds::Button& popupTap = popup.AddComponent<ds::Button>();
    hud.subscriptions.push_back(
        popupTap.onClick.Subscribe([&manager] { manager.OnTapToContinueClicked(); }));
    manager.NewItemCanvas = &popup;
    manager.NewItemParentObject = &itemParent;
    manager.UnlockItemName = &itemName;
    manager.NewItemText = &itemText;
    // The three item templates are kept by the manager and run later on an object it supplies.
    // They capture nothing, so they stay valid after Create returns.
    manager.NewBucketItemTemplate = [](ds::GameObject& o) {
        ds::GameObject& bucket =
            UIFactory::CreateRect(o, "BucketRoot", {0.5f, 0.5f}, {300, 300}).gameObject();
        UIFactory::CreateImage(bucket, "BucketImage", {0.5f, 0.45f}, {220, 240},
                               {0.9f, 0.91f, 0.94f, 1});
        UIFactory::CreateImage(bucket, "PaintBottomImage", {0.5f, 0.2f}, {200, 60});
        UIFactory::CreateImage(bucket, "PaintTopImage", {0.5f, 0.82f}, {240, 50});
    };
    manager.NewCanvasItemTemplate = [](ds::GameObject& o) {
        UIFactory::CreateImage(o, "Canvas", {0.5f, 0.5f}, {300, 300});
    };
    manager.NewThicknessItemTemplate = [](ds::GameObject& o) {
        // Draws three strokes from thin to thick, going down: 14 high at y 90, 30 at 0 and 46 at
        // -90.
        for (int i = 0; i < 3; ++i)
            UIFactory::CreateImage(o, "Line", {0.5f, 0.5f}, {300, 14.0f + 16.0f * i}, kInk,
                                   {0, 90.0f - 90.0f * i});
    };

    // The exit confirmation.
    ds::GameObject& exit = UIFactory::CreateStretched(root, "ExitPopup").gameObject();
    exit.AddComponent<ds::UIImage>().color = {0.16f, 0.15f, 0.24f, 0.6f};
    Panel(exit, "Card", {0.5f, 0.5f}, {800, 500}, kCream, {0, 0}, 50);
    ds::Button& stay =
        PillButton(exit, "Stay", "Keep painting", {0.5f, 0.5f}, {560, 130}, kMint, {0, -80});
    // The popup closes before the game resumes. Both objects are captured by reference, so they
    // have to outlive the subscription.
    hud.subscriptions.push_back(stay.onClick.Subscribe([&exit, &manager] {
        exit.SetActive(false);
        manager.ResumeGame();
    }));
    UIFactory::CreateText(exit, "Question", "Leave the game?", 64, {0.5f, 0.5f}, {760, 120}, kInk,
                          {0, 110})
        .bold = true;
    exit.SetActive(false);
    manager.ExitPopup = &exit;

    // Confetti in the world, above the canvas.
    ds::GameObject& bits = ds::GameObject::Instantiate(&ConfettiTemplate, nullptr, "Confetti");
    bits.transform().SetPosition({0.0f, 0.5f, 0.5f});
    hud.confetti = &bits;
    return hud;
}

// Resets the state and the look without raising an event, so subscribers are not told about the
// initial off state.
void FastForwardToggle::Start() {
    IsOn = false;
    UpdateButton();
}

// IsOn flips before the event goes out and the look is refreshed after it. A handler that reads
// IsOn sees the new value, and one that calls SetNormalSpeed has its change shown by the final
// refresh.
void FastForwardToggle::Toggle() {
    if (!enabled())
        return;
    const bool wasOn = IsOn;
    IsOn = !IsOn;
    if (wasOn)
        normalSpeed.Invoke();
    else
        doubleSpeed.Invoke();
    UpdateButton();
}

ds::Subscription FastForwardToggle::SubscribeDoubleSpeed(std::function<void()> handler) {
    return doubleSpeed.Subscribe(std::move(handler));
}

ds::Subscription FastForwardToggle::SubscribeNormalSpeed(std::function<void()> handler) {
    return normalSpeed.Subscribe(std::move(handler));
}

// Puts the button back to off without raising normalSpeed, so code that has already changed the
// speed can call it without being called back. A disabled toggle ignores the call and keeps its
// state.
void FastForwardToggle::SetNormalSpeed() {
    if (!enabled())
        return;
    IsOn = false;
    UpdateButton();
}

// The look is derived entirely from IsOn, so call this after each change to it. The off colour
// repeats the white at 0.92 alpha that Create gives the button; change the two together.
void FastForwardToggle::UpdateButton() {
    transform().SetLocalScale(IsOn ? glm::vec3(0.92f, 0.92f, 1.0f) : glm::vec3(1.0f));
    if (ds::UIImage* image = buttonImage.get())
        image->color = IsOn ? kCoral : Color{1, 1, 1, 0.92f};
    if (ds::Text* t = label.get())
        t->color = IsOn ? Color::White() : kInk;
}

}  // namespace game
