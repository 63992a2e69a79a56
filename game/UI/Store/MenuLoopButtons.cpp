/*
 * Builds three alternative loop pack buttons on a card and wires each to its component. Every
 * group gets a pill, its texts and icons, the popup and burst templates, and a subscription that
 * turns OnClick into OnBuyLoopClicked. The finished groups are stored in the menu's fields,
 * through which the menu can switch them. The callbacks hold the menu by reference, so it must
 * outlive the buttons.
 */
#include "game/UI/Store/MenuLoopButtons.h"

#include <string>

#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/Menu.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/Store/LoopsButton.h"
#include "game/UI/Store/LoopsButtonStartMenu.h"
#include "game/UI/Store/StoreCells.h"

namespace game {

namespace {

using glm::vec2;

// Where the buttons sit on the card: right of the loops held, left of the progress column.
constexpr vec2 kPill{600, 50};
// Shares its x with kPill and lies 62 units from it in y, so the caption stays lined up with the
// pill. Move the two together.
constexpr vec2 kCaption{600, 112};

ds::Text& Caption(ds::GameObject& parent, const std::string& name, const std::string& text) {
    ds::Text& caption = ds::UIFactory::CreateText(parent, name, text, 30, {0.0f, 0.0f}, {250, 44},
                                                  HudStyle::InkSoft(), kCaption);
    caption.bold = true;
    caption.wrap = false;
    return caption;
}

// The price reference is an output: it is the component's own field, which is bound here to a text
// that stays empty until the component writes a price. Both x positions count from the pill's left
// edge.
void CoinAndPrice(ds::GameObject& pill, vec2 coinAt, ds::Ref<ds::Text>& price, float priceX) {
    MetaWidgets::Art(
        pill, "Coin", "coin", [] { return MetaArt::Coin(128); }, {0.0f, 0.5f}, {46, 46}, coinAt);
    ds::Text& text = ds::UIFactory::CreateText(pill, "Price", "", 38, {0.0f, 0.5f}, {140, 70},
                                               ds::Color::White(), {priceX, 2});
    text.bold = true;
    text.wrap = false;
    price = &text;
}

// The pack's loops: the number inside a loop ring.
ds::Text& LoopsBadge(ds::GameObject& pill, vec2 at) {
    ds::UIImage& ring = MetaWidgets::Art(
        pill, "LoopIcon", "loop", [] { return MetaArt::Loop(128); }, {0.0f, 0.5f}, {72, 72}, at);
    // The ring lies on top of the pill, so it must not catch the taps meant for the button.
    ring.raycastTarget = false;
    // The 5 is only a starting text; UpdateStateAndTexts replaces it with LoopsPurchaseAmount.
    ds::Text& amount = ds::UIFactory::CreateText(ring.gameObject(), "LoopsAmount", "5", 32,
                                                 {0.5f, 0.5f}, {60, 60}, ds::Color::White());
    amount.bold = true;
    return amount;
}

// The plain button: the next pack's loops and price.
void Plain(Menu& menu, ds::GameObject& card) {
    ds::GameObject& group = ds::UIFactory::CreateStretched(card, "LoopsButtonNormal").gameObject();
    auto& loops = group.AddComponent<LoopsButton>();
    ds::Button& buy = HudWidgets::PillButton(group, "LoopsBuyButton", "", {0.0f, 0.0f}, {210, 76},
                                             HudStyle::Coral(), kPill);
    buy.gameObject().AddComponent<ButtonSoundPlayer>();
    CoinAndPrice(buy.gameObject(), {36, 0}, loops.LoopsBuyButtonText, 130);
    loops.LoopsBuyButton = &buy;
    // Created empty, because LoopsButton::OnEnable writes the localized text.
    loops.LoopImageText = &Caption(group, "LoopImageText", "");
    // This text belongs to the menu, not to the group, so the component's refresh writes the
    // count, such as +10, straight into the menu's own label.
    loops.CurrentLoopsAmountText = menu.loopsText;
    loops.UnlockLoopFxTemplate = &StoreCells::UnlockFx;
    loops.NotEnoughMoneyTemplate = MetaWidgets::Toast("popup.notEnoughCoins");
    loops.updateMenuLoops = [&menu] { menu.UpdateLoopsText(); };
    // The handler refers to the component, so the subscription is kept with that same component.
    // Without this link a tap would raise OnClick and buy nothing.
    HudWidgets::KeepSubscription(loops,
                                 loops.OnClick.Subscribe([&loops] { loops.OnBuyLoopClicked(); }));
    menu.loopsButtonNormal = &group;
}

// A start-menu button: a video or a coin price for the next pack.
void StartMenu(Menu& menu, ds::GameObject& card, bool coins) {
    const char* name = coins ? "LoopsButtonCoins" : "LoopsButtonRV";
    ds::GameObject& group = ds::UIFactory::CreateStretched(card, name).gameObject();
    auto& loops = group.AddComponent<LoopsButtonStartMenu>();
    ds::Button& main = HudWidgets::PillButton(group, "LoopsMainButton", "", {0.0f, 0.0f},
                                              {coins ? 250.0f : 190.0f, 76},
                                              coins ? HudStyle::Coral() : HudStyle::Mint(), kPill);
    main.gameObject().AddComponent<ButtonSoundPlayer>();
    // The coins pill is 60 units wider because it holds three items, at 40, 100 and 186 from its
    // left edge. The video pill holds two, at 46 and 130.
    if (coins) {
        loops.LoopsAmountText = &LoopsBadge(main.gameObject(), {40, 0});
        // Binding CurrentPriceText is also what selects the flavour: loopsButtonsType returns
        // coins when it is set and rv when it is not. Adding a price text to the video button
        // would make its tap spend coins.
        CoinAndPrice(main.gameObject(), {100, 0}, loops.CurrentPriceText, 186);
    } else {
        HudWidgets::Icon(main.gameObject(), "VideoIcon", "play", {0.0f, 0.5f}, {44, 44},
                         ds::Color::White(), {46, 0});
        loops.LoopsAmountText = &LoopsBadge(main.gameObject(), {130, 0});
    }
    Caption(group, "Caption", Localization::Instance().GetString("menu.moreLoops"));
    loops.LoopsMainButton = &main;
    loops.UnlockLoopFxTemplate = &StoreCells::UnlockFx;
    loops.NotEnoughMoneyTemplate = MetaWidgets::Toast("popup.notEnoughCoins");
    loops.AdNotReadyTemplate = MetaWidgets::Toast("popup.adNotReady");
    loops.updateMenuLoops = [&menu] { menu.UpdateLoopsText(); };
    HudWidgets::KeepSubscription(loops,
                                 loops.OnClick.Subscribe([&loops] { loops.OnBuyLoopClicked(); }));
    (coins ? menu.loopsButtonCoins : menu.loopsButtonRV) = &group;
}

}  // namespace

// All three pills are placed at kPill and none is hidden here, so they overlap until the menu
// leaves a single group active.
void MenuLoopButtons::Build(Menu& menu, ds::GameObject& card) {
    Plain(menu, card);
    StartMenu(menu, card, false);
    StartMenu(menu, card, true);
}

}  // namespace game
