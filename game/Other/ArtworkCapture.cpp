#include "game/Other/ArtworkCapture.h"

#include <algorithm>
#include <future>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
    // Free heap pages go back to the system first: the target's 33 MB come from new mappings,
    // so pages the level let go would otherwise stay resident beside them.
    malloc_trim(0);
#endif
    // A target of its own, let go after the shot: kept, its 33 MB would stay with every later
    // scene. The model camera clears it (solid colour) before drawing.
    const auto made = std::make_unique<ds::RenderTarget>(size, size, true);
    ds::RenderTarget& target = *made;
    ds::RenderTarget* previousTarget = camera.camera.target;
    camera.camera.target = &target;
    renderer.BeginFrame();
    if (auto& submit = SubmitScene())
        submit(renderer);
    ds::Camera shot = camera.Synced();
    shot.screenCaches = false;
    renderer.Render(shot);
    const std::size_t bytes = static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4;
    ds::Image photo = target.ReadBack(ds::ImageRecycler::Take(bytes));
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
            return ds::ImageRecycler::Share(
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
        [picture = std::move(picture), canvasColor, canvasShape]() mutable -> Framed {
            // Let go here, before the future is ready, so the caller finds the picture's
            // storage free for its next one.
            const std::shared_ptr<const ds::Image> held = std::move(picture);
            return std::make_shared<const ds::Image>(
                ArtworkImageRenderer::GenerateArtworkTexture(*held, canvasColor, canvasShape));
        });
    std::future<Framed> framed = task->get_future();
    FramingWorker().Post([task] { (*task)(); });
    return framed;
}

}  // namespace game
