/*
 * Builds two popups in code, one that takes an e-mail address and one that reports the result, and
 * returns pointers to their controller components. Both builders work in the same order: a
 * stretched root gets the dimmed backdrop and a raised card, the widgets go on the card, and then
 * the controller is added to the root and pointed at the widgets it drives. Clicks reach the
 * controllers through references that are tested before the call. The small helpers keep both
 * cards alike in size, close button and label style.
 */
#include "game/UI/_NFT/NFTPopups.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/ScaleButton.h"
#include "game/UI/SoftShapes.h"
#include "game/UI/_NFT/NFTConfirmationPopup.h"
#include "game/UI/_NFT/NFTSuccessPopup.h"

namespace game {

namespace {

using ds::GameObject;

// Shared by both cards. The ribbon derives its width from it (940 - 120 = 820), but labels, field
// and buttons have fixed sizes, so a narrower card means checking those by hand.
constexpr glm::vec2 kCardSize{940.0f, 860.0f};
const ds::Color kField{0.95f, 0.94f, 0.97f, 1.0f};

// Looks the key up while the popup is being built; the labels then hold the resulting string, not
// the key. Inside this namespace the engine's type must be written ds::Text, as plain Text is this
// function.
std::string Text(const char* key) {
    return Localization::Instance().GetString(key);
}

// A dimmed screen with a raised card in the middle; returns the card.
GameObject& Card(GameObject& root, ds::Color ribbon) {
    // The backdrop sits on the root itself, so the card, as its child, comes on top of the
    // dimming.
    root.AddComponent<ds::UIImage>().color = HudStyle::Backdrop();
    GameObject& card = SoftShapes::Raised(root, "Card", glm::vec2(0.5f), kCardSize,
                                          HudStyle::Card(), 56, {0, 60}, 20)
                           .gameObject();
    SoftShapes::Raised(card, "Ribbon", {0.5f, 1.0f}, {kCardSize.x - 120.0f, 26}, ribbon, 12,
                       {0, -40}, 6);
    return card;
}

// Takes finished wording, not a localization key, so callers pass keys through Text() first. The
// label is returned so that a caller can still change its alignment or wrapping.
ds::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                glm::vec2 anchor, glm::vec2 box, ds::Color color, glm::vec2 at, bool bold = false) {
    ds::Text& label = ds::UIFactory::CreateText(parent, name, text, size, anchor, box, color, at);
    label.bold = bold;
    return label;
}

// The round close button at the card's top right corner, drawn as a cross.
ds::Button& CloseButton(GameObject& card) {
    // The caption is empty because the two bars below, crossing at the button's centre, serve as
    // its sign.
    ds::Button& close = SoftShapes::RaisedButton(card, "CloseButton", "", {1.0f, 1.0f}, {110, 110},
                                                 HudStyle::Coral(), {-10, -10}, 10);
    SoftShapes::Bar(close.gameObject(), "StrokeA", {64, 16}, ds::Color::White(), {0, 0}, 45);
    SoftShapes::Bar(close.gameObject(), "StrokeB", {64, 16}, ds::Color::White(), {0, 0}, -45);
    close.gameObject().AddComponent<ButtonSoundPlayer>();
    return close;
}

// A round mark beside the e-mail field: a tick on mint or a cross on coral.
GameObject& Mark(GameObject& parent, const std::string& name, bool valid, glm::vec2 at) {
    ds::UIImage& disc = HudWidgets::Icon(parent, name, "circle", glm::vec2(0.5f), {96, 96},
                                         valid ? HudStyle::Mint() : HudStyle::Coral(), at);
    GameObject& mark = disc.gameObject();
    if (valid) {
        // A short and a long bar lean opposite ways on either side of the centre, and their lower
        // ends meet to form the tick.
        SoftShapes::Bar(mark, "Short", {30, 12}, ds::Color::White(), {-12, -4}, -45);
        SoftShapes::Bar(mark, "Long", {52, 12}, ds::Color::White(), {8, 4}, 50);
    } else {
        SoftShapes::Bar(mark, "StrokeA", {50, 12}, ds::Color::White(), {0, 0}, 45);
        SoftShapes::Bar(mark, "StrokeB", {50, 12}, ds::Color::White(), {0, 0}, -45);
    }
    // Starts hidden: the tick and the cross are placed on the same spot, so showing both would
    // draw one over the other.
    mark.SetActive(false);
    return mark;
}

template <typename Action>
void OnClick(ds::Button& button, Action action) {
    // The result of Subscribe is handed on together with the button instead of being dropped here,
    // so the binding can outlast this call.
    HudWidgets::KeepSubscription(button, button.onClick.Subscribe(action));
}

NFTConfirmationPopup& BuildConfirmation(GameObject& parent) {
    GameObject& root = ds::UIFactory::CreateStretched(parent, "NFTConfirmationPopup").gameObject();
    GameObject& card = Card(root, HudStyle::Lilac());
    Label(card, "Title", Text("nft.placeInDigitalGallery"), 68, {0.5f, 1.0f}, {780, 130},
          HudStyle::Ink(), {0, -150}, true);
    Label(card, "Prompt", Text("nft.enterEmail"), 48, {0.5f, 1.0f}, {800, 150}, HudStyle::InkSoft(),
          {0, -290});

    // Shifted 50 to the left to leave room for the mark: the box spans -400 to 300 from the card's
    // centre, the mark 342 to 438, and the card ends at 470.
    GameObject& box =
        SoftShapes::Panel(card, "EmailBox", {0.5f, 0.5f}, {700, 120}, kField, 28, {-50, -20}, true)
            .gameObject();
    ds::Text& typed = Label(box, "Text", "", 46, glm::vec2(0.5f), {640, 110}, HudStyle::Ink(), {});
    typed.alignment = ds::TextAnchor::MiddleLeft;
    typed.wrap = false;
    // Same box, size and alignment as the typed text, so the hint stands exactly where the address
    // will appear; the lower alpha tells the two apart.
    ds::Text& hint = Label(box, "Placeholder", "name@example.com", 46, glm::vec2(0.5f), {640, 110},
                           HudStyle::InkSoft(), {});
    hint.alignment = ds::TextAnchor::MiddleLeft;
    hint.wrap = false;
    hint.color.a = 0.6f;
    auto& field = box.AddComponent<ds::InputField>();
    field.contentType = ds::InputField::ContentType::Email;
    field.characterLimit = 254;
    field.textComponent = &typed;
    field.placeholder = &hint;

    GameObject& invalid = Mark(card, "XIcon", false, {390, -20});
    GameObject& valid = Mark(card, "VIcon", true, {390, -20});
    ds::Text& wrong = Label(card, "EmailNotCorrect", Text("nft.emailNotCorrect"), 40, {0.5f, 0.5f},
                            {800, 80}, HudStyle::Coral(), {0, -125}, true);
    // Hidden at first, so a newly built popup shows no error before an address has been entered.
    wrong.gameObject().SetActive(false);

    ds::Button& confirm =
        SoftShapes::RaisedButton(card, "ConfirmButton", Text("nft.confirm"), {0.5f, 0.0f},
                                 {560, 150}, HudStyle::Mint(), {0, 150});
    auto& scale = confirm.gameObject().AddComponent<ScaleButton>();
    auto& sound = confirm.gameObject().AddComponent<ButtonSoundPlayer>();
    ds::Button& close = CloseButton(card);

    // Added once the widgets exist, because its fields point at them. Anything the component does
    // during the add itself still sees those fields unset.
    auto& popup = root.AddComponent<NFTConfirmationPopup>();
    popup.emailField = &field;
    popup.emailNotCorrectLabel = &wrong.gameObject();
    popup.xIcon = &invalid;
    popup.vIcon = &valid;
    popup.confirmBtn = &confirm;
    popup.scaleButtonRef = &scale;
    popup.buttonSoundPlayerRef = &sound;
    // The handlers capture a Ref and test it, where a raw pointer could dangle if the controller
    // were gone when a click arrives.
    ds::Ref<NFTConfirmationPopup> ref(&popup);
    OnClick(confirm, [ref] {
        if (ref)
            ref->ConfirmBtn();
    });
    OnClick(close, [ref] {
        if (ref)
            ref->CloseBtn();
    });
    return popup;
}

NFTSuccessPopup& BuildSuccess(GameObject& parent) {
    GameObject& root = ds::UIFactory::CreateStretched(parent, "NFTSuccessPopup").gameObject();
    GameObject& card = Card(root, HudStyle::Mint());
    Label(card, "Title", Text("nft.successTitle"), 68, {0.5f, 1.0f}, {780, 150}, HudStyle::Ink(),
          {0, -160}, true);
    Label(card, "SentTo", Text("nft.sentTo"), 46, {0.5f, 0.5f}, {800, 90}, HudStyle::InkSoft(),
          {0, 70});
    // Left empty here; NFTSuccessPopup::OnEnable fills in the address. Wrapping is off to keep a
    // long address on one line.
    ds::Text& email = Label(card, "SentToEmail", "", 50, {0.5f, 0.5f}, {820, 100}, HudStyle::Ink(),
                            {0, -20}, true);
    email.wrap = false;
    ds::Button& open =
        SoftShapes::RaisedButton(card, "CheckYourGalleryButton", Text("nft.checkYourGallery"),
                                 {0.5f, 0.0f}, {620, 150}, HudStyle::Lilac(), {0, 150});
    open.gameObject().AddComponent<ButtonSoundPlayer>();
    ds::Button& close = CloseButton(card);

    auto& popup = root.AddComponent<NFTSuccessPopup>();
    popup.sentToEmail = &email;
    ds::Ref<NFTSuccessPopup> ref(&popup);
    OnClick(open, [ref] {
        if (ref)
            ref->CheckYourGalleryBtn();
    });
    OnClick(close, [ref] {
        if (ref)
            ref->CloseBtn();
    });
    return popup;
}

}  // namespace

// The returned pointers do not own the popups, which live on objects under parent. Neither root is
// deactivated here, so a caller that wants them hidden must do that itself.
NFTPopupRefs NFTPopups::Create(ds::GameObject& parent) {
    NFTPopupRefs refs;
    refs.confirmation = &BuildConfirmation(parent);
    refs.success = &BuildSuccess(parent);
    return refs;
}

}  // namespace game
