#include "engine/Render/RenderTarget.h"

#include "engine/Core/Log.h"
#include "engine/Render/ContentPrint.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

namespace ds {

RenderTarget::RenderTarget(int width, int height, bool depth)
    : color_(std::make_unique<Texture>(width, height)), context_(Window::CurrentContext()) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Id(), 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, color_->Width(),
                              color_->Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target {}x{} incomplete (0x{:x})", width, height, status);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// The driver keeps the attachments of the framebuffer it last drew into until it draws into
// another, even once they are deleted. A clear of no pixels on the window's framebuffer moves
// it on, so a deleted target's memory goes now rather than at the next drawn frame (a
// headless run draws few). The binding and the scissor are left as they were.
void LetGoOfLastDrawn() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(box[0], box[1], box[2], box[3]);
        if (!scissor)
            glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

}  // namespace

RenderTarget::~RenderTarget() {
    if (!Window::IsCurrentContext(context_))
        return;
    if (depth_ != 0)
        glDeleteRenderbuffers(1, &depth_);
    if (fbo_ != 0)
        glDeleteFramebuffers(1, &fbo_);
    // The colour texture goes with color_, after this body; the driver lets go of both once
    // its last-drawn framebuffer is another.
    LetGoOfLastDrawn();
}

void RenderTarget::Bind() const {
    // What is drawn next changes the picture.
    color_->serial_ = ContentPrint::NewSerial();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, Width(), Height());
}

void RenderTarget::BindDefault(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void RenderTarget::Clear(const glm::vec4& color, bool clearDepth) const {
    Bind();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (clearDepth && depth_ != 0) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
}

void RenderTarget::CopyFrom(const Texture& source) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint read = 0;
    glGenFramebuffers(1, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.Id(),
                           0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glDisable(GL_SCISSOR_TEST);
    const bool sameSize = source.Width() == Width() && source.Height() == Height();
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, Width(), Height(),
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &read);
}

Image RenderTarget::ReadPixels(unsigned framebuffer, int w, int h,
                               std::vector<std::uint8_t> storage) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Read straight into the picture and turn it upright in place: a 2024² photograph would
    // otherwise hold a second 16 MB copy at the level's end.
    Image image;
    image.width = w;
    image.height = h;
    image.pixels = std::move(storage);
    image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows run bottom to top; images run top to bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.Row(top), image.Row(top) + rowBytes, image.Row(bottom));
    return image;
}

Image RenderTarget::ReadBack(std::vector<std::uint8_t> storage) const {
    return ReadPixels(fbo_, Width(), Height(), std::move(storage));
}

Image RenderTarget::ReadBackDefault(int width, int height) {
    return ReadPixels(0, width, height, {});
}

}  // namespace ds
