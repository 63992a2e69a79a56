#pragma once

#include "engine/Platform/Image.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ds {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

// An RGBA8 texture on the GPU. Pictures go in with rows top to bottom (as Image holds them)
// and are stored bottom row first, so texture coordinate (0, 0) is the picture's lower-left.
class Texture {
public:
    // A texture of the given size; rgba (rows top to bottom, tightly packed) may be null.
    Texture(int width, int height, const std::uint8_t* rgba = nullptr);
    static std::unique_ptr<Texture> FromImage(const Image& image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the whole picture; the texture takes the image's size.
    void Upload(const Image& image);
    // Uploads one rectangle in picture coordinates (x right, y down from the top-left);
    // rgba points at the rectangle's top-left pixel, strideBytes apart from row to row.
    // The rectangle is clipped to the texture.
    void UpdateRegion(int x, int y, int w, int h, const std::uint8_t* rgba, int strideBytes);
    // Uploads a rectangle of rows already in GL order (bottom row first), as a paint canvas
    // holds them: x, y count from the lower-left, rows sits at the rectangle's lower-left pixel
    // and rowPixels is the source's row length. No copy is made. Clipped to the texture.
    void UploadRows(int x, int y, int w, int h, const std::uint8_t* rows, int rowPixels);
    // Sets every texel to one RGBA colour on the GPU, which costs no upload (a fresh canvas of
    // megabytes in a single colour).
    void Fill(const std::array<std::uint8_t, 4>& rgba);
    // Reads the picture back (rows top to bottom).
    Image ReadBack() const;

    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned Id() const { return id_; }
    // Names this version of the picture and its sampling: renewed by every upload, fill and
    // change of filter or wrap, never shared with another texture.
    std::uint64_t Serial() const { return serial_; }
    // False when the texture was made under another graphics context than the current one (or
    // none): its name means nothing here.
    bool InCurrentContext() const;

private:
    friend class RenderTarget;
    void Allocate(const std::uint8_t* bottomUpRgba);

    unsigned id_ = 0;
    // The context the name belongs to (Window::CurrentContext when made).
    unsigned context_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t serial_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
};

}  // namespace ds
