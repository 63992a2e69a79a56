/*
 * Shows unlock progress by resizing a fill and rewriting a percentage, and swaps in a tinted icon
 * of the coming unlock; widgets that are not set are skipped.
 */
#include "game/UI/ProgressBar.h"

#include <cmath>
#include <string>

#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"

namespace game {

void ProgressBar::SetProgress(float progress, bool) {
    if (ds::RectTransform* fill = progressBarYellow.get()) {
        // The fill grows by its top anchor, so 0.25 reaches a quarter of the parent's height; the
        // zero size and position below leave the anchors in sole control.
        fill->anchorMax = {1.0f, progress};
        fill->sizeDelta = glm::vec2(0.0f);
        fill->SetAnchoredPosition(glm::vec2(0.0f));
    }
    if (ds::Text* text = progressValueText.get())
        text->text = std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%";
}

void ProgressBar::UpdateUnlockIcon(const LevelUnlockData& levelUnlockData) {
    ds::GameObject* container = iconContainer.get();
    if (container == nullptr)
        return;
    for (ds::GameObject* child : container->children()) ds::GameObject::Destroy(*child);
    // Accepts null, so a template without one of the named children is still usable.
    auto tint = [&](ds::GameObject* o) {
        if (auto* image = o ? o->GetComponent<ds::UIImage>() : nullptr)
            image->color = levelUnlockData.ItemColor;
    };
    if (levelUnlockData.type == LevelUnlockType::Color && bucketTemplate) {
        ds::GameObject& icon = ds::GameObject::Instantiate(bucketTemplate, container, "Bucket");
        // Only the root image is made transparent; the paint images below it keep their alpha
        // until tinted.
        if (auto* background = icon.GetComponent<ds::UIImage>())
            background->color.a = 0.0f;
        tint(icon.FindChild("BucketRoot/PaintBottomImage"));
        tint(icon.FindChild("BucketRoot/PaintTopImage"));
    } else if (levelUnlockData.type == LevelUnlockType::Canvas && canvasTemplate) {
        ds::GameObject& icon = ds::GameObject::Instantiate(canvasTemplate, container, "Canvas");
        tint(&icon);
    }
}

}  // namespace game
