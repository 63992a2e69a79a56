#pragma once

#include <glm/vec2.hpp>

namespace ds {

// What the interface knows about the pointer when it raises an event.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous frame, in screen pixels.
    glm::vec2 delta{0.0f};
    bool dragging = false;
};

// Implemented by widgets that react to the pointer. Each says which kinds of event it takes,
// so a press can go to a button while the drag that follows goes to the scroll view above it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool TakesPress() const { return false; }
    virtual bool TakesClick() const { return false; }
    virtual bool TakesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace ds
