/*
 * Works out where a widget sits: its anchors, pivot, size delta and anchored position become a
 * rectangle in the parent's frame, plus a matrix from that frame to screen pixels. Layout computes
 * and stores both, while the screen queries below only read them. A change made through a setter
 * or a public field therefore shows in those queries only after the next Layout.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace ds {

namespace {
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}
}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    transform().SetLocalPosition(glm::vec3(p, transform().localPosition().z));
}

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size and
// the position is the offset between the two centres. Insets of left 10 and right 30 make the
// width 40 less and move the centre by -10.
void RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    sizeDelta = glm::vec2(-(left + right), -(bottom + top));
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    pivot = pivotAt;
    SetAnchoredPosition(position);
}

bool RectTransform::Layout(const Rect& parentRect, const glm::mat3& parentToScreen) {
    const Transform& t = transform();
    const LayoutInputs inputs{parentRect.min,    parentRect.max, parentToScreen, anchorMin,
                              anchorMax,         pivot,          sizeDelta,      t.localPosition(),
                              t.localRotation(), t.localScale()};
    // The flag forces the first call to compute even if its inputs happen to equal the default
    // lastInputs.
    if (laidOut && inputs == lastInputs)
        return false;
    laidOut = true;
    lastInputs = inputs;

    const glm::vec2 parentSize = parentRect.Size();
    const glm::vec2 aMin = parentRect.min + anchorMin * parentSize;
    const glm::vec2 aMax = parentRect.min + anchorMax * parentSize;
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    // The pivot is first placed within the anchor span, then the size is laid around it. In a
    // parent from 0 to 200 with both anchors at 0.5, pivot 0, position 10 and sizeDelta 100, the
    // pivot lands at 110 and the rectangle runs from 110 to 210.
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition();
    localRect.min = pivotPos - size * pivot;
    localRect.max = localRect.min + size;

    // Rotation about z and scale, both about the pivot.
    const glm::vec3 euler = glm::eulerAngles(transform().localRotation());
    const float angle = euler.z;
    const glm::vec3 scale = transform().localScale();
    glm::mat3 rs(1.0f);
    rs[0] = glm::vec3(std::cos(angle) * scale.x, std::sin(angle) * scale.x, 0.0f);
    rs[1] = glm::vec3(-std::sin(angle) * scale.y, std::cos(angle) * scale.y, 0.0f);
    // Read from right to left: bring the pivot to the origin, scale and rotate, move back, then
    // apply the parent's matrix. localRect itself stays unrotated.
    toScreen = parentToScreen * Translate(pivotPos) * rs * Translate(-pivotPos);
    return true;
}

// The order matches the corners of UIQuadCommand, and corner 1 minus corner 0 is the bottom edge,
// which gives the on-screen width even when rotated.
std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    return {Apply(toScreen, localRect.min), Apply(toScreen, {localRect.max.x, localRect.min.y}),
            Apply(toScreen, localRect.max), Apply(toScreen, {localRect.min.x, localRect.max.y})};
}

glm::vec2 RectTransform::ScreenCenter() const {
    return Apply(toScreen, localRect.Center());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return Apply(glm::inverse(toScreen), screen);
}

// Taking the point back through the inverse undoes the rotation, so a plain test against the
// unrotated rectangle is enough.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    return localRect.Contains(ScreenToLocal(screen));
}

}  // namespace ds
