/*
 * Keeps a single notice for the process and makes it mirror the current storage problem. Create
 * builds the canvas, strip and text once and records the component in gNotice; Update polls the
 * storage state and touches the interface only when it changes. CoveredTopPixels goes through the
 * same pointer, so callers need no reference to the notice.
 */
#include "game/UI/StorageNotice.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"

namespace game {

namespace {

// Above every screen and popup.
constexpr int kNoticeSortingOrder = 900;
// Room for two lines, since the longer languages wrap the message on a phone.
constexpr float kStripHeight = 100.0f;
constexpr float kFontSize = 32.0f;
// Space kept free on each side of the text.
constexpr float kMargin = 24.0f;

// Does not own the notice; it is null before Create and again after the notice is destroyed.
StorageNotice* gNotice = nullptr;

}  // namespace

StorageNotice& StorageNotice::Create() {
    if (gNotice != nullptr)
        return *gNotice;
    ds::Canvas& canvas = ds::UIFactory::CreateCanvas("StorageNotice", kNoticeSortingOrder);
    ds::GameObject& root = canvas.gameObject();
    ds::Engine::Instance().DontDestroyOnLoad(root);
    ds::UIImage& strip = ds::UIFactory::CreateImage(
        root, "Strip", {0.5f, 1.0f}, {0.0f, kStripHeight}, {0.1f, 0.1f, 0.12f, 0.8f});
    strip.raycastTarget = false;
    auto* rect = strip.gameObject().GetComponent<ds::RectTransform>();
    // Anchoring to both top corners makes the strip as wide as the canvas, with the width of 0
    // above adding nothing. The pivot on the top edge lets its 100 units hang downward.
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    ds::Text& text =
        ds::UIFactory::CreateText(strip.gameObject(), "Text", "", kFontSize, {0.5f, 0.5f}, {});
    text.raycastTarget = false;
    // The text fills the strip, so a wide screen keeps the message on one line.
    auto* textRect = text.gameObject().GetComponent<ds::RectTransform>();
    textRect->Stretch(kMargin, kMargin, kMargin / 4.0f, kMargin / 4.0f);
    // Must match the initial `shown` of None: Update returns early while there is no problem, so
    // it would not hide a strip left visible here.
    strip.gameObject().SetActive(false);
    StorageNotice& notice = root.AddComponent<StorageNotice>();
    notice.strip = &strip.gameObject();
    notice.label = &text;
    gNotice = &notice;
    return notice;
}

// None also falls to the default. Update asks for its text when a problem clears, but hides the
// strip in the same call.
const char* StorageNotice::MessageKey(ds::StorageProblem problem) {
    switch (problem) {
        case ds::StorageProblem::DiskFull:
            return "storage.diskFull";
        case ds::StorageProblem::ReadOnly:
            return "storage.readOnly";
        default:
            return "storage.failed";
    }
}

float StorageNotice::CoveredTopPixels() {
    if (gNotice == nullptr)
        return 0.0f;
    const ds::GameObject* s = gNotice->strip.get();
    const ds::Canvas* canvas = gNotice->gameObject().GetComponent<ds::Canvas>();
    if (s == nullptr || !s->activeInHierarchy() || canvas == nullptr)
        return 0.0f;
    // The strip's height is in canvas units; a scale factor of 1.5 makes it 150 pixels.
    return kStripHeight * canvas->ScaleFactor();
}

void StorageNotice::Update() {
    const ds::StorageProblem problem = ds::StorageHealth::Current();
    if (problem == shown)
        return;
    shown = problem;
    if (ds::Text* text = label.get())
        text->text = Localization::Instance().GetString(MessageKey(problem));
    if (ds::GameObject* s = strip.get())
        s->SetActive(problem != ds::StorageProblem::None);
}

void StorageNotice::OnDestroy() {
    // Another instance going away must not clear the pointer to the registered one.
    if (gNotice == this)
        gNotice = nullptr;
}

}  // namespace game
