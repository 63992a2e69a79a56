#include "game/Game/DrawableObject.h"

#include "engine/Render/Material.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpareTextures.h"
#include "engine/Render/Texture.h"

namespace game {

namespace {
bool gpuUploads = false;
}  // namespace

DrawableObject::DrawableObject() = default;

DrawableObject::~DrawableObject() {
    // The next scene's canvas of the same size takes these over.
    for (auto& texture : gpu_) ds::SpareTextures::Give(std::move(texture), textureOwner_);
}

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
    const bool drawn = render == nullptr || render->DrawsThisFrame();
    if (drawn || (textureReadBetweenFrames && !gpu_[0]))
        Upload();
}

void DrawableObject::UploadNow() {
    if (!gpuUploads || material == nullptr || !canvas_)
        return;
    if (!gpu_[0]) {
        Upload();
        return;
    }
    GatherChanges();
    UploadMissing();
}

void DrawableObject::Upload() {
    ds::PaintCanvas& c = *canvas_;
    if (!gpu_[0]) {
        c.TakeDirtyRect();
        // Each texture takes the whole canvas once; from then on only the changes. A run that
        // draws only captures (a photograph reads the texture between frames) never turns to
        // the second one, so it is made at the first drawn frame that does: 16 MB less there.
        textureOwner_ = ds::SpareTextures::CurrentRenderer();
        const ds::RenderSystem* render = ds::RenderSystem::Current();
        const bool drawn = render == nullptr || render->DrawsThisFrame();
        for (std::size_t i = 0; i < (drawn ? gpu_.size() : 1); ++i) MakeTexture(i);
        missing_ = {};
        shown_ = ds::IntRect::FromCorners({0, 0}, {c.Width(), c.Height()});
        current_ = 0;
        material->SetMainTexture(gpu_[0].get());
        return;
    }
    if (!GatherChanges())
        return;
    current_ ^= 1;
    if (!gpu_[static_cast<std::size_t>(current_)]) {
        MakeTexture(static_cast<std::size_t>(current_));
        missing_[static_cast<std::size_t>(current_)] = {};
    }
    UploadMissing();
    material->SetMainTexture(GpuTexture());
}

void DrawableObject::MakeTexture(std::size_t index) {
    const ds::PaintCanvas& c = *canvas_;
    gpu_[index] = ds::SpareTextures::Take(c.Width(), c.Height());
    gpu_[index]->UploadRows(0, 0, c.Width(), c.Height(), c.Pixels(), c.Width());
}

bool DrawableObject::GatherChanges() {
    const ds::IntRect dirty = canvas_->TakeDirtyRect();
    for (ds::IntRect& m : missing_) m = m.Union(dirty);
    shown_ = shown_.Union(dirty);
    return !dirty.Empty();
}

void DrawableObject::UploadMissing() {
    const ds::PaintCanvas& c = *canvas_;
    ds::IntRect& r = missing_[static_cast<std::size_t>(current_)];
    if (r.Empty())
        return;
    // Canvas rows run bottom to top, as a texture's do: the rectangle goes up as it lies.
    GpuTexture()->UploadRows(r.X(), r.Y(), r.Width(), r.Height(), c.PixelAt(r.X(), r.Y()),
                             c.Width());
    r = {};
}

}  // namespace game
