/*
 * Lays out a strip of round dots and tints them from a list of colours. Strip returns a template
 * that creates the dots in index order, Awake gathers their images in child order, and SetColors
 * pairs the two by index, so it has an effect only after the strip has woken.
 */
#include "game/UI/ChooserMenu/MulticolorColors.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/RoundedSprite.h"

namespace game {

ds::Template MulticolorColors::Strip(int count, float width, float height) {
    return [count, width, height](ds::GameObject& strip) {
        auto& rect = strip.AddComponent<ds::RectTransform>();
        rect.sizeDelta = {width, height};
        // Dots in one row, or two rows for more than four colours.
        const int rows = count > 4 ? 2 : 1;
        // Rounds up, so the first row takes the odd dot: 5 colours give 2 rows of 3 and 2, and 8
        // give 4 and 4.
        const int perRow = (count + rows - 1) / rows;
        const float dot = std::min(width / perRow, height / rows) * 0.86f;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, column = i % perRow;
            // Centres a shorter last row on its own: with 5 colours the second row has 2 dots, at
            // minus and plus half a column.
            const int inRow = std::min(perRow, count - row * perRow);
            const glm::vec2 position{(column - (inRow - 1) * 0.5f) * (width / perRow),
                                     (rows == 1 ? 0.0f : (row == 0 ? 0.25f : -0.25f)) * height};
            ds::UIImage& image =
                ds::UIFactory::CreateImage(strip, "Color" + std::to_string(i + 1), {0.5f, 0.5f},
                                           {dot, dot}, ds::Color::White(), position);
            image.raycastTarget = false;
            LazySprite::Icon(image, "circle", [] { return ProceduralSprites::Circle(128); });
        }
        // Added after the dots, so that they are already children when Awake looks for them.
        strip.AddComponent<MulticolorColors>();
    };
}

void MulticolorColors::Awake() {
    images.clear();
    for (ds::GameObject* child : gameObject().children())
        if (auto* image = child->GetComponent<ds::UIImage>())
            images.emplace_back(image);
}

void MulticolorColors::SetColors(const std::vector<ds::Color>& colors) {
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i >= images.size()) {
            ds::Log::Warning("Number of colors is higher than number of images");
            return;
        }
        // With fewer colours than images, the remaining dots keep their white.
        if (ds::UIImage* image = images[i].get())
            image->color = colors[i];
    }
}

}  // namespace game
