/*
 * Scrolls by changing the content's anchored position, directly from pointer movement during a
 * drag and from the remembered speed afterwards. Setting a normalized position, dragging and
 * gliding all finish in Clamp, which keeps the position within Range and stops the speed on an
 * axis that reached a bound.
 */
#include "engine/UI/ScrollRect.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ds {

// Uses the sizes from the last layout. An axis on which the content is no larger than the viewport
// gets 0, so Clamp holds it at its rest position.
glm::vec2 ScrollRect::Range() const {
    auto* viewport = gameObject().GetComponent<RectTransform>();
    if (!content || !viewport)
        return glm::vec2(0.0f);
    return glm::max(content->rect().Size() - viewport->rect().Size(), glm::vec2(0.0f));
}

// Units per pixel along the viewport's bottom edge: 400 units drawn over 800 pixels give 0.5, so a
// 10-pixel drag moves the content by 5 units.
float ScrollRect::ScreenToCanvas() const {
    auto* viewport = gameObject().GetComponent<RectTransform>();
    if (!viewport)
        return 1.0f;
    const auto c = viewport->ScreenCorners();
    const float screenWidth = glm::length(c[1] - c[0]);
    return screenWidth > 0 ? viewport->rect().Size().x / screenWidth : 1.0f;
}

// Content at rest sits with its top-left on the viewport's top-left; x moves left (negative),
// y moves up (positive) as the player scrolls on.
glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!content)
        return glm::vec2(0.0f);
    const glm::vec2 range = Range();
    const glm::vec2 p = content->anchoredPosition();
    return {range.x > 0 ? -p.x / range.x : 0.0f, range.y > 0 ? p.y / range.y : 0.0f};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
    if (!content)
        return;
    const glm::vec2 range = Range();
    content->SetAnchoredPosition({-n.x * range.x, n.y * range.y});
    Clamp();
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging = true;
    speed = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!content)
        return;
    glm::vec2 delta = e.delta * ScreenToCanvas();
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    Clamp();
    const float dt = Time::UnscaledDeltaTime();
    // Averaging with the previous speed keeps a single uneven frame from deciding the glide. From
    // rest, 10 units in 0.02 seconds is 500 per second and stores 250.
    if (dt > 0)
        speed = glm::mix(speed, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    if (dragging || !content || !inertia)
        return;
    const float dt = Time::UnscaledDeltaTime();
    // Decay by a factor does not reach zero by itself, so a glide slower than one unit per second
    // is ended here.
    if (glm::length(speed) < 1.0f) {
        speed = glm::vec2(0.0f);
        return;
    }
    content->SetAnchoredPosition(content->anchoredPosition() + speed * dt);
    // Raising the rate to the frame time makes the decay independent of frame rate: two
    // half-second steps multiply to the same 0.135 as one full second.
    speed *= std::pow(decelerationRate, dt);
    Clamp();
}

// Needs content to be set; its callers check that first.
void ScrollRect::Clamp() {
    const glm::vec2 range = Range();
    glm::vec2 p = content->anchoredPosition();
    const glm::vec2 before = p;
    p.x = std::clamp(p.x, -range.x, 0.0f);
    p.y = std::clamp(p.y, 0.0f, range.y);
    if (p.x != before.x)
        speed.x = 0;
    if (p.y != before.y)
        speed.y = 0;
    content->SetAnchoredPosition(p);
}

}  // namespace ds
