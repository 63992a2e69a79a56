/*
 * Lays out, draws and hit-tests a tree of widgets. Rebuild flattens the active tree into a list of
 * steps and replays it, passing each parent's rectangle and screen transform on to its children.
 * Drawing and raycasting then share Walk, so alpha, clipping and order agree between what is seen
 * and what is hit. Both read the rectangles left by the last Rebuild, so that has to run first.
 */
#include "engine/UI/Canvas.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/HierarchyClock.h"
#include "engine/Core/Screen.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

// The engine's list of enabled Canvas components.
std::vector<Canvas*>& Registry() {
    return Engine::Instance().Components().Of<Canvas>();
}

// The axis-aligned box around the four corners; for a rotated widget it is larger than the widget
// itself.
Rect ScreenBounds(const RectTransform& rt) {
    const auto c = rt.ScreenCorners();
    Rect r = Rect::FromCorners(c[0], c[0]);
    for (const auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// Walks widgets in drawing order; `visit` sees each with its alpha, clip and raycast state.
template <typename Visit>
void Walk(const GameObject& object, float alpha, std::optional<Rect> clip, bool raycastable,
          const Visit& visit) {
    for (GameObject* child : object.children()) {
        if (!child->activeSelf())
            continue;
        float a = alpha;
        bool rc = raycastable;
        // A group on an object without a rectangle still applies to everything below it.
        if (auto* group = child->GetComponent<CanvasGroup>(); group && group->enabled()) {
            a *= group->alpha;
            rc = rc && group->blocksRaycasts;
        }
        auto* rt = child->GetComponent<RectTransform>();
        std::optional<Rect> childClip = clip;
        if (rt) {
            // The widget gets the clip from above, not its own mask, which cuts only its
            // descendants.
            visit(*child, *rt, a, clip, rc);
            if (auto* mask = child->GetComponent<RectMask>(); mask && mask->enabled()) {
                const Rect bounds = ScreenBounds(*rt);
                // Nested masks narrow each other: a widget shows only where all the enabled masks
                // above it overlap.
                childClip = clip ? clip->Intersect(bounds) : bounds;
            }
        }
        Walk(*child, a, childClip, rc, visit);
    }
}

}  // namespace

namespace {
glm::vec2 PixelSize(const Canvas& canvas) {
    // Both sides must be positive, otherwise the screen size is used.
    if (canvas.renderSize.x > 0.0f && canvas.renderSize.y > 0.0f)
        return canvas.renderSize;
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}
}  // namespace

float Canvas::ScaleFactor() const {
    const glm::vec2 pixels = PixelSize(*this);
    // The two ratios are compared as logarithms so that blending them is even: twice as wide and
    // half as high cancel out to a scale of 1 at a match of 0.5.
    const float logW = std::log2(pixels.x / referenceResolution.x);
    const float logH = std::log2(pixels.y / referenceResolution.y);
    // The smaller ratio wins. With the default reference, a 1080 × 2400 screen gives ratios 1 and
    // 1.25, so the scale is 1 and Size() is 1080 × 2400: the extra height becomes room for layout.
    if (expand)
        return std::exp2(std::min(logW, logH));
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

glm::vec2 Canvas::Size() const {
    return PixelSize(*this) / ScaleFactor();
}

void Canvas::PlanLayout(const GameObject& parent, int source) {
    for (GameObject* child : parent.children()) {
        if (!child->activeSelf())
            continue;
        auto* group = child->GetComponent<LayoutGroup>();
        if (auto* rt = child->GetComponent<RectTransform>()) {
            // The step goes in before the recursion, so its index is known to its children and is
            // lower than theirs. An index also stays valid when the vector grows, where a pointer
            // would not.
            layoutPlan.push_back({rt, group, source});
            PlanLayout(*child, static_cast<int>(layoutPlan.size()) - 1);
        } else {
            // An object without a rectangle passes its parent's on to its children.
            if (group)
                layoutPlan.push_back({nullptr, group, source});
            PlanLayout(*child, source);
        }
    }
}

void Canvas::Rebuild() {
    const float scale = ScaleFactor();
    // Reference units to pixels: a uniform scale with no offset.
    glm::mat3 toScreen(1.0f);
    toScreen[0][0] = toScreen[1][1] = scale;
    const Rect root = Rect::FromCorners(glm::vec2(0.0f), Size());
    relaidWidgets = 0;
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        // The canvas itself always covers the screen.
        rt->anchorMin = glm::vec2(0.0f);
        rt->anchorMax = glm::vec2(1.0f);
        rt->sizeDelta = glm::vec2(0.0f);
        rt->SetAnchoredPosition(glm::vec2(0.0f));
        relaidWidgets += rt->Layout(root, toScreen) ? 1 : 0;
    }
    // The plan holds raw pointers to components, so it must be made again once the hierarchy clock
    // has moved on.
    if (!planValid || planTime != HierarchyClock::Now()) {
        layoutPlan.clear();
        if (auto* group = gameObject().GetComponent<LayoutGroup>())
            layoutPlan.push_back({nullptr, group, -1});
        PlanLayout(gameObject(), -1);
        planTime = HierarchyClock::Now();
        planValid = true;
    }
    // Parents come before their children in the plan, groups arrange before their children
    // are laid out, and siblings follow in order: the order of a walk down the tree.
    for (const LayoutStep& step : layoutPlan) {
        // A source is the index of a step that has a widget, because PlanLayout passes the outer
        // source on through objects without a rectangle. That makes from->widget usable without a
        // null check.
        const LayoutStep* from =
            step.source < 0 ? nullptr : &layoutPlan[static_cast<std::size_t>(step.source)];
        const Rect& rect = from ? from->widget->rect() : root;
        const glm::mat3& frame = from ? from->widget->ToScreen() : toScreen;
        if (step.widget) {
            relaidWidgets += step.widget->Layout(rect, frame) ? 1 : 0;
            // Arrange needs the rectangle computed just above, and it sets the children's anchors
            // and sizes, which their own later steps read. Whether the group is enabled is tested
            // on each rebuild and is not part of the plan.
            if (step.group && step.group->enabled())
                step.group->Arrange(step.widget->rect());
        } else if (step.group->enabled()) {
            step.group->Arrange(rect);
        }
    }
}

void Canvas::BuildDrawList(UIDrawList& list) const {
    float alpha = 1.0f;
    if (auto* group = gameObject().GetComponent<CanvasGroup>())
        alpha = group->alpha;
    Walk(gameObject(), alpha, std::nullopt, true,
         [&](GameObject& o, RectTransform& rt, float a, const std::optional<Rect>& clip, bool) {
             // An object may hold several graphics; they draw in component order with the same
             // alpha and clip.
             for (Graphic* g : o.GetComponents<Graphic>()) {
                 if (g->enabled())
                     g->Populate(list, rt, a, clip);
             }
         });
}

GameObject* Canvas::Raycast(glm::vec2 screen) const {
    GameObject* hit = nullptr;
    bool rootBlocks = true;
    if (auto* group = gameObject().GetComponent<CanvasGroup>())
        rootBlocks = group->blocksRaycasts;
    Walk(gameObject(), 1.0f, std::nullopt, rootBlocks,
         [&](GameObject& o, RectTransform& rt, float, const std::optional<Rect>& clip, bool rc) {
             // A point outside the clip misses the widget even if the widget's own rectangle
             // contains it.
             if (!rc || (clip && !clip->Contains(screen)))
                 return;
             for (Graphic* g : o.GetComponents<Graphic>()) {
                 if (g->enabled() && g->raycastTarget && g->HitTest(rt, screen)) {
                     hit = &o;  // later in drawing order means on top
                     return;
                 }
             }
         });
    return hit;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> all = Registry();
    // Works on a copy, so the registry keeps the order in which canvases were enabled. The stable
    // sort preserves that order among canvases with equal sortingOrder.
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

GameObject* Canvas::RaycastAll(glm::vec2 screen) {
    auto all = All();
    // Runs from the highest order down, so of two canvases with equal order the one enabled last
    // is asked first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (GameObject* hit = (*it)->Raycast(screen))
            return hit;
    }
    return nullptr;
}

}  // namespace ds
