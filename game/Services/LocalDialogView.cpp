/*
 * Builds the dialog's panel once in Awake from the LocalDialog on the same object and passes each
 * button's index back to it. The dialog must have begun by then, since its texts and labels are
 * read only here.
 */
#include "game/Services/LocalDialogView.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Services/LocalDialog.h"
#include "game/Services/LocalSafeFrame.h"

namespace game {

void LocalDialogView::Awake() {
    LocalDialog* dialog = gameObject().GetComponent<LocalDialog>();
    if (!dialog)
        return;
    using ds::UIFactory;
    ds::Canvas& canvas = UIFactory::CreateCanvas("DialogCanvas", kSortingOrder, &gameObject());
    ds::GameObject& root = canvas.gameObject();
    ds::RectTransform& dim = UIFactory::CreateStretched(root, "Dim");
    dim.gameObject().AddComponent<ds::UIImage>().color = ds::Color{0.0f, 0.0f, 0.0f, 0.6f};

    // The dim covers the whole screen; the panel keeps to the part nothing covers.
    ds::RectTransform& frame = UIFactory::CreateStretched(root, "Frame");
    auto& safe = frame.gameObject().AddComponent<LocalSafeFrame>();
    const float width = 900.0f;
    const float height = 620.0f;
    ds::UIImage& panel =
        UIFactory::CreateImage(frame.gameObject(), "Panel", {0.5f, 0.5f}, {width, height},
                               ds::Color{0.97f, 0.97f, 0.97f, 1.0f});
    safe.content = panel.gameObject().GetComponent<ds::RectTransform>();
    ds::GameObject& body = panel.gameObject();
    const ds::Color ink{0.12f, 0.12f, 0.14f, 1.0f};
    UIFactory::CreateText(body, "Title", dialog->title(), 60.0f, {0.5f, 1.0f},
                          {width - 80.0f, 110.0f}, ink, {0.0f, -80.0f})
        .bold = true;
    UIFactory::CreateText(body, "Message", dialog->message(), 40.0f, {0.5f, 0.55f},
                          {width - 100.0f, 260.0f}, ink);

    // The buttons share the panel width less a 30 unit margin on each side and the gaps between
    // them. Two buttons get (900 - 60 - 24) / 2 = 408 units each, centred at x = -216 and 216.
    // With no labels the width is 0, which avoids dividing by zero, and the loop makes nothing.
    const auto& labels = dialog->buttons();
    const float gap = 24.0f;
    const float count = static_cast<float>(labels.size());
    const float buttonWidth = count > 0 ? (width - 60.0f - gap * (count - 1.0f)) / count : 0.0f;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float x = -width * 0.5f + 30.0f + buttonWidth * 0.5f +
                        static_cast<float>(i) * (buttonWidth + gap);
        // The first label gets the blue highlight and the rest are grey, so a caller should put
        // the main answer first.
        ds::Button& button = UIFactory::CreateButton(
            body, "Button" + std::to_string(i), labels[i], {0.5f, 0.0f}, {buttonWidth, 110.0f},
            i == 0 ? ds::Color{0.2f, 0.55f, 0.95f, 1.0f} : ds::Color{0.6f, 0.6f, 0.64f, 1.0f},
            {x, 90.0f});
        buttonViews.push_back(&button);
        // The index is copied into the handler, so each button reports its own position in the
        // label list.
        clicks.push_back(button.onClick.Subscribe(
            [dialog, index = static_cast<int>(i)] { dialog->Press(index); }));
    }
}

}  // namespace game
