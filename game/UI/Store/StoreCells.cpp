/*
 * Fills empty game objects with the visuals of store and collection cells and of the purchase
 * burst. Each cell function starts with Root, which sets the size, and then adds a card and the
 * contents on top. Only ItemCell attaches a view, StoreItemObject, and hands it references to the
 * parts; the other cells are plain visuals. UnlockFx stands apart: it animates itself and then
 * removes itself.
 */
#include "game/UI/Store/StoreCells.h"

#include "engine/Tween/Tweens.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/RoundedSprite.h"
#include "game/UI/Store/StoreItemObject.h"
#include "game/Utils/DestroyWithDelay.h"

namespace game {

namespace {

// A 300 by 340 cell gives a 280 by 320 card, which leaves a margin of 10 on every side for the
// border and the glow.
constexpr glm::vec2 kCard{StoreCells::kCellWidth - 20.0f, StoreCells::kCellHeight - 20.0f};

ds::RectTransform& Root(ds::GameObject& cell) {
    auto& rect = cell.AddComponent<ds::RectTransform>();
    // With both anchors at the same point the rect does not stretch with its parent, so sizeDelta
    // is the actual size.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {StoreCells::kCellWidth, StoreCells::kCellHeight};
    return rect;
}

ds::UIImage& Card(ds::GameObject& cell, ds::Color colour) {
    ds::UIImage& card =
        ds::UIFactory::CreateImage(cell, "Card", {0.5f, 0.5f}, kCard, colour, {0, 0});
    LazySprite::Rounded(card, kCard, 40);
    return card;
}

// Anchored to the bottom centre of the cell, 52 units up. ItemCell places both the buy and the
// claim pill here, so only one of them should be active at a time.
ds::Button& SmallPill(ds::GameObject& cell, const std::string& name, ds::Color colour) {
    ds::Button& pill =
        HudWidgets::PillButton(cell, name, "", {0.5f, 0.0f}, {250, 74}, colour, {0, 52});
    return pill;
}

}  // namespace

void StoreCells::ItemCell(ds::GameObject& cell) {
    Root(cell);
    auto& view = cell.AddComponent<StoreItemObject>();
    // Made before the card and 18 units larger, so a rim of 9 shows around it: 298 by 338, still
    // within the cell. The glow below works the same way with a rim of 6. Creating either after
    // the card would put it over the card.
    ds::UIImage& border = ds::UIFactory::CreateImage(cell, "SelectedBorder", {0.5f, 0.5f},
                                                     kCard + glm::vec2(18, 18), HudStyle::Mint());
    LazySprite::Rounded(border, kCard + glm::vec2(18, 18), 48);
    border.raycastTarget = false;
    view.selectedBorder = &border.gameObject();
    ds::UIImage& glow = ds::UIFactory::CreateImage(cell, "Glow", {0.5f, 0.5f},
                                                   kCard + glm::vec2(12, 12), HudStyle::Sun());
    LazySprite::Rounded(glow, kCard + glm::vec2(12, 12), 46);
    glow.raycastTarget = false;
    // Hidden until the animator's glow flag turns it on.
    glow.gameObject().SetActive(false);
    ds::UIImage& card = Card(cell, HudStyle::Card());
    // The card image itself is the tap area, which is why the border, the glow and the item image
    // have raycastTarget off.
    auto& upper = card.gameObject().AddComponent<ds::Button>();
    upper.targetGraphic = &card;
    view.upperButton = &upper;

    ds::UIImage& image = ds::UIFactory::CreateImage(cell, "ItemImage", {0.5f, 1.0f}, {210, 210},
                                                    {0.9f, 0.9f, 0.92f, 1.0f}, {0, -130});
    image.raycastTarget = false;
    image.preserveAspect = true;
    view.itemImage = &image;
    // Shares the item image's anchor and offset, so the 130 unit padlock sits in the middle of the
    // 210 unit picture.
    view.DailyRewardLockedIcon =
        &MetaWidgets::Art(cell, "DailyRewardLockedIcon", "padlock",
                          [] { return MetaArt::Padlock(128); }, {0.5f, 1.0f}, {130, 130}, {0, -130})
             .gameObject();

    ds::Button& buy = SmallPill(cell, "BuyButton", HudStyle::Coral());
    MetaWidgets::Art(buy.gameObject(), "Coin", "coin", [] { return MetaArt::Coin(96); },
                     {0.0f, 0.5f}, {46, 46}, {34, 2});
    ds::Text& price = ds::UIFactory::CreateText(buy.gameObject(), "Price", "", 36, {0.5f, 0.5f},
                                                {180, 64}, ds::Color::White(), {22, 2});
    price.bold = true;
    price.wrap = false;
    view.buyButton = &buy;
    view.priceText = &price;
    ds::Button& claim = SmallPill(cell, "ClaimButton", HudStyle::Sky());
    MetaWidgets::Art(claim.gameObject(), "Video", "video", [] { return MetaArt::Video(96); },
                     {0.5f, 0.5f}, {70, 70}, {0, 2});
    view.claimButton = &claim;

    // Glow while affordable; a little hop on a tap and a bigger one on a purchase.
    auto& animator = cell.AddComponent<ds::Animator>();
    // The handler keeps a reference that can turn null instead of a raw pointer, and checks it
    // before use in case the glow object has been destroyed.
    ds::Ref<ds::GameObject> glowRef = &glow.gameObject();
    animator.OnBool("glow", [glowRef](bool on) {
        if (ds::GameObject* g = glowRef.get())
            g->SetActive(on);
    });
    ds::Transform& t = cell.transform();
    // Scales up and back to 1, each half taking the given seconds: 0.16 in total for a click and
    // 0.3 for a purchase. The link ties the sequence to the cell, so that it does not go on
    // scaling a destroyed object.
    const auto hop = [&t](float scale, float seconds) {
        ds::Tweens::Sequence()
            .Append(ds::Tweens::Scale(t, scale, seconds).SetEase(ds::Ease::OutQuad))
            .Append(ds::Tweens::Scale(t, 1.0f, seconds).SetEase(ds::Ease::InQuad))
            .SetLink(t.gameObject());
    };
    animator.OnTrigger("click", [hop] { hop(1.06f, 0.08f); });
    animator.OnTrigger("buy", [hop] { hop(1.15f, 0.15f); });
    view.animator = &animator;
}

void StoreCells::ComingSoonCell(ds::GameObject& cell) {
    Root(cell);
    Card(cell, {0.93f, 0.91f, 0.90f, 1.0f});
    ds::Text& text = ds::UIFactory::CreateText(
        cell, "Text", Localization::Instance().GetString("store.comingSoon"), 36, {0.5f, 0.5f},
        {240, 120}, HudStyle::InkSoft());
    text.bold = true;
}

void StoreCells::UnlockFx(ds::GameObject& fx) {
    auto& rect = fx.AddComponent<ds::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {10, 10};
    const ds::Color colours[4] = {HudStyle::Coral(), HudStyle::Sun(), HudStyle::Sky(),
                                  HudStyle::Mint()};
    // Twelve bits spread in a full circle, since 0.5236 radians is about 30 degrees. Bit 3 has an
    // angle of about 1.571 and flies to roughly (0, 170). The four colours repeat, so each appears
    // three times, 120 degrees apart. Changing the count means changing the angle step as well.
    for (int i = 0; i < 12; ++i) {
        const float a = i * 0.5236f;
        ds::UIImage& bit = ds::UIFactory::CreateImage(fx, "Bit" + std::to_string(i), {0.5f, 0.5f},
                                                      {24, 24}, colours[i % 4]);
        // The burst is created under a button, so its bits must let taps through.
        bit.raycastTarget = false;
        LazySprite::Rounded(bit, {24, 24}, 12);
        ds::Tweens::LocalMove(bit.transform(), {170.0f * std::cos(a), 170.0f * std::sin(a), 0.0f},
                              0.5f)
            .SetEase(ds::Ease::OutCubic);
        // The shrinking starts at 0.4 seconds, just before the flight ends at 0.5, and is over at
        // 0.8.
        ds::Tweens::Scale(bit.transform(), 0.0f, 0.4f).SetDelay(0.4).SetEase(ds::Ease::InQuad);
    }
    // Must stay longer than the 0.8 seconds the tweens need, or the burst would be cut off. The
    // remaining 0.4 is slack.
    fx.AddComponent<DestroyWithDelay>().DestroyTimeout = 1.2f;
}

// Stacks a bucket out of three images. With centred rects the body spans -100 to 60 in y, the
// lower paint band -10 to 60, ending level with the body's top, and the upper one 42 to 82, so it
// rises above the rim. Coral is the starting colour of both paint images, so a recolouring has to
// set both.
void StoreCells::ColorCell(ds::GameObject& cell) {
    Root(cell);
    Card(cell, HudStyle::Card());
    ds::RectTransform& bucket =
        ds::UIFactory::CreateRect(cell, "BucketRoot", {0.5f, 0.5f}, {200, 220}, {0, 0});
    ds::UIImage& body =
        ds::UIFactory::CreateImage(bucket.gameObject(), "Body", {0.5f, 0.5f}, {170, 160},
                                   {0.86f, 0.87f, 0.9f, 1.0f}, {0, -20});
    LazySprite::Rounded(body, {170, 160}, 30);
    ds::UIImage& bottom =
        ds::UIFactory::CreateImage(bucket.gameObject(), "PaintBottomImage", {0.5f, 0.5f}, {170, 70},
                                   HudStyle::Coral(), {0, 25});
    LazySprite::Rounded(bottom, {170, 70}, 30);
    ds::UIImage& top = ds::UIFactory::CreateImage(
        bucket.gameObject(), "PaintTopImage", {0.5f, 0.5f}, {150, 40}, HudStyle::Coral(), {0, 62});
    LazySprite::Rounded(top, {150, 40}, 20);
}

void StoreCells::CanvasCell(ds::GameObject& cell) {
    Root(cell);
    Card(cell, HudStyle::Card());
    // At 190 by 230 inside the 280 by 320 card, the blank canvas has an even margin of 45 all
    // round.
    ds::UIImage& canvas = ds::UIFactory::CreateImage(cell, "Canvas", {0.5f, 0.5f}, {190, 230},
                                                     ds::Color::White(), {0, 0});
    LazySprite::Rounded(canvas, {190, 230}, 18);
}

void StoreCells::LockedCell(ds::GameObject& cell) {
    Root(cell);
    Card(cell, {0.93f, 0.91f, 0.90f, 1.0f});
    MetaWidgets::Art(cell, "Padlock", "padlock", [] { return MetaArt::Padlock(128); }, {0.5f, 0.5f},
                     {120, 120}, {0, 50});
    // The text is left empty for the caller to fill. It spans -135 to -25 in y and the padlock -10
    // to 110, so they stay 15 units apart.
    ds::Text& text = ds::UIFactory::CreateText(cell, "Text", "", 34, {0.5f, 0.5f}, {260, 110},
                                               HudStyle::InkSoft(), {0, -80});
    text.bold = true;
}

}  // namespace game
