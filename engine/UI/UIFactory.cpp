/*
 * Builds widgets in layers: an image or text is a placed rectangle with a graphic added to the
 * same object, and a button is an image with a Button added on top. The returned component leads
 * back to its object through gameObject(), which is how the later layers attach theirs.
 */
#include "engine/UI/UIFactory.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"

namespace ds {

Canvas& UIFactory::CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject& o = GameObject::Create(name, parent);
    o.AddComponent<RectTransform>();
    // The rectangle keeps its default anchors and size here; only the sorting order is set.
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

RectTransform& UIFactory::CreateRect(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 size, glm::vec2 position) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // The pivot is left at its default centre, so position runs from the anchor to the rectangle's
    // middle. With anchor (0, 0) and size 100 by 40, position (50, 20) puts the lower-left corner
    // on the parent's.
    rt.Place(anchor, size, position);
    return rt;
}

RectTransform& UIFactory::CreateStretched(GameObject& parent, const std::string& name) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    return rt;
}

UIImage& UIFactory::CreateImage(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 size, Color color, glm::vec2 position) {
    RectTransform& rt = CreateRect(parent, name, anchor, size, position);
    auto& image = rt.gameObject().AddComponent<UIImage>();
    image.color = color;
    return image;
}

Text& UIFactory::CreateText(GameObject& parent, const std::string& name, const std::string& text,
                            float fontSize, glm::vec2 anchor, glm::vec2 size, Color color,
                            glm::vec2 position) {
    RectTransform& rt = CreateRect(parent, name, anchor, size, position);
    auto& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Button& UIFactory::CreateButton(GameObject& parent, const std::string& name,
                                const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                Color color, glm::vec2 position) {
    UIImage& image = CreateImage(parent, name, anchor, size, color, position);
    auto& button = image.gameObject().AddComponent<Button>();
    // The button refers to the image on its own object, so the two must stay together.
    button.targetGraphic = &image;
    // An empty label creates no child, so code that looks for "Text" under a button must expect to
    // find none.
    if (!label.empty()) {
        Text& t =
            CreateText(image.gameObject(), "Text", label, size.y * 0.45f, glm::vec2(0.5f), size);
        // Replaces the fixed size given just above, so the label's rectangle follows later changes
        // to the button's size. The font size does not follow: it is set once from the height, 36
        // for a height of 80.
        t.gameObject().GetComponent<RectTransform>()->Stretch();
        t.bold = true;
    }
    return button;
}

}  // namespace ds
