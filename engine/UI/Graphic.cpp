/*
 * Gives graphics a default hit test covering their whole rectangle.
 */
#include "engine/UI/Graphic.h"

#include "engine/UI/RectTransform.h"

namespace ds {

bool Graphic::HitTest(const RectTransform& rect, glm::vec2 screen) const {
    return rect.ContainsScreenPoint(screen);
}

}  // namespace ds
