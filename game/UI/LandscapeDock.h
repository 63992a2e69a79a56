#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class RectTransform;
}

namespace game {

// Moves widgets to other anchors on landscape screens (wider than tall), so a portrait layout
// clears the middle of the screen for the scene behind it; back again on portrait ones.
class LandscapeDock : public ds::Component {
public:
    // Where a widget goes on a landscape screen.
    struct Placement {
        ds::Ref<ds::RectTransform> rect;
        glm::vec2 anchor{0.5f};
        glm::vec2 position{0.0f};
        float scale = 1.0f;
    };
    void Add(ds::RectTransform& rect, glm::vec2 anchor, glm::vec2 position, float scale);

protected:
    // The placement holds from the first frame the widgets show, before anything reads their
    // rectangles (a tap on that frame lands where the button is drawn), and follows a resize.
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    struct Entry {
        Placement landscape;
        glm::vec2 anchor{0.5f};
        glm::vec2 position{0.0f};
        float scale = 1.0f;
    };
    std::vector<Entry> entries;
    int applied = -1;  // 1 landscape, 0 portrait, -1 not yet
};

}  // namespace game
