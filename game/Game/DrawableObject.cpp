#include "game/Game/DrawableObject.h"

#include "engine/Render/Material.h"
#include "engine/Render/RenderSystem.h"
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
    if (!gpuUploads || material == nullptr || !canvas_)
        return;
    const ds::RenderSystem* render = ds::RenderSystem::Current();
    if (render != nullptr && !render->DrawsThisFrame() && !textureReadBetweenFrames)
        return;
    Upload();
}

void DrawableObject::Upload() {
    ds::PaintCanvas& c = *canvas_;
    const ds::IntRect dirty = c.TakeDirtyRect();
    if (!gpu_[0]) {
        // Both textures take the whole canvas once; from then on only the changes.
        for (auto& texture : gpu_) {
            texture = std::make_unique<ds::Texture>(c.Width(), c.Height());
            texture->UploadRows(0, 0, c.Width(), c.Height(), c.Pixels(), c.Width());
        }
        missing_ = {};
        current_ = 0;
        material->SetMainTexture(gpu_[0].get());
        return;
    }
    if (dirty.Empty())
        return;
    for (ds::IntRect& m : missing_) m = m.Union(dirty);
    // Canvas rows run bottom to top, as a texture's do: the rectangle goes up as it lies.
    current_ ^= 1;
    const ds::IntRect r = missing_[static_cast<std::size_t>(current_)];
    GpuTexture()->UploadRows(r.X(), r.Y(), r.Width(), r.Height(), c.PixelAt(r.X(), r.Y()),
                             c.Width());
    missing_[static_cast<std::size_t>(current_)] = {};
    material->SetMainTexture(GpuTexture());
}

}  // namespace game
