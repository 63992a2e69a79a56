/*
 * Builds the daily wheel screen in code and wires it to DailyRewardUI, which runs the spin, claim
 * and skip. The builder adds that component first, then creates the title, wheel, pointer, buttons
 * and popup and stores them in its fields. Button clicks call back into it. Widgets are first
 * placed for a tall screen, and a wide canvas then moves them. Under autoplay a further component
 * calls the same methods as the buttons, pacing itself by which buttons are showing.
 */
#include "game/Scenes/DailyRewardScene.h"

#include <algorithm>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Scenes/Autoplay.h"
#include "game/UI/DailyReward/DailyRewardItemComponent.h"
#include "game/UI/DailyReward/DailyRewardPopupItem.h"
#include "game/UI/DailyReward/DailyRewardUI.h"
#include "game/UI/DailyReward/WheelMarker.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"

namespace game {

namespace {

// The wheel's width and height before scaling. The slot faces, the stage and the fit to the canvas
// all derive from it.
constexpr float kWheel = 700.0f;

// The autoplay's hand on the wheel: one spin, the claim, then back to the menu.
class DailyRewardAutoplay : public ds::Component {
public:
    // Read again through get() after each wait, since the screen may be gone by then.
    ds::Ref<DailyRewardUI> wheel;

protected:
    void Start() override { StartRoutine(Play()); }

private:
    // Calls the UI's methods directly and takes a button becoming active as the sign that the step
    // before has finished. Both waits also end when the UI is gone, so the routine can't hang on a
    // closed screen; the null check after each wait then skips the call.
    ds::Routine Play() {
        co_await ds::WaitRealSeconds(0.8);
        if (DailyRewardUI* ui = wheel.get())
            ui->SpinTheWheel();
        co_await ds::WaitUntil([this] {
            DailyRewardUI* ui = wheel.get();
            return ui == nullptr || (ui->ClaimButton.get() != nullptr &&
                                     ui->ClaimButton.get()->gameObject().activeInHierarchy());
        });
        co_await ds::WaitRealSeconds(0.5);
        if (DailyRewardUI* ui = wheel.get())
            ui->ClaimPressed();
        co_await ds::WaitUntil([this] {
            DailyRewardUI* ui = wheel.get();
            return ui == nullptr || (ui->SkipButton.get() != nullptr &&
                                     ui->SkipButton.get()->gameObject().activeInHierarchy());
        });
        co_await ds::WaitRealSeconds(0.5);
        if (DailyRewardUI* ui = wheel.get())
            ui->Skip();
    }
};

std::string Text(const char* key) {
    return Localization::Instance().GetString(key);
}

// One slot's face: a full-wheel rectangle turned to its slot, its content near the rim.
void SlotFace(ds::GameObject& face) {
    auto& rect = face.AddComponent<ds::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {kWheel, kWheel};
    auto& view = face.AddComponent<DailyRewardItemComponent>();
    // The icon out by the rim and the amount further in: the amount stays upright while the
    // face turns, so on the slots beside the hub the two sit side by side and need the room.
    const glm::vec2 spot{0.0f, kWheel * 0.3f};
    // `spot` lies 210 above the hub, so the coin and loop icons share a place at 268 and the
    // amount sits at 166, against a rim at 350.
    view.CoinImage = &MetaWidgets::Art(
        face, "CoinImage", "coin", [] { return MetaArt::Coin(128); }, {0.5f, 0.5f}, {70, 70},
        spot + glm::vec2(0, 58));
    view.LoopImage = &MetaWidgets::Art(
        face, "LoopImage", "loop", [] { return MetaArt::Loop(128); }, {0.5f, 0.5f}, {78, 78},
        spot + glm::vec2(0, 58));
    ds::UIImage& item = ds::UIFactory::CreateImage(face, "ItemImage", {0.5f, 0.5f}, {130, 130},
                                                   ds::Color::White(), spot + glm::vec2(0, 10));
    item.raycastTarget = false;
    view.ItemImage = &item;
    ds::Text& text = ds::UIFactory::CreateText(face, "ItemText", "", 40, {0.5f, 0.5f}, {160, 56},
                                               HudStyle::Ink(), spot + glm::vec2(0, -44));
    text.bold = true;
    // Keeps the amount on one line even when it is wider than its box.
    text.wrap = false;
    view.ItemText = &text;
}

// Anchors the button to the middle of the bottom edge, so `position` is measured up from there.
// The wide layout replaces this anchor.
ds::Button& Button(ds::GameObject& root, const std::string& name, const std::string& label,
                   ds::Color colour, glm::vec2 position, glm::vec2 size = {520, 150}) {
    return HudWidgets::PillButton(root, name, label, {0.5f, 0.0f}, size, colour, position);
}

DailyRewardPopupItem& Popup(ds::GameObject& root) {
    ds::RectTransform& holder =
        ds::UIFactory::CreateRect(root, "DailyRewardPopup", {0.5f, 0.5f}, {620, 620}, {0, 60});
    ds::GameObject& popup = holder.gameObject();
    HudWidgets::Panel(popup, "Card", {0.5f, 0.5f}, {560, 560}, HudStyle::Card(), {0, 0}, 90);
    auto& item = popup.AddComponent<DailyRewardPopupItem>();
    ds::RectTransform& confetti =
        ds::UIFactory::CreateRect(popup, "Confetti", {0.5f, 0.5f}, {620, 620});
    const ds::Color colours[4] = {HudStyle::Coral(), HudStyle::Sun(), HudStyle::Sky(),
                                  HudStyle::Mint()};
    // A step of 0.349 radians is about 20 degrees, so 18 bits close the ring. Bit 4 stands at 80
    // degrees and radius 290, about (50, 286), in the first colour again.
    for (int i = 0; i < 18; ++i) {
        const float a = i * 0.349f;
        // Cycles through 250, 290 and 330 so that the ring looks scattered.
        const float r = 250.0f + (i % 3) * 40.0f;
        ds::UIImage& bit = ds::UIFactory::CreateImage(
            confetti.gameObject(), "Bit" + std::to_string(i), {0.5f, 0.5f}, {26, 14},
            colours[i % 4], {r * std::cos(a), r * std::sin(a)});
        bit.raycastTarget = false;
        // The tilt grows by 37 degrees a bit against 20 for the position, so the bits don't all
        // face the centre alike.
        bit.transform().SetLocalEulerAngles({0, 0, i * 37.0f});
    }
    item.ConfetiAnimationObject = &confetti.gameObject();
    item.LoopsImage =
        &MetaWidgets::Art(popup, "LoopsImage", "loop", [] { return MetaArt::Loop(256); },
                          {0.5f, 0.5f}, {260, 260}, {0, 50});
    ds::UIImage& image = ds::UIFactory::CreateImage(popup, "ItemImage", {0.5f, 0.5f}, {360, 360},
                                                    ds::Color::White(), {0, 20});
    image.raycastTarget = false;
    item.ItemImage = &image;
    ds::Text& text = ds::UIFactory::CreateText(popup, "ItemText", "", 110, {0.5f, 0.5f}, {500, 140},
                                               HudStyle::Ink(), {0, -170});
    text.bold = true;
    item.ItemText = &text;
    // Starts hidden, once its parts are in place. Nothing else in this builder shows it.
    popup.SetActive(false);
    return item;
}

void BuildDailyReward() {
    auto& camera = ds::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<ds::CameraComponent>().camera.backgroundColor = {0.99f, 0.90f, 0.84f, 1.0f};
    ds::GameObject& root = ds::UIFactory::CreateCanvas("Canvas").gameObject();
    // Added before the widgets so that each can be stored in it as it is made; the fields stay
    // unset until their lines below have run.
    auto& ui = root.AddComponent<DailyRewardUI>();

    ds::Text& title =
        ds::UIFactory::CreateText(root, "Title", Text("dailyReward.title"), 90, {0.5f, 1.0f},
                                  {1000, 130}, HudStyle::Coral(), {0, -240});
    title.bold = true;
    ui.coinsBadge = &MetaWidgets::CoinCounter(root, {1.0f, 1.0f}, {-200, -90});

    ds::RectTransform& stage =
        ds::UIFactory::CreateRect(root, "Stage", {0.5f, 0.5f}, {kWheel, kWheel}, {0, 40});
    // A child of the stage and not of the wheel, so the shadow stays below while the wheel turns.
    MetaWidgets::Art(stage.gameObject(), "WheelShadow", "wheel-shadow",
                     [] { return MetaArt::Wheel(64); }, {0.5f, 0.5f}, {kWheel, kWheel}, {0, -14})
        .color = HudStyle::Shadow();
    ds::UIImage& wheel =
        MetaWidgets::Art(stage.gameObject(), "RotatingWheel", "wheel",
                         [] { return MetaArt::Wheel(768); }, {0.5f, 0.5f}, {kWheel, kWheel});
    ui.RotatingWheel = &wheel.gameObject();
    // The slot faces go under the wheel itself and so turn with it.
    ds::RectTransform& faces = ds::UIFactory::CreateStretched(wheel.gameObject(), "Items");
    ui.ItemsPlaceholderObject = &faces.gameObject();
    // The template is the function, not a finished object: it fills whatever face object it is
    // given.
    ui.ItemTemplate = &SlotFace;

    // The pointer hangs from its hinge above the wheel's top and points down into the pegs.
    ds::UIImage& pointer = MetaWidgets::Art(stage.gameObject(), "Marker", "pointer",
                                            [] { return MetaArt::Pointer(96, 150); }, {0.5f, 1.0f},
                                            {84, 131}, {0, 44});
    auto* pointerRect = pointer.gameObject().GetComponent<ds::RectTransform>();
    // Puts the hinge 72% of the way up the picture, about 94 of its 131 units above the lower end.
    // With the hinge 44 above the rim, the tip reaches about 50 units into the wheel.
    pointerRect->pivot = {0.5f, 0.72f};
    auto& marker = pointer.gameObject().AddComponent<WheelMarker>();
    marker.wheel = &wheel.gameObject();
    ui.MarkerObject = &marker;

    ds::Button& spin =
        Button(root, "SpinButton", Text("dailyReward.spin"), HudStyle::Coral(), {0, 280});
    ds::Button& again =
        Button(root, "RVSpinButton", Text("dailyReward.spinAgain"), HudStyle::Sky(), {0, 360});
    MetaWidgets::Art(again.gameObject(), "Video", "video", [] { return MetaArt::Video(96); },
                     {0.0f, 0.5f}, {84, 84}, {70, 4});
    // Shares its place with the spin button, here and in the wide layout, so the two mustn't show
    // together.
    ds::Button& claim =
        Button(root, "ClaimButton", Text("levelComplete.button.claim"), HudStyle::Mint(), {0, 280});
    ds::Button& skip = Button(root, "SkipButton", Text("dailyReward.skip"), HudStyle::InkSoft(),
                              {0, 190}, {380, 110});
    ui.SpinButton = &spin;
    ui.RVSpinButton = &again;
    ui.ClaimButton = &claim;
    ui.SkipButton = &skip;
    // The handlers hold `ui` by reference, so a subscription must not outlive it; each is handed
    // over together with `ui` for that reason.
    HudWidgets::KeepSubscription(ui, spin.onClick.Subscribe([&ui] { ui.SpinTheWheel(); }));
    HudWidgets::KeepSubscription(ui, again.onClick.Subscribe([&ui] { ui.PlayRVAndSpin(); }));
    HudWidgets::KeepSubscription(ui, claim.onClick.Subscribe([&ui] { ui.ClaimPressed(); }));
    HudWidgets::KeepSubscription(ui, skip.onClick.Subscribe([&ui] { ui.Skip(); }));

    ui.DailyRewardPopupObject = &Popup(root);
    ui.AdNotReadyTemplate = MetaWidgets::Toast("popup.adNotReady");

    // A tall screen stacks title, wheel and buttons and gets a bigger wheel; a wide one puts
    // the wheel on the left and the title and buttons in a column on the right.
    const glm::vec2 canvasSize = root.GetComponent<ds::Canvas>()->Size();
    if (canvasSize.x > canvasSize.y) {
        // Leaves 200 units of height free: a canvas 900 high gives a scale of 1, and one 1080 high
        // would give 1.26 and is held at 1.2.
        const float fit = std::min(1.2f, (canvasSize.y - 200.0f) / kWheel);
        stage.transform().SetLocalScale({fit, fit, 1.0f});
        stage.anchorMin = stage.anchorMax = {0.36f, 0.5f};
        stage.SetAnchoredPosition({0.0f, -30.0f});
        // Replaces the top or bottom anchor with one at mid-height, so the old offsets no longer
        // apply and y counts from the middle of the screen.
        const auto column = [](ds::Component& widget, float y) {
            auto* rect = widget.gameObject().GetComponent<ds::RectTransform>();
            rect->anchorMin = rect->anchorMax = {0.76f, 0.5f};
            rect->SetAnchoredPosition({0.0f, y});
        };
        column(title, 250.0f);
        column(spin, 0.0f);
        column(claim, 0.0f);
        column(again, 60.0f);
        column(skip, -110.0f);
    } else {
        // Keeps 640 units for the title and buttons. A canvas 1920 high would give 1.83 and is
        // held at 1.3; the floor of 0.8 keeps the wheel readable on short ones. A square canvas
        // also comes here.
        const float fit = std::clamp((canvasSize.y - 640.0f) / kWheel, 0.8f, 1.3f);
        stage.transform().SetLocalScale({fit, fit, 1.0f});
    }

    // The routine first reads `wheel` after its opening wait, so setting it just after the
    // component is added is early enough.
    if (Autoplay::Active())
        root.AddComponent<DailyRewardAutoplay>().wheel = &ui;
}

}  // namespace

void RegisterDailyRewardScene() {
    ds::Engine::Instance().RegisterScene("DailyReward", &BuildDailyReward);
}

}  // namespace game
