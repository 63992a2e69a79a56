#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/PointerHandler.h"

#include <glm/vec2.hpp>

namespace ds {

class RectTransform;

// A scroll view: dragging moves the content inside the viewport (this widget); after release it
// glides on with decaying speed and stays within the content's bounds.
class ScrollRect : public Component, public PointerHandler {
public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;

    glm::vec2 velocity() const { return speed; }
    // 0 at the start (left or top), 1 at the end of the scrollable range.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override;

protected:
    void LateUpdate() override;

private:
    // How far the content may move from its rest position, in reference units.
    glm::vec2 Range() const;
    void Clamp();
    float ScreenToCanvas() const;

    glm::vec2 speed{0.0f};
    bool dragging = false;
};

}  // namespace ds
