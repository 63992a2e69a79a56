#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class GameObject;
class UIImage;
}  // namespace ds

namespace game {

// One step marker of a row of progress dots: a ring that fills with colour once its step is
// done.
class ProgressDot : public ds::Component {
public:
    ds::Ref<ds::UIImage> ring, fill;
    ds::Color doneColor{0.33f, 0.80f, 0.66f, 1.0f};

    // A dot `size` across at `position` of its parent's anchor.
    static ProgressDot& Create(ds::GameObject& parent, const std::string& name, glm::vec2 anchor,
                               float size, glm::vec2 position);

    void SetDone(bool done);
    bool IsDone() const { return isDone; }

private:
    bool isDone = false;
};

}  // namespace game
