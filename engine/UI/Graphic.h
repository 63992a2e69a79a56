#pragma once

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/UI/UIDrawList.h"

namespace ds {

class RectTransform;

// A widget that draws: a colour, and whether it catches the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Adds this widget's drawing to the list; `alpha` is the product of the canvas groups above.
    virtual void Populate(UIDrawList& list, const RectTransform& rect, float alpha,
                          const std::optional<Rect>& clip) const = 0;
    // Whether a screen point hits the widget (inside its rectangle by default).
    virtual bool HitTest(const RectTransform& rect, glm::vec2 screen) const;

    // Extra tint from a button's pressed or disabled look.
    Color tint = Color::White();

protected:
    Color EffectiveColor(float alpha) const {
        return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b,
                     color.a * tint.a * alpha};
    }
};

}  // namespace ds
