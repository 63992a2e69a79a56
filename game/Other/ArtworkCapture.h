#pragma once

#include "engine/Core/Color.h"
#include "engine/Platform/Image.h"
#include "game/Data/LevelData.h"

#include <functional>
#include <future>
#include <memory>

namespace ds {
class CameraComponent;
class GameObject;
class PaintCanvas;
class Renderer;
}  // namespace ds

namespace game {

// What the session controller hands to the capture of a finished painting.
struct ArtworkSource {
    // The flat canvas's paint (the DrawingPlane's canvas); the CPU copy is the truth.
    const ds::PaintCanvas* canvas = nullptr;
    ds::Color canvasColor = ds::Color::White();
    CanvasShape canvasShape = CanvasShape::Normal;
    // Hidden before a 3D model is photographed.
    ds::GameObject* paintCanContainer = nullptr;
    ds::GameObject* drawingPlane = nullptr;
    // The camera that photographs the painted model on 3D levels.
    ds::CameraComponent* modelCamera = nullptr;
    // Draws with this renderer; null takes the running RenderSystem's.
    ds::Renderer* renderer = nullptr;
};

// The capture of a finished painting: the framed flat canvas, or on 3D levels a photograph
// of the painted model framed with the rectangle outline.
class ArtworkCapture {
public:
    static constexpr int kPhotoSize = 2024;

    // The framed artwork, 1086 × 1572. A 3D level without a camera or renderer (a headless
    // run) frames the flat paint instead, with a warning.
    static ds::Image GetArtworkTexture(const ArtworkSource& source);
    // The same in two halves. The picture to frame, on the main thread since a 3D level's
    // photograph draws: the canvas's paint, or the model's photograph.
    static std::shared_ptr<const ds::Image> CapturePicture(const ArtworkSource& source,
                                                           int scale = 1);
    // The canvas's paint as a picture, written into the storage of an earlier one that every
    // holder has let go (ds::ImageRecycler), so the completing frame faults in no new pages.
    static std::shared_ptr<const ds::Image> PaintOf(const ds::PaintCanvas& canvas);
    // Frames a captured picture on a worker thread (it takes some tens of milliseconds).
    static std::future<std::shared_ptr<const ds::Image>> FrameInBackground(
        std::shared_ptr<const ds::Image> picture, ds::Color canvasColor, CanvasShape canvasShape);

    // Renders the camera once into a new kPhotoSize² target with a depth buffer, without the
    // screen caches, and reads it back into storage from ds::ImageRecycler (share the result
    // through it). The camera's object is switched on for the shot and off again after it,
    // and its target is restored, since the target it drew into is gone.
    static ds::Image PhotographModel(ds::CameraComponent& camera, ds::Renderer& renderer,
                                     int size = kPhotoSize);

    // Hands the scene's drawables to the renderer before a photograph; by default the enabled
    // mesh renderers, the model renderers of the active scene and the projectors. Scenes with
    // other drawables replace it.
    static std::function<void(ds::Renderer&)>& SubmitScene();
};

}  // namespace game
