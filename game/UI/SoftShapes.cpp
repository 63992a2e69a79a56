#include "game/UI/SoftShapes.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"

#include <cmath>

namespace game {

ds::Color SoftShapes::Darker(ds::Color color, float amount) {
    const float keep = 1.0f - amount;
    return ds::Color{color.r * keep, color.g * keep, color.b * keep, color.a};
}

ds::UIImage& SoftShapes::Bar(ds::GameObject& parent, const std::string& name, glm::vec2 size,
                             ds::Color color, glm::vec2 position, float degrees) {
    ds::UIImage& bar =
        ds::UIFactory::CreateImage(parent, name, glm::vec2(0.5f), size, color, position);
    bar.raycastTarget = false;
    if (degrees != 0.0f)
        bar.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    return bar;
}

ds::RectTransform& SoftShapes::Panel(ds::GameObject& parent, const std::string& name,
                                     glm::vec2 anchor, glm::vec2 size, ds::Color color,
                                     float corner, glm::vec2 position) {
    ds::RectTransform& panel = ds::UIFactory::CreateRect(parent, name, anchor, size, position);
    ds::GameObject& o = panel.gameObject();
    // A cross of two bars, with a square turned 45° filling each cut corner into a bevel.
    Bar(o, "Wide", {size.x, size.y - 2.0f * corner}, color, {0.0f, 0.0f});
    Bar(o, "Tall", {size.x - 2.0f * corner, size.y}, color, {0.0f, 0.0f});
    const float side = corner * std::sqrt(2.0f);
    const glm::vec2 inner = size * 0.5f - glm::vec2(corner);
    for (const glm::vec2 sign :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        Bar(o, "Corner", {side, side}, color, inner * sign, 45.0f);
    }
    return panel;
}

ds::Button& SoftShapes::RaisedButton(ds::GameObject& parent, const std::string& name,
                                     const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                     ds::Color color, glm::vec2 position, float depth) {
    // The button's own object has no graphic: the lip is drawn first, then the face that catches
    // the pointer and shows the pressed look, then the label.
    ds::RectTransform& root = ds::UIFactory::CreateRect(parent, name, anchor, size, position);
    ds::GameObject& o = root.gameObject();
    Bar(o, "Lip", size, Darker(color, 0.22f), {0.0f, -depth});
    ds::UIImage& face = ds::UIFactory::CreateImage(o, "Face", glm::vec2(0.5f), size, color);
    auto& button = o.AddComponent<ds::Button>();
    button.targetGraphic = &face;
    if (!label.empty()) {
        ds::Text& text = ds::UIFactory::CreateText(face.gameObject(), "Text", label, size.y * 0.38f,
                                                   glm::vec2(0.5f), size);
        text.gameObject().GetComponent<ds::RectTransform>()->Stretch(24, 24, 0, 0);
        text.bold = true;
    }
    return button;
}

}  // namespace game
