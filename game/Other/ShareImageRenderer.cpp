/*
 * Turns the share card's JSON template into an object tree ready to be drawn off screen.
 * Instantiate checks the size, creates a root with a disabled canvas and camera, builds the
 * widgets recursively beneath it, then looks up by name the ones that code fills in. Those names
 * are therefore a contract with the template: the artwork widget is required, while the texts may
 * be absent. On success the tree is left for the caller to destroy.
 */
#include "game/Other/ShareImageRenderer.h"

#include "engine/Core/ColorVec.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Render/CameraComponent.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"

#include <glm/vec4.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

// Anything but an array of exactly two numbers yields the whole fallback, so [10] or [10, "a"]
// never gives a half-read vector.
glm::vec2 Vec2(const Json& node, const char* key, glm::vec2 fallback) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

ds::Color ColorOf(const Json& node, const char* key, ds::Color fallback) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_string())
        return fallback;
    return ds::Color::FromHtml(it->get<std::string>()).value_or(fallback);
}

// Builds one template node and its children; nodes that are not objects are skipped.
void Build(ds::GameObject& parent, const Json& node, int depth) {
    // Top-level nodes have depth 0, so nine nested levels are built and anything deeper is dropped
    // silently, which bounds the recursion.
    if (!node.is_object() || depth > 8)
        return;
    // Unlike Vec2 and ColorOf, value() falls back just for a missing key; a key holding the wrong
    // type, such as a string for fontSize, throws out of Instantiate.
    const std::string name = node.value("name", std::string("Widget"));
    const std::string type = node.value("type", std::string("panel"));
    const glm::vec2 anchor = Vec2(node, "anchor", glm::vec2(0.5f));
    const glm::vec2 size = Vec2(node, "size", glm::vec2(100.0f));
    const glm::vec2 position = Vec2(node, "position", glm::vec2(0.0f));
    const ds::Color color = ColorOf(node, "color", ds::Color::White());
    ds::GameObject* made = nullptr;
    if (type == "text") {
        // Text starts out empty whatever the template says; Localize later fills the widgets it
        // knows by name.
        ds::Text& text = ds::UIFactory::CreateText(parent, name, "", node.value("fontSize", 48.0f),
                                                   anchor, size, color, position);
        text.bold = node.value("bold", false);
        made = &text.gameObject();
    } else {
        ds::UIImage& image =
            ds::UIFactory::CreateImage(parent, name, anchor, size, color, position);
        image.raycastTarget = false;
        // An "image" waits disabled until a sprite is assigned, and keeps that picture's
        // proportions. A type other than "text" or "image" becomes a plain coloured panel.
        if (type == "image") {
            image.preserveAspect = true;
            image.SetEnabled(false);
        }
        made = &image.gameObject();
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children) Build(*made, child, depth + 1);
}

// Searches depth first with an explicit stack, the last child before its siblings. The first
// object with the name ends the search even if it has no T, so of two siblings sharing a name the
// later one decides the result.
template <typename T>
T* Find(ds::GameObject& root, const std::string& name) {
    std::vector<ds::GameObject*> open{&root};
    while (!open.empty()) {
        ds::GameObject* o = open.back();
        open.pop_back();
        if (o->name() == name)
            return o->GetComponent<T>();
        for (ds::GameObject* child : o->children()) open.push_back(child);
    }
    return nullptr;
}

}  // namespace

ShareImageRenderer* ShareImageRenderer::Instantiate(const nlohmann::json& document) {
    const glm::vec2 pixels =
        document.is_object() ? Vec2(document, "size", glm::vec2(0.0f)) : glm::vec2(0.0f);
    // Both sides must be 1 to 4096 pixels. A document that is not an object arrives here as 0 × 0
    // and is rejected too, before any object exists that would need destroying.
    if (pixels.x < 1.0f || pixels.y < 1.0f || pixels.x > 4096.0f || pixels.y > 4096.0f) {
        ds::Log::Error("Share: the share card template has no usable size");
        return nullptr;
    }
    ds::GameObject& root = ds::GameObject::Create(kTemplateName);
    root.AddComponent<ds::RectTransform>();
    auto& canvas = root.AddComponent<ds::Canvas>();
    // Laid out in the card's own pixels; kept off the screen's list of canvases.
    canvas.referenceResolution = pixels;
    // The share code draws this canvas and the camera explicitly, so neither has to be enabled.
    canvas.SetEnabled(false);
    auto& camera = root.AddComponent<ds::CameraComponent>();
    const ds::Color background = ColorOf(document, "background", ds::Color::White());
    camera.camera.backgroundColor = ds::ToVec4(background);
    camera.camera.cullingMask = 0;  // the card shows its widgets only
    camera.SetEnabled(false);
    if (const auto objects = document.find("objects");
        objects != document.end() && objects->is_array())
        for (const Json& node : *objects) Build(root, node, 0);

    auto& card = root.AddComponent<ShareImageRenderer>();
    // Fractions are cut off: a width of 1080.5 gives a card 1080 pixels wide, while the layout
    // resolution keeps the fraction.
    card.size = glm::ivec2(pixels);
    card.CardCanvas = &canvas;
    card.ArtworkCamera = &camera;
    card.TitleText = Find<ds::Text>(root, "TitleText");
    card.MadeWithText = Find<ds::Text>(root, "MadeWithText");
    card.GameNameText = Find<ds::Text>(root, "GameNameText");
    card.ArtworkImage = Find<ds::UIImage>(root, "ArtworkImage");
    if (!card.ArtworkImage) {
        ds::Log::Error("Share: the share card template has no ArtworkImage");
        // The caller gets no pointer to the tree on this path, so it has to be destroyed here.
        ds::GameObject::Destroy(root);
        return nullptr;
    }
    card.Localize();
    return &card;
}

void ShareImageRenderer::Localize() {
    const Localization& strings = Localization::Instance();
    // Texts missing from the template were left null by the lookup and are skipped, so a card may
    // omit them.
    if (MadeWithText)
        MadeWithText->text = strings.GetString("general.madeWith");
    if (TitleText)
        TitleText->text = strings.GetString("game.awesomeWork");
    if (GameNameText)
        GameNameText->text = strings.GetString("general.gameTitle");
}

}  // namespace game
