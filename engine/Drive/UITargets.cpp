/*
 * Resolves a script's target string to live objects by walking the scenes anew on each call, and
 * puts into words why a target cannot be used. FindVisible, CountVisible and FindTappable start
 * from Matching, which selects by button label or by path suffix, then filter with IsVisible and,
 * for taps, TapProblem. No results are kept between calls, so an answer describes the scenes at
 * that moment and the returned pointers are plain, non-owning ones.
 */
#include "engine/Drive/UITargets.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <algorithm>
#include <functional>

namespace ds {

namespace {

constexpr std::string_view kTextPrefix = "text:";
// Groups faded below this read as invisible.
constexpr float kVisibleAlpha = 0.01f;

// Visits parents before their children, the persistent scene before the active one. That order
// decides which match counts as the first in FindVisible and FindTappable. Inactive objects are
// visited too, so callers filter them.
void ForEachObject(const std::function<void(GameObject&)>& visit) {
    // Held in a std::function so that the lambda can call itself by name.
    const std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Returning before the loop also skips everything below a destroyed object.
        if (o.IsDestroyed())
            return;
        visit(o);
        for (GameObject* child : o.children()) walk(*child);
    };
    Engine& engine = Engine::Instance();
    for (Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()}) {
        for (GameObject* root : scene->RootObjects()) walk(*root);
    }
}

// Whether the object's name and its ancestors' names end with the path's segments.
bool EndsWithPath(const GameObject& object, std::string_view path) {
    const GameObject* o = &object;
    while (true) {
        // Segments are taken from the right while climbing one parent at a time. For
        // "StartGameUI/PlayButton" the object must be named PlayButton and its direct parent
        // StartGameUI. Whole names are compared, so "Button" does not match PlayButton.
        const std::size_t slash = path.rfind('/');
        const std::string_view segment =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        // The null test ends the climb when the path has more segments than the object has
        // ancestors.
        if (o == nullptr || o->name() != segment)
            return false;
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(0, slash);
        o = o->parent();
    }
}

bool IsAncestorOrSelf(const GameObject& ancestor, const GameObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

}  // namespace

// Path targets keep inactive objects, which lets FindVisible tell a hidden object from a missing
// one. Label targets keep active buttons alone and need the exact text, including case.
std::vector<GameObject*> UITargets::Matching(std::string_view target) {
    std::vector<GameObject*> found;
    if (target.starts_with(kTextPrefix)) {
        const std::string_view label = target.substr(kTextPrefix.size());
        ForEachObject([&](GameObject& o) {
            if (o.GetComponent<Button>() == nullptr || !o.activeInHierarchy())
                return;
            if (const std::string* text = TextOf(o); text && *text == label)
                found.push_back(&o);
        });
    } else {
        ForEachObject([&](GameObject& o) {
            if (EndsWithPath(o, target))
                found.push_back(&o);
        });
    }
    return found;
}

UITargets::Found UITargets::FindVisible(std::string_view target) {
    const std::vector<GameObject*> all = Matching(target);
    for (GameObject* o : all) {
        if (IsVisible(*o))
            return {o, {}};
    }
    if (target.starts_with(kTextPrefix))
        return {nullptr,
                "no visible button reads '" + std::string(target.substr(kTextPrefix.size())) + "'"};
    // Every candidate has failed IsVisible by now, so an empty list means the name was not found
    // and a filled one means its objects are hidden. The message names the first of them.
    if (all.empty())
        return {nullptr, "no object '" + std::string(target) + "'"};
    return {nullptr, QuotedPath(*all.front()) + " is hidden"};
}

std::size_t UITargets::CountVisible(std::string_view target) {
    std::size_t visible = 0;
    for (GameObject* o : Matching(target)) visible += IsVisible(*o) ? 1 : 0;
    return visible;
}

// Looks for visibility first, so that a missing or hidden target is reported as such and not as a
// tap problem.
UITargets::Found UITargets::FindTappable(std::string_view target) {
    Found first = FindVisible(target);
    if (first.object == nullptr)
        return first;
    // Of several visible matches, the first one a tap would reach.
    for (GameObject* o : Matching(target)) {
        if (IsVisible(*o) && TapProblem(*o).empty())
            return {o, {}};
    }
    // With several visible matches that are all blocked, the reason given is that of the first
    // visible one.
    return {nullptr, TapProblem(*first.object)};
}

bool UITargets::IsVisible(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy())
        return false;
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        return true;
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled())
        return false;
    float alpha = 1.0f;
    // Group alphas multiply up the hierarchy: groups at 0.1 and 0.05 give 0.005, which is below
    // the threshold although neither group is on its own.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const auto* group = o->GetComponent<CanvasGroup>())
            alpha *= group->alpha;
    }
    if (alpha < kVisibleAlpha)
        return false;
    // Some part of the rectangle lies on the screen.
    glm::vec2 low(1e30f), high(-1e30f);
    // The bounds start inverted, so the first corner replaces both. Taking the minimum and maximum
    // of the corners gives a bounding box for a rotated widget as well.
    for (const glm::vec2 corner : rect->ScreenCorners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // The comparisons are strict: a box that only touches a screen edge, or has no width or
    // height, is not visible.
    return high.x > 0.0f && high.y > 0.0f && low.x < static_cast<float>(Screen::Width()) &&
           low.y < static_cast<float>(Screen::Height()) && high.x > low.x && high.y > low.y;
}

// Does not look at visibility itself; FindTappable asks IsVisible first. The checks run from the
// widget's own state to what lies over it, and the first that fails supplies the message.
std::string UITargets::TapProblem(const GameObject& object) {
    const std::string path = QuotedPath(object);
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        return path + " is not an interface widget";
    if (const auto* button = object.GetComponent<Button>(); button && !button->IsInteractable())
        return path + " is not interactable";
    const GameObject* hit = Canvas::RaycastAll(rect->ScreenCenter());
    if (hit == nullptr)
        return path + " is not interactable (nothing at its centre takes the pointer)";
    // A hit on a descendant, such as a button's label, counts as reaching the object. A hit on its
    // parent or a sibling means something else takes the tap.
    if (!IsAncestorOrSelf(object, hit))
        return path + " is covered by '" + PathOf(*hit) + "'";
    return {};
}

// Returns a pointer to the component's string, not a copy, so use it before that component goes
// away. An input field takes precedence over the texts below it, even when it is empty. Null means
// there is neither a field nor a text.
const std::string* UITargets::TextOf(const GameObject& object) {
    if (const auto* field = object.GetComponent<InputField>())
        return &field->text();
    // A text drawn fully transparent shows nothing (a drop shadow before its first copy of
    // the label): the label is the first text that shows.
    const std::vector<Text*> texts = object.GetComponentsInChildren<Text>();
    for (const Text* text : texts)
        if (text->color.a > 0.0f)
            return &text->text;
    return texts.empty() ? nullptr : &texts.front()->text;
}

std::string UITargets::PathOf(const GameObject& object) {
    std::string path = object.name();
    // Ancestors are put in front one by one, giving for instance "StartGameUI/PlayButton". For
    // names without a slash, the result can itself be used as a path target.
    for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// Appended piece by piece: GCC 12 misreads "'" + std::string as overlapping copies (-Wrestrict).
std::string UITargets::QuotedPath(const GameObject& object) {
    std::string quoted = "'";
    quoted += PathOf(object);
    quoted += '\'';
    return quoted;
}

}  // namespace ds
