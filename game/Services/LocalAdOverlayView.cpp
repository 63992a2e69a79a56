/*
 * Builds the ad's screen once in Awake from the LocalAdOverlay on the same object, then refreshes
 * only the countdown. The close button ends the overlay, which reports the result and destroys the
 * object they share.
 */
#include "game/Services/LocalAdOverlayView.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Services/LocalAdOverlay.h"
#include "game/Services/LocalSafeFrame.h"
#include "game/Services/ServicesText.h"

#include <string>

namespace game {

// The overlay must already be on the object and begun, because its kind is read here once to
// decide on the reward hint. Without an overlay nothing is built, and LateUpdate then does
// nothing.
void LocalAdOverlayView::Awake() {
    overlay = gameObject().GetComponent<LocalAdOverlay>();
    if (!overlay)
        return;
    using ds::UIFactory;
    ds::Canvas& canvas = UIFactory::CreateCanvas("AdCanvas", kSortingOrder, &gameObject());
    ds::GameObject& root = canvas.gameObject();
    ds::RectTransform& backdrop = UIFactory::CreateStretched(root, "Backdrop");
    backdrop.gameObject().AddComponent<ds::UIImage>().color = ds::Color{0.08f, 0.08f, 0.1f, 0.96f};
    // What the ad shows keeps to the part of the screen nothing covers.
    ds::GameObject& frame = UIFactory::CreateStretched(root, "Frame").gameObject();
    frame.AddComponent<LocalSafeFrame>();

    UIFactory::CreateText(frame, "Title", ServicesText::Get("ad.title", LocalAdOverlay::kTitle),
                          160.0f, {0.5f, 0.6f}, {800.0f, 220.0f});
    countdown = &UIFactory::CreateText(frame, "Countdown", "", 96.0f, {0.5f, 0.45f},
                                       {400.0f, 140.0f}, ds::Color{1.0f, 0.85f, 0.3f, 1.0f});
    if (overlay->kind() == LocalAdOverlay::Kind::Rewarded) {
        UIFactory::CreateText(frame, "Hint",
                              ServicesText::Get("ad.hint", "Watch to the end for your reward"),
                              44.0f, {0.5f, 0.35f}, {900.0f, 100.0f});
    }
    // Anchored to the frame's top right corner, so the negative offset moves the button inwards.
    ds::Button& close = UIFactory::CreateButton(
        frame, "Close", ServicesText::Get("ad.close", "Close"), {1.0f, 1.0f}, {220.0f, 100.0f},
        ds::Color{0.3f, 0.3f, 0.34f, 1.0f}, {-150.0f, -110.0f});
    closeClick = close.onClick.Subscribe([this] {
        if (overlay)
            overlay->Close();
    });
    // Fills in the countdown now, as its text was created empty.
    LateUpdate();
}

void LocalAdOverlayView::LateUpdate() {
    if (overlay && countdown)
        countdown->text = std::to_string(overlay->CountdownNumber());
}

}  // namespace game
