/*
 * Draws the share card off screen and passes it to the share sheet. The template is loaded and
 * built into a temporary object tree, the painting is put into its artwork widget, and one camera
 * pass plus one canvas pass fill a render target that is read back into an image. Drawing needs a
 * running RenderSystem; when no card can be made, the bare painting is shared instead.
 */
#include "game/Other/ShareImageGenerator.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Assets.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UIImage.h"
#include "game/Data/DeploymentSettings.h"
#include "game/Other/ShareImageRenderer.h"
#include "game/Utils/ExtensionMethod.h"

#include <exception>

namespace game {

void ShareImageGenerator::SetShareLink(std::string link) {
    // The whole settings object is copied and set again, so the other settings keep their values.
    DeploymentSettings all = DeploymentSettings::Current();
    all.shareLink = std::move(link);
    DeploymentSettings::SetCurrent(std::move(all));
}

std::string ShareImageGenerator::ShareText() {
    return kShareText + DeploymentSettings::Current().shareLink;
}

std::optional<ds::Image> ShareImageGenerator::GenerateShareTexture(
    const ds::Image& artworkTexture) {
    const std::optional<nlohmann::json> document =
        ds::Assets::LoadJson(ShareImageRenderer::kTemplateName);
    if (!document) {
        ds::Log::Error("Share: the share card template '{}' is missing",
                       ShareImageRenderer::kTemplateName);
        return std::nullopt;
    }
    ds::RenderSystem* render = ds::RenderSystem::Current();
    if (render == nullptr) {
        ds::Log::Warning("Share: no graphics device to draw the share card on");
        return std::nullopt;
    }
    ShareImageRenderer* card = nullptr;
    // Reading a template field of the wrong JSON type throws. The catch leaves card null, so a
    // throw and a rejected template take the same exit below.
    try {
        card = ShareImageRenderer::Instantiate(*document);
    } catch (const std::exception& e) {
        ds::Log::Error("Share: the share card template '{}' is unusable: {}",
                       ShareImageRenderer::kTemplateName, e.what());
    }
    if (card == nullptr)
        return std::nullopt;

    ds::UIImage& picture = *card->ArtworkImage;
    ds::Sprite sprite;
    sprite.size = {static_cast<float>(artworkTexture.width),
                   static_cast<float>(artworkTexture.height)};
    if (!artworkTexture.Empty()) {
        auto texture = ds::Texture::FromImage(artworkTexture);
        texture->SetFilter(ds::TextureFilter::Linear);
        sprite.texture = std::move(texture);
    }
    picture.sprite = sprite;
    // The template builder leaves image widgets disabled; this one is switched on once it has a
    // picture to show.
    picture.SetEnabled(!artworkTexture.Empty());

    ds::RenderTarget target(card->size.x, card->size.y, false);
    ds::Camera camera = card->ArtworkCamera->Synced();
    // The target is set on a local copy of the camera, so the component keeps no pointer to a
    // target that dies with this function.
    camera.target = &target;
    ds::Renderer& renderer = render->renderer();
    renderer.BeginFrame();
    // The camera pass comes before the canvas, so the widgets land on top of the background.
    renderer.Render(camera);
    render->DrawCanvas(*card->CardCanvas, target);
    ds::Image image = ExtensionMethod::ToTexture2D(target);
    // The card lives for one drawing, and its widgets are needed until the canvas has been drawn.
    ds::GameObject::Destroy(card->gameObject());
    return image;
}

std::optional<ds::ShareResult> ShareImageGenerator::Share(const ds::Image& painting) {
    std::optional<ds::Image> card = GenerateShareTexture(painting);
    if (!card)
        ds::Log::Warning("Share: sharing the painting without its card");
    return ds::ShareSheet::Share(card ? *card : painting, ShareText());
}

}  // namespace game
