/*
 * Applies two adjustments once on waking: a fixed spacing of 46, and a headline raised 14 units
 * from wherever it stood, so a second run would raise it again.
 */
#include "game/UI/AspectRatioFixLevelComplete.h"

#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "game/Utils/AspectRatio.h"

namespace game {

void AspectRatioFixLevelComplete::Awake() {
    if (!AspectRatio::IsIpadAspectRatio())
        return;
    if (ds::VerticalLayoutGroup* layout = verticalLayoutGroup.get())
        layout->spacing = 46.0f;
    if (ds::RectTransform* text = awesomeText.get())
        text->SetAnchoredPosition(text->anchoredPosition() + glm::vec2(0.0f, 14.0f));
}

}  // namespace game
