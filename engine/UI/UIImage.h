#pragma once

#include "engine/UI/Graphic.h"

#include <optional>

namespace ds {

// A picture or a plain colour filling a widget's rectangle, optionally kept in aspect or filled
// only in part (progress bars, radial timers).
class UIImage : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::optional<Sprite> sprite;
    bool preserveAspect = false;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Horizontal: from the left unless set; vertical: from the bottom; radial: clockwise from top.
    bool fillFromEnd = false;

    void Populate(UIDrawList& list, const RectTransform& rect, float alpha,
                  const std::optional<Rect>& clip) const override;

private:
    Rect DrawRect(const Rect& r) const;
};

}  // namespace ds
