#include "game/Game/DrawableObject.h"

#include "engine/Render/Material.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpareTextures.h"
#include "engine/Render/Texture.h"

#include <utility>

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
    if (drawn || (textureReadBetweenFrames && !started_))
        Upload();
}

void DrawableObject::UploadNow() {
    if (!gpuUploads || material == nullptr || !canvas_)
        return;
    if (!started_) {
        Upload();
        return;
    }
    // While the one texel shows the canvas there is nothing to bring up to date.
    if (!GatherChanges() && blank_)
        return;
    if (!gpu_[static_cast<std::size_t>(current_)])
        MakeTexture(static_cast<std::size_t>(current_));
    if (blank_) {
        material->SetMainTexture(GpuTexture());
        blank_.reset();
    }
    UploadMissing();
}

void DrawableObject::Upload() {
    ds::PaintCanvas& c = *canvas_;
    if (!started_) {
        started_ = true;
        c.TakeDirtyRect();
        textureOwner_ = ds::SpareTextures::CurrentRenderer();
        fresh_ = c.UniformColour();
        missing_ = {};
        shown_ = ds::IntRect::FromCorners({0, 0}, {c.Width(), c.Height()});
        current_ = 0;
        // Until the first paint the material shows one texel of a fresh canvas's colour: it
        // samples the same as the whole canvas, so the textures are made on the next frames
        // instead (one a frame, or when paint comes), not in the frame that shows the scene.
        // A texture read between frames is needed at once.
        if (fresh_)
            blank_ = std::make_unique<ds::Texture>(1, 1, fresh_->data());
        if (!fresh_ || textureReadBetweenFrames)
            MakeTexture(0);
        material->SetMainTexture(blank_ ? blank_.get() : gpu_[0].get());
        return;
    }
    if (!GatherChanges()) {
        // Nothing new to show: make a missing texture ahead of the paint. A surface read
        // between frames makes its second one only when it turns to it, since a run that
        // draws only captures never does.
        for (std::size_t i = 0; i < gpu_.size() && !textureReadBetweenFrames; ++i) {
            if (!gpu_[i]) {
                MakeTexture(i);
                break;
            }
        }
        return;
    }
    current_ ^= 1;
    if (!gpu_[static_cast<std::size_t>(current_)])
        MakeTexture(static_cast<std::size_t>(current_));
    UploadMissing();
    material->SetMainTexture(GpuTexture());
    blank_.reset();
}

void DrawableObject::MakeTexture(std::size_t index) {
    const ds::PaintCanvas& c = *canvas_;
    gpu_[index] = ds::SpareTextures::Take(c.Width(), c.Height());
    // Filled on the GPU where the canvas is one colour: all of it, or all but the changes
    // since it was fresh, which then go up as the texture's missing part.
    if (const std::optional<std::array<std::uint8_t, 4>> fill = c.UniformColour()) {
        gpu_[index]->Fill(*fill);
        missing_[index] = {};
    } else if (fresh_) {
        gpu_[index]->Fill(*fresh_);
    } else {
        gpu_[index]->UploadRows(0, 0, c.Width(), c.Height(), c.Pixels(), c.Width());
        missing_[index] = {};
    }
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
