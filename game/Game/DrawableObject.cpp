#include "game/Game/DrawableObject.h"

#include "engine/Render/Material.h"
#include "engine/Render/Texture.h"

namespace game {

namespace {
bool gpuUploads = false;
}  // namespace

DrawableObject::DrawableObject() = default;

DrawableObject::~DrawableObject() = default;

void DrawableObject::SetGpuUploadEnabled(bool enabled) {
    gpuUploads = enabled;
}

bool DrawableObject::GpuUploadEnabled() {
    return gpuUploads;
}

void DrawableObject::SetCanvas(std::shared_ptr<ds::PaintCanvas> canvas) {
    canvas_ = std::move(canvas);
}

void DrawableObject::Start() {
    EnsureCanvas();
}

void DrawableObject::EnsureCanvas() {
    if (canvas_)
        return;
    if (!picture.Empty()) {
        canvas_ = std::make_shared<ds::PaintCanvas>(picture.width, picture.height);
        canvas_->SetPicture(picture);
    } else {
        canvas_ = std::make_shared<ds::PaintCanvas>(size.x, size.y);
        canvas_->Clear(fillColor);
    }
}

void DrawableObject::LateUpdate() {
    if (gpuUploads && material != nullptr && canvas_)
        Upload();
}

void DrawableObject::Upload() {
    ds::PaintCanvas& c = *canvas_;
    if (!gpu_) {
        gpu_ = std::make_unique<ds::Texture>(c.Width(), c.Height());
        c.TakeDirtyRect();
        // The texture takes the whole canvas once; from then on only the changes.
        const ds::Image whole = c.ToImage();
        gpu_->Upload(whole);
        material->SetMainTexture(gpu_.get());
        return;
    }
    const ds::PaintRect dirty = c.TakeDirtyRect();
    if (dirty.Empty())
        return;
    // Canvas rows run bottom to top; the texture wants the rectangle's top row first, so
    // start at that row and step down through memory.
    const int stride = c.Width() * 4;
    const std::uint8_t* topRow = c.PixelAt(dirty.x, dirty.Top() - 1);
    gpu_->UpdateRegion(dirty.x, c.Height() - dirty.Top(), dirty.width, dirty.height, topRow,
                       -stride);
    material->SetMainTexture(gpu_.get());
}

}  // namespace game
