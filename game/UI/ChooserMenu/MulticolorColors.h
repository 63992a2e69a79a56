#pragma once

#include <string>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class UIImage;
}

namespace game {

// A palette strip: one image per colour, in child order, tinted by SetColors.
class MulticolorColors : public ds::Component {
public:
    // The images of the strip's direct children, collected when it wakes.
    std::vector<ds::Ref<ds::UIImage>> images;

    // A strip template of `count` dots, `width` × `height` reference units.
    static ds::Template Strip(int count, float width, float height);

    // Tints the i-th image with the i-th colour; extra colours are not shown (with a warning).
    void SetColors(const std::vector<ds::Color>& colors);

protected:
    void Awake() override;
};

}  // namespace game
