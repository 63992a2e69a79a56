#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/UIDrawList.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ds {

class GameObject;
class LayoutGroup;
class RectTransform;

// The root of a screen-space interface. It scales a reference layout (1080 × 1920 by default)
// to the screen, lays out its widgets, draws them back to front and finds the one under a point.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // Scales so the whole reference layout fits the screen; the extra room goes to the longer
    // side (taller phones get height, tablets and landscape screens get width).
    bool expand = true;
    // Without expand: 0 matches the screen's width, 1 its height, in between blends the two.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // Lays the canvas out for a picture of this many pixels instead of the screen (a canvas
    // drawn into a render target); zero means the screen.
    glm::vec2 renderSize{0.0f};

    float ScaleFactor() const;
    // Size of the whole canvas in reference units at the current screen size.
    glm::vec2 Size() const;
    // Lays out every widget below the canvas for the current screen. A widget whose rectangle,
    // transform and parent are as they were at its last layout keeps its result, and the walk
    // down the tree is kept while no object is made, moved, shown, hidden or removed, so a
    // second rebuild in a frame with nothing changed costs little.
    void Rebuild();
    // How many widgets the last rebuild laid out anew.
    std::size_t RelaidWidgets() const { return relaidWidgets; }
    void BuildDrawList(UIDrawList& list) const;
    // The top-most widget under a screen point that catches the pointer, or null.
    GameObject* Raycast(glm::vec2 screen) const;

    // Enabled canvases, lowest sorting order first.
    static std::vector<Canvas*> All();
    // The top-most widget under a point across all canvases, or null.
    static GameObject* RaycastAll(glm::vec2 screen);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // One widget to lay out, or a group to arrange, in tree order.
    struct LayoutStep {
        RectTransform* widget;  // null: an object without a rectangle that holds a group
        LayoutGroup* group;     // the object's layout group, if it has one
        int source;             // the step whose rectangle it lies in; -1 for the canvas's
    };
    // Lists the active widgets below `parent` that lie in the rectangle of step `source`.
    void PlanLayout(const GameObject& parent, int source);

    std::size_t relaidWidgets = 0;
    // The walk down the tree, kept while the tree keeps its shape (see HierarchyClock).
    std::vector<LayoutStep> layoutPlan;
    std::uint64_t planTime = 0;
    bool planValid = false;
};

}  // namespace ds
