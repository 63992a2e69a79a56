#include "game/Other/ArtworkCapture.h"

#include <algorithm>
#include <future>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Platform/ImageRecycler.h"
#include "engine/Platform/SerialWorker.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "game/Game/DrawableObject.h"
#include "game/Other/ArtworkImageRenderer.h"
#include "game/Utils/ExtensionMethod.h"

namespace game {

namespace {

ds::Renderer* RendererOf(const ArtworkSource& source) {
    if (source.renderer)
        return source.renderer;
    ds::RenderSystem* system = ds::RenderSystem::Current();
    return system ? &system->renderer() : nullptr;
}

// One worker frames every finished painting in turn, rather than a thread per level end.
ds::SerialWorker& FramingWorker() {
    static ds::SerialWorker worker;
    return worker;
}

}  // namespace

std::function<void(ds::Renderer&)>& ArtworkCapture::SubmitScene() {
    static std::function<void(ds::Renderer&)> submit = ds::RenderSystem::SubmitScene;
    return submit;
}

ds::Image ArtworkCapture::PhotographModel(ds::CameraComponent& camera, ds::Renderer& renderer,
                                          int size) {
    ds::GameObject& object = camera.gameObject();
    const bool wasActive = object.activeSelf();
    object.SetActive(true);
    // The game's photographs share one target per graphics context: a new 2024² colour and
    // depth pair each time costs 33 MB more while the last one's is still being let go, and
    // first-touch faults on the completing frame. Larger prints (replays) use their own.
    const auto make = [size] { return std::make_shared<ds::RenderTarget>(size, size, true); };
    const std::shared_ptr<ds::RenderTarget> kept =
        size == kPhotoSize ? renderer.Cache().Get<ds::RenderTarget>("photo-target", make) : make();
    // The model camera clears it (solid colour) before drawing.
    ds::RenderTarget& target = *kept;
    ds::RenderTarget* previousTarget = camera.camera.target;
    camera.camera.target = &target;
    renderer.BeginFrame();
    if (auto& submit = SubmitScene())
        submit(renderer);
    renderer.Render(camera.Synced());
    ds::Image photo = ExtensionMethod::ToTexture2D(target);
    camera.camera.target = previousTarget;
    object.SetActive(wasActive);
    return photo;
}

ds::Image ArtworkCapture::GetArtworkTexture(const ArtworkSource& source) {
    const std::shared_ptr<const ds::Image> picture = CapturePicture(source);
    return ArtworkImageRenderer::GenerateArtworkTexture(*picture, source.canvasColor,
                                                        source.canvasShape);
}

std::shared_ptr<const ds::Image> ArtworkCapture::CapturePicture(const ArtworkSource& source,
                                                                int scale) {
    if (IsModelShape(source.canvasShape)) {
        ds::Renderer* renderer = RendererOf(source);
        if (source.modelCamera && renderer) {
            // The model shows the canvas's GPU copy, which frames that were not drawn left
            // behind.
            if (source.drawingPlane)
                if (auto* drawable = source.drawingPlane->GetComponent<DrawableObject>())
                    drawable->UploadNow();
            if (source.paintCanContainer)
                source.paintCanContainer->SetActive(false);
            if (source.drawingPlane)
                source.drawingPlane->SetActive(false);
            return std::make_shared<const ds::Image>(
                PhotographModel(*source.modelCamera, *renderer, kPhotoSize * std::max(scale, 1)));
        }
        ds::Log::Warning("Artwork: no camera or renderer for the 3D model, framing the flat paint");
    }
    return source.canvas ? PaintOf(*source.canvas) : std::make_shared<const ds::Image>();
}

std::shared_ptr<const ds::Image> ArtworkCapture::PaintOf(const ds::PaintCanvas& canvas) {
    const std::size_t bytes =
        static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()) * 4;
    return ds::ImageRecycler::Share(canvas.ToImage(ds::ImageRecycler::Take(bytes)));
}

std::future<std::shared_ptr<const ds::Image>> ArtworkCapture::FrameInBackground(
    std::shared_ptr<const ds::Image> picture, ds::Color canvasColor, CanvasShape canvasShape) {
    using Framed = std::shared_ptr<const ds::Image>;
    // Shared, since a posted task must be copyable; a task the worker drops at exit leaves
    // the future with a broken promise, which the caller reports as a failed framing.
    auto task = std::make_shared<std::packaged_task<Framed()>>(
        [picture = std::move(picture), canvasColor, canvasShape]() -> Framed {
            return std::make_shared<const ds::Image>(
                ArtworkImageRenderer::GenerateArtworkTexture(*picture, canvasColor, canvasShape));
        });
    std::future<Framed> framed = task->get_future();
    FramingWorker().Post([task] { (*task)(); });
    return framed;
}

}  // namespace game
