/*
 * Builds a strip anchored to the bottom edge and keeps its height right as the canvas scale
 * changes. SetHeight stores the pixels, and LateUpdate converts them on each pass.
 */
#include "game/Services/LocalBannerView.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Services/ServicesText.h"

namespace game {

void LocalBannerView::Awake() {
    using ds::UIFactory;
    canvas = &UIFactory::CreateCanvas("BannerCanvas", kSortingOrder, &gameObject());
    ds::UIImage& image = UIFactory::CreateImage(canvas->gameObject(), "Banner", {0.5f, 0.0f},
                                                {0.0f, 0.0f}, ds::Color{0.92f, 0.92f, 0.9f, 1.0f});
    strip = image.gameObject().GetComponent<ds::RectTransform>();
    // The anchors span the full width, so a width delta of 0 in LateUpdate means as wide as the
    // canvas.
    strip->anchorMin = {0.0f, 0.0f};
    strip->anchorMax = {1.0f, 0.0f};
    strip->pivot = {0.5f, 0.0f};
    ds::RectTransform& label = UIFactory::CreateStretched(image.gameObject(), "Text");
    auto& text = label.gameObject().AddComponent<ds::Text>();
    text.text = ServicesText::Get("ad.banner", "Ad");
    text.fontSize = 36.0f;
    text.color = ds::Color{0.35f, 0.35f, 0.35f, 1.0f};
    // Applies a height that was set before the canvas existed, or hides the strip if it is still
    // 0.
    SetHeight(heightPixels);
}

void LocalBannerView::SetHeight(int pixels) {
    heightPixels = pixels;
    if (canvas)
        canvas->gameObject().SetActive(pixels > 0);
    LateUpdate();
}

void LocalBannerView::LateUpdate() {
    // The height is in screen pixels; the canvas lays out in reference units.
    if (!strip || !canvas)
        return;
    const float scale = canvas->ScaleFactor();
    // A height of 150 pixels at scale 1.5 gives 100 units; a scale of 0 gives no height instead of
    // a division by zero.
    strip->sizeDelta = {0.0f, scale > 0.0f ? static_cast<float>(heightPixels) / scale : 0.0f};
    strip->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace game
