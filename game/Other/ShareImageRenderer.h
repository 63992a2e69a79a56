#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <string>

namespace ds {
class CameraComponent;
class Canvas;
class GameObject;
class Text;
class UIImage;
}  // namespace ds

namespace game {

// The share card: a widget tree built from the template asset "ShareImageRenderer" (its
// pixel size, background and named widgets), drawn once into a picture by ArtworkCamera.
class ShareImageRenderer : public ds::Component {
public:
    static constexpr const char* kTemplateName = "ShareImageRenderer";

    ds::Ref<ds::Text> TitleText, MadeWithText, GameNameText;
    ds::Ref<ds::CameraComponent> ArtworkCamera;
    ds::Ref<ds::UIImage> ArtworkImage;
    // The canvas the widgets hang from; it never draws on the screen.
    ds::Ref<ds::Canvas> CardCanvas;
    // The card's size in pixels.
    glm::ivec2 size{0};

    // Builds a card object from a template document, labels localized; null (and an error
    // line) when the document lacks a size or the named parts.
    static ShareImageRenderer* Instantiate(const nlohmann::json& document);

    // Fills the labels from the string tables.
    void Localize();
};

}  // namespace game
