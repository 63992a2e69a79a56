#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class RectTransform;
}

namespace game {

// On landscape screens, moves groups of the in-game interface out of the middle of the screen,
// where the canvas lies, into the columns on either side of it, drawn larger than the portrait
// layout draws them; portrait screens keep the layout the groups were built with. It looks
// every frame, so a resize (leaving full screen, say) re-arranges at once.
class SideColumnDock : public ds::Component {
public:
    enum class Side { Left, Right };
    // The middle of a landscape screen kept free, in canvas units (the canvas and its frame).
    float middleBand = 1320.0f;
    // Columns narrower than this keep the portrait layout.
    float minColumn = 480.0f;
    // How much larger than in portrait a group may be drawn, and the room kept beside it.
    float maxScale = 1.4f;
    float margin = 60.0f;

    // Docks `rect` (a group built for portrait) in a side column, its pivot `fromEdge` units
    // from the top edge (`top`) or the bottom edge.
    void Add(ds::RectTransform& rect, Side side, bool top, float fromEdge);

    // Gives a box that stays in the middle band another size and offset on landscape screens,
    // where the columns have taken what lay above it (its anchors are kept).
    void Reshape(ds::RectTransform& rect, glm::vec2 sizeDelta, glm::vec2 position);

    // Whether the landscape arrangement is in use for a parent of this width and the screen's
    // aspect.
    bool Landscape(float parentWidth, float aspect) const;

protected:
    void LateUpdate() override;

private:
    struct Entry {
        ds::Ref<ds::RectTransform> rect;
        Side side = Side::Left;
        bool top = true;
        float fromEdge = 0.0f;
        // As built, for portrait screens.
        glm::vec2 anchor{0.5f};
        glm::vec2 position{0.0f};
        float scale = 1.0f;
    };
    std::vector<Entry> entries;
    struct Box {
        ds::Ref<ds::RectTransform> rect;
        glm::vec2 size[2];      // portrait, landscape
        glm::vec2 position[2];  // portrait, landscape
    };
    std::vector<Box> boxes;
};

}  // namespace game
