/*
 * Composes bevelled panels and buttons from plain rectangular images. The helpers build on one
 * another: Bar makes one image, Panel arranges six of them, Raised stacks two panels, and
 * RaisedButton puts a Button on top. Creation order matters because later siblings cover earlier
 * ones, and the child names matter because RaisedButton looks up a piece of the face by its path.
 */
#include "game/UI/SoftShapes.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"
#include "game/UI/TintFollower.h"

#include <algorithm>
#include <cmath>

namespace game {

// An amount of 0.2 keeps 0.8 of each channel, so 0.5 becomes 0.4.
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
                                     float corner, glm::vec2 position, bool catchesPointer) {
    ds::RectTransform& panel = ds::UIFactory::CreateRect(parent, name, anchor, size, position);
    ds::GameObject& o = panel.gameObject();
    // Half the shorter side is the limit, as a larger corner would give the bars below a negative
    // size: 100 on a 120 by 120 panel becomes 60.
    corner = std::clamp(corner, 0.0f, std::min(size.x, size.y) * 0.5f);
    // A cross of two bars, with a square turned 45° filling each cut corner into a bevel.
    Bar(o, "Wide", {size.x, size.y - 2.0f * corner}, color, {0.0f, 0.0f}).raycastTarget =
        catchesPointer;
    Bar(o, "Tall", {size.x - 2.0f * corner, size.y}, color, {0.0f, 0.0f}).raycastTarget =
        catchesPointer;
    // A square with this side has a half diagonal equal to `corner`, so once turned its tips just
    // touch the panel's edges. For a corner of 56 the side is about 79.2.
    const float side = corner * std::sqrt(2.0f);
    const glm::vec2 inner = size * 0.5f - glm::vec2(corner);
    for (const glm::vec2 sign :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        // These keep Bar's setting, so even with `catchesPointer` only the two bars take presses.
        Bar(o, "Corner", {side, side}, color, inner * sign, 45.0f);
    }
    return panel;
}

ds::RectTransform& SoftShapes::Raised(ds::GameObject& parent, const std::string& name,
                                      glm::vec2 anchor, glm::vec2 size, ds::Color color,
                                      float corner, glm::vec2 position, float depth,
                                      bool catchesPointer) {
    ds::RectTransform& root = ds::UIFactory::CreateRect(parent, name, anchor, size, position);
    // Created before the face, which then covers all of it but the lowest `depth` units.
    Panel(root.gameObject(), "Lip", glm::vec2(0.5f), size, Darker(color, 0.2f), corner,
          {0.0f, -depth});
    Panel(root.gameObject(), "Face", glm::vec2(0.5f), size, color, corner, {0.0f, 0.0f},
          catchesPointer);
    return root;
}

ds::Button& SoftShapes::RaisedButton(ds::GameObject& parent, const std::string& name,
                                     const std::string& label, glm::vec2 anchor, glm::vec2 size,
                                     ds::Color color, glm::vec2 position, float depth) {
    // The bevel follows the shorter side: a 700 by 140 button gets 22.4.
    const float corner = std::min(size.x, size.y) * 0.16f;
    ds::GameObject& o =
        Raised(parent, name, anchor, size, color, corner, position, depth, true).gameObject();
    auto& button = o.AddComponent<ds::Button>();
    // The path depends on the names given in Raised and Panel, so renaming either breaks this
    // lookup. A button has one target graphic while the face has several pieces, hence the
    // follower with this image as its source.
    button.targetGraphic = o.FindChild("Face/Wide")->GetComponent<ds::UIImage>();
    o.AddComponent<TintFollower>().source = button.targetGraphic;
    if (!label.empty()) {
        ds::Text& text =
            ds::UIFactory::CreateText(o, "Text", label, size.y * 0.38f, glm::vec2(0.5f), size);
        text.gameObject().GetComponent<ds::RectTransform>()->Stretch(24, 24, 0, 0);
        text.bold = true;
    }
    return button;
}

ds::Button& SoftShapes::CloseButton(ds::GameObject& parent, glm::vec2 position,
                                    std::function<void()> onClose) {
    ds::Button& close = RaisedButton(parent, "CloseButton", "", {1.0f, 1.0f}, {120, 120},
                                     HudStyle::Coral(), position, 10);
    Bar(close.gameObject(), "StrokeA", {72, 18}, ds::Color::White(), {0, 0}, 45);
    Bar(close.gameObject(), "StrokeB", {72, 18}, ds::Color::White(), {0, 0}, -45);
    close.gameObject().AddComponent<ButtonSoundPlayer>();
    // The callback is moved into the handler and tested at each click, so an empty `onClose` is
    // allowed.
    HudWidgets::KeepSubscription(close, close.onClick.Subscribe([onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    }));
    return close;
}

}  // namespace game
