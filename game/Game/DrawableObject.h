#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Core/Component.h"
#include "engine/Paint/PaintCanvas.h"
#include "engine/Platform/Image.h"

namespace ds {
class Material;
class Renderer;
class Texture;
}  // namespace ds

namespace game {

// Marks a surface that takes paint and makes its texture paintable. When the object starts and
// the surface has no paint canvas yet, a canvas of the surface picture's size is made with that
// picture as its starting state (or, without a picture, `size` filled with `fillColor`); stamps
// then accumulate on it and nothing clears it. The CPU canvas is the truth; with GPU uploads
// switched on, the material's main texture shows it and each frame uploads only the changed
// rectangle, straight from the canvas rows into one of two textures in turn, so the upload
// never writes a texture the rasteriser may still be drawing the previous frame from.
class DrawableObject : public ds::Component {
public:
    DrawableObject();
    ~DrawableObject() override;

    // The texture the surface showed before it took paint (rows top to bottom).
    ds::Image picture;
    // Canvas size and colour when there is no picture.
    glm::ivec2 size{ds::PaintCanvas::kDefaultSize, ds::PaintCanvas::kDefaultSize};
    glm::vec4 fillColor{1.0f};
    // The surface's material (not owned); its main texture becomes the canvas texture.
    ds::Material* material = nullptr;

    // The paint canvas, or null before the object started.
    ds::PaintCanvas* Canvas() const { return canvas_.get(); }
    std::shared_ptr<ds::PaintCanvas> SharedCanvas() const { return canvas_; }
    // Gives the surface an existing paint canvas; start leaves it as it is.
    void SetCanvas(std::shared_ptr<ds::PaintCanvas> canvas);
    // Makes the canvas now if the surface has none (what start does).
    void EnsureCanvas();
    // The GPU copy the surface shows now, when uploads are on.
    ds::Texture* GpuTexture() const { return gpu_[current_].get(); }
    // The canvas rectangle (pixels, rows bottom to top) whose changes reached the GPU since
    // the last call: the whole canvas after its textures were made.
    ds::IntRect TakeShownChanges() { return std::exchange(shown_, {}); }

    // Something samples the GPU copy between frames (a 3D model's paint, the projector), so a
    // texture exists from the first frame on and a photograph brings it up to date with
    // UploadNow (the second one is made at the first drawn frame that turns to it). Frames that are
    // not drawn upload nothing; the changes gather in the canvas's dirty rectangle until a drawn
    // frame or UploadNow.
    bool textureReadBetweenFrames = false;

    // Brings the texture shown now up to date at once, without turning to the other one, so
    // whatever holds it sees the changes (a photograph taken between frames).
    void UploadNow();

    // GPU uploads need a graphics context; the windowed game switches them on.
    static void SetGpuUploadEnabled(bool enabled);
    static bool GpuUploadEnabled();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Upload();
    // Adds the canvas's new changes to what each texture misses; false when there were none.
    bool GatherChanges();
    // Uploads what the texture shown now misses.
    void UploadMissing();
    // Makes texture `index` (a kept one or a new one) with the canvas on it, but for what it
    // misses of the changes since the canvas was fresh.
    void MakeTexture(std::size_t index);
    std::shared_ptr<ds::PaintCanvas> canvas_;
    std::array<std::unique_ptr<ds::Texture>, 2> gpu_;
    // One texel of a fresh canvas's colour, shown until the first change reaches the GPU.
    std::unique_ptr<ds::Texture> blank_;
    // The colour the canvas was all of at the first upload, if it was one colour.
    std::optional<std::array<std::uint8_t, 4>> fresh_;
    bool started_ = false;
    // The renderer the textures were made with, which may keep them when the surface goes.
    const ds::Renderer* textureOwner_ = nullptr;
    // The canvas changes each texture has not received yet.
    std::array<ds::IntRect, 2> missing_;
    ds::IntRect shown_;
    int current_ = 0;
};

}  // namespace game
