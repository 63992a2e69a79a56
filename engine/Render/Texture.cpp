/*
 * Owns one GL texture and moves pictures between top-down rows in memory and GL's bottom-up
 * storage. Whole images and regions pass through UploadFlipped, while UploadRows hands over rows
 * that are already bottom-up. Fill and ReadBack reach the texels through a temporary framebuffer.
 * Calls that change the texels or the sampling state renew the serial, so a holder of an old
 * serial can tell that its copy is stale. Apart from the context check, the methods that touch GL
 * need the texture's own context to be current.
 */
#include "engine/Render/Texture.h"

#include "engine/Render/ContentPrint.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ds {

namespace {

// The flipped rows go up through a scratch buffer of about this size, a strip of rows at a
// time, so a large picture leaves no copy of its own size behind.
constexpr std::size_t kFlipScratchBytes = std::size_t{1} << 20;

// Uploads w × h picture rows (top row first, strideBytes apart) into the bound texture, the
// area's top-left texel at (x, y) counted from the top, turning them into GL's bottom-up order.
void UploadFlipped(int x, int y, int w, int h, const std::uint8_t* rgba, std::ptrdiff_t strideBytes,
                   int textureHeight) {
    // Keeps its capacity between calls, one buffer per thread, so repeated uploads need not
    // allocate again.
    static thread_local std::vector<std::uint8_t> scratch;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // A picture 1024 wide has rows of 4096 bytes and goes up 256 rows at a time; a row larger than
    // the scratch size still goes up alone. The division needs w above zero, which the callers
    // ensure.
    const int strip = static_cast<int>(std::max<std::size_t>(1, kFlipScratchBytes / rowBytes));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int top = 0; top < h; top += strip) {
        const int rows = std::min(strip, h - top);
        scratch.resize(rowBytes * static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            std::memcpy(scratch.data() + static_cast<std::size_t>(rows - 1 - row) * rowBytes,
                        rgba + static_cast<std::ptrdiff_t>(top + row) * strideBytes, rowBytes);
        // Picture row r from the top is GL row textureHeight - 1 - r.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, textureHeight - y - top - rows, w, rows, GL_RGBA,
                        GL_UNSIGNED_BYTE, scratch.data());
    }
}

// Clips a region to a texture of the given size, moving the source pointer along; false when
// nothing of it is left.
bool ClipToTexture(int& x, int& y, int& w, int& h, const std::uint8_t*& source,
                   std::ptrdiff_t rowBytes, int width, int height) {
    // The source must move before x is reset: x -3 with w 10 skips 12 bytes and leaves x 0 and w
    // 7. The same steps serve bottom-up rows, since y counts in the direction in which the source
    // rows run.
    if (x < 0) {
        source += static_cast<std::ptrdiff_t>(-x) * 4;
        w += x;
        x = 0;
    }
    if (y < 0) {
        source += static_cast<std::ptrdiff_t>(-y) * rowBytes;
        h += y;
        y = 0;
    }
    // A region wholly past the right or top end gets a zero or negative extent here, which the
    // return value reports.
    w = std::min(w, width - x);
    h = std::min(h, height - y);
    return w > 0 && h > 0;
}

}  // namespace

// A size below 1 is raised to 1, and the pixels are then ignored because they no longer match the
// texture's size.
Texture::Texture(int width, int height, const std::uint8_t* rgba)
    : context_(Window::CurrentContext()), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default minifying filter expects mipmaps, and none are made here, so without this the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Allocate(nullptr);
    if (rgba != nullptr && width == width_ && height == height_)
        UploadFlipped(0, 0, width_, height_, rgba, static_cast<std::ptrdiff_t>(width_) * 4,
                      height_);
}

std::unique_ptr<Texture> Texture::FromImage(const Image& image) {
    if (image.Empty())
        return std::make_unique<Texture>(1, 1);
    return std::make_unique<Texture>(image.width, image.height, image.pixels.data());
}

Texture::~Texture() {
    // A name of a context that is gone went with it; in another context it names a stranger.
    if (id_ != 0 && InCurrentContext())
        glDeleteTextures(1, &id_);
}

bool Texture::InCurrentContext() const {
    return Window::IsCurrentContext(context_);
}

// Takes its size from width_ and height_, so those must be set first. Null reserves storage
// without defining the texels.
void Texture::Allocate(const std::uint8_t* bottomUpRgba) {
    serial_ = ContentPrint::NewSerial();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUpRgba);
}

void Texture::Upload(const Image& image) {
    if (image.Empty())
        return;
    // Storage is replaced only when the size changes. The GL name stays the same either way, and
    // so do the filter and wrap settings, which belong to the texture object.
    if (image.width != width_ || image.height != height_) {
        width_ = image.width;
        height_ = image.height;
        Allocate(nullptr);
    }
    serial_ = ContentPrint::NewSerial();
    glBindTexture(GL_TEXTURE_2D, id_);
    UploadFlipped(0, 0, width_, height_, image.pixels.data(),
                  static_cast<std::ptrdiff_t>(width_) * 4, height_);
}

void Texture::UpdateRegion(int x, int y, int w, int h, const std::uint8_t* rgba, int strideBytes) {
    if (rgba == nullptr)
        return;
    // Clipping comes before the serial is renewed, so a rectangle entirely outside the texture
    // changes nothing.
    if (!ClipToTexture(x, y, w, h, rgba, strideBytes, width_, height_))
        return;
    serial_ = ContentPrint::NewSerial();
    glBindTexture(GL_TEXTURE_2D, id_);
    UploadFlipped(x, y, w, h, rgba, strideBytes, height_);
}

void Texture::UploadRows(int x, int y, int w, int h, const std::uint8_t* rows, int rowPixels) {
    if (rows == nullptr)
        return;
    if (!ClipToTexture(x, y, w, h, rows, static_cast<std::ptrdiff_t>(rowPixels) * 4, width_,
                       height_))
        return;
    serial_ = ContentPrint::NewSerial();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Lets GL step over the rest of each source row, so a rectangle can be read straight out of a
    // wider canvas. It is counted in pixels, not bytes, and set back to 0 afterwards so that later
    // uploads are read as tightly packed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::Fill(const std::array<std::uint8_t, 4>& rgba) {
    serial_ = ContentPrint::NewSerial();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    // glClear obeys the scissor test and the colour mask, so both are saved here and opened up
    // below; otherwise a caller's settings could leave part of the texture or a channel unfilled.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A byte b clears as b / 255, which an 8-bit target stores as b again.
    glClearColor(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
}

Image Texture::ReadBack() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
    Image image(width_, height_);
    std::vector<std::uint8_t> raw(image.pixels.size());
    // Rows arrive without padding, which the row offsets in the copy below rely on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    for (int row = 0; row < height_; ++row) {
        // GL returns the bottom row first: with a height of 4, picture row 0 is copied from raw
        // row 3.
        std::memcpy(image.Row(row),
                    raw.data() + static_cast<std::size_t>(height_ - 1 - row) * rowBytes, rowBytes);
    }
    return image;
}

void Texture::SetFilter(TextureFilter filter) {
    // Setting the same filter again keeps the serial, so nothing that compares serials sees a
    // change.
    if (filter != filter_)
        serial_ = ContentPrint::NewSerial();
    filter_ = filter;
    GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

void Texture::SetWrap(TextureWrap wrap) {
    if (wrap != wrap_)
        serial_ = ContentPrint::NewSerial();
    wrap_ = wrap;
    GLint mode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace ds
