#pragma once

#include "engine/UI/Graphic.h"

#include <string>

namespace ds {

// A text widget: UTF-8 text laid out in its rectangle.
class Text : public Graphic {
public:
    std::string text;
    // In reference units of the canvas (scaled with it).
    float fontSize = 48.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    // A text too big for its rectangle is drawn smaller until it fits.
    bool shrinkToFit = true;
    float lineSpacing = 1.0f;

    Text() { raycastTarget = false; }
    void Populate(UIDrawList& list, const RectTransform& rect, float alpha,
                  const std::optional<Rect>& clip) const override;
};

}  // namespace ds
