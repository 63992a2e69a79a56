#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <glm/vec2.hpp>

namespace ds {
class Text;
}

namespace game {

// A soft drop shadow for a text: a sibling drawn just before it that copies its wording, size,
// layout and visibility every frame, offset a little down and right.
class TextShadow : public ds::Component {
public:
    ds::Ref<ds::Text> source;
    glm::vec2 offset{4.0f, -6.0f};
    float opacity = 0.30f;

protected:
    void LateUpdate() override;
};

}  // namespace game
