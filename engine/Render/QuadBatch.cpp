/*
 * Gathers quads as four vertices each in CPU memory and turns them into indexed draw calls over
 * one fixed index buffer. Begin() sets the matrix and mode, DrawQuad() adds vertices and End()
 * sends what is left. When order is kept, a change of texture or clip flushes the waiting quads.
 * When regrouping, the quads wait with their bounds in the regrouper until FlushRegrouped() plans,
 * reorders and draws them. Both ways share vertices_, so a change of mode has to empty it first.
 */
#include "engine/Render/QuadBatch.h"

#include "engine/Render/Shader.h"
#include "engine/Render/ShaderLibrary.h"
#include "engine/Render/Texture.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

std::uint32_t PackColor(const glm::vec4& c) {
    glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<std::uint32_t>(v.r) | static_cast<std::uint32_t>(v.g) << 8 |
           static_cast<std::uint32_t>(v.b) << 16 | static_cast<std::uint32_t>(v.a) << 24;
}

}  // namespace

QuadBatch::QuadBatch(const Shader& shader, const Texture& white) : shader_(shader), white_(white) {
    vertices_.reserve(1024);
    // The index pattern doesn't depend on the quads, so it is built once. 16384 quads use vertices
    // 0 to 65535, exactly the range of a 16-bit index; a larger kMaxQuads would wrap.
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // Quad 1 starts at vertex 4 and gets the indices 4, 7, 6, 4, 6, 5.
        auto v = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* i = indices.data() + static_cast<std::size_t>(q) * 6;
        // Lower-left, upper-left, upper-right / lower-left, upper-right, lower-right.
        i[0] = v;
        i[1] = static_cast<std::uint16_t>(v + 3);
        i[2] = static_cast<std::uint16_t>(v + 2);
        i[3] = v;
        i[4] = static_cast<std::uint16_t>(v + 2);
        i[5] = static_cast<std::uint16_t>(v + 1);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    // The vertex array records this binding, so it must be bound first; the flushes then needn't
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attrib::kUv);
    glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(attrib::kColor);
    // Normalised, so bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(attrib::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(attrib::kTextureSlot);
    glVertexAttribPointer(attrib::kTextureSlot, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, slot)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    eightSamplers_.reset();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

glm::mat4 QuadBatch::PixelMatrix(int width, int height) {
    // The -1..1 depth range keeps the z = 0 plane of flat quads in the middle of the clip volume.
    return glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f,
                           1.0f);
}

void QuadBatch::Begin(const glm::mat4& viewProjection, bool depthTest, Order order) {
    // A batch still open is drawn with its own matrix and mode before they are replaced.
    if (active_)
        End();
    viewProjection_ = viewProjection;
    depthTest_ = depthTest;
    regroup_ = order == Order::Regroup;
    clip_.reset();
    // Entry 0 stands for no clip, matching the reset clip_ and clipIndex_.
    clips_.assign(1, std::nullopt);
    clipIndex_ = 0;
    regrouper_.Clear();
    active_ = true;
}

void QuadBatch::SetClipRect(std::optional<Rect> pixels) {
    if (clip_ == pixels)
        return;
    // Waiting quads belong to the old clip, so they must be drawn before clip_ changes. Regrouped
    // quads carry a clip number instead and can wait.
    if (!regroup_ || useEight_)
        Flush();
    clip_ = pixels;
    if (regroup_) {
        // Quads under equal clips may share a call, however the clips came and went.
        const auto found = std::find(clips_.begin(), clips_.end(), pixels);
        clipIndex_ = static_cast<int>(found - clips_.begin());
        if (found == clips_.end())
            clips_.push_back(pixels);
    }
}

void QuadBatch::SetEightSamplers(bool on) {
    // Quads already gathered are drawn in the mode they were added in, since each mode stores them
    // differently. If the shader can't be made, the batch stays with one texture a call.
    FlushRegrouped();
    Flush();
    if (on && !eightSamplers_)
        eightSamplers_ = ShaderLibrary::CreateQuadEightSamplers();
    useEight_ = on && eightSamplers_ != nullptr;
}

// Returns the texture unit the quad samples, flushing when it must make room. A flush sets
// slotCount_ to 0, so the id is then stored afresh: with eight units taken, a ninth texture draws
// the batch and gets slot 0.
float QuadBatch::SlotFor(const Texture* texture) {
    const unsigned id = texture != nullptr ? texture->Id() : white_.Id();
    if (!useEight_) {
        // One texture a call: a new texture ends the call.
        if (slotCount_ == 1 && slots_[0] != id)
            Flush();
        slots_[0] = id;
        slotCount_ = 1;
        return 0.0f;
    }
    for (int i = 0; i < slotCount_; ++i) {
        if (slots_[static_cast<std::size_t>(i)] == id)
            return static_cast<float>(i);
    }
    if (slotCount_ == kSlots)
        Flush();
    slots_[static_cast<std::size_t>(slotCount_)] = id;
    return static_cast<float>(slotCount_++);
}

void QuadBatch::Draw(const Texture* texture, const Rect& rect, const glm::vec4& color,
                     const Rect& uv) {
    DrawQuad(texture,
             {glm::vec3(rect.X(), rect.Y(), 0.0f), glm::vec3(rect.Right(), rect.Y(), 0.0f),
              glm::vec3(rect.Right(), rect.Top(), 0.0f), glm::vec3(rect.X(), rect.Top(), 0.0f)},
             color, uv);
}

void QuadBatch::DrawQuad(const Texture* texture, const std::array<glm::vec3, 4>& corners,
                         const glm::vec4& color, const Rect& uv) {
    // Quads given outside Begin() and End() are dropped and not counted.
    if (!active_)
        return;
    if (regroup_ && !useEight_) {
        AddRegrouped(texture, corners, color, uv);
        return;
    }
    if (vertices_.size() >= static_cast<std::size_t>(kMaxQuads) * 4)
        Flush();
    // SlotFor() may flush, so it must run before any vertex of this quad is pushed.
    const float slot = SlotFor(texture);
    const std::uint32_t c = PackColor(color);
    vertices_.push_back({corners[0], {uv.X(), uv.Y()}, c, slot});
    vertices_.push_back({corners[1], {uv.Right(), uv.Y()}, c, slot});
    vertices_.push_back({corners[2], {uv.Right(), uv.Top()}, c, slot});
    vertices_.push_back({corners[3], {uv.X(), uv.Top()}, c, slot});
    ++quadCount_;
}

void QuadBatch::AddRegrouped(const Texture* texture, const std::array<glm::vec3, 4>& corners,
                             const glm::vec4& color, const Rect& uv) {
    // A flush renumbers the clips, so it must come before clipIndex_ is read below.
    if (vertices_.size() >= static_cast<std::size_t>(kMaxQuads) * 4)
        FlushRegrouped();
    // The pixels the quad can touch: its corners' box, inside the scissor box of its clip.
    glm::vec2 lo(corners[0]);
    // The corners are compared with the clip directly, so regrouping expects the batch's units to
    // be target pixels.
    glm::vec2 hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    Rect bounds = Rect::FromCorners(lo, hi);
    // The clip is widened to whole pixels just as Scissor() does it, or an overlap at its edge
    // could be missed: a clip from 10.4 to 20.2 counts as 10 to 21.
    if (clip_)
        bounds = bounds.Intersect(Rect::FromCorners(glm::floor(clip_->min), glm::ceil(clip_->max)));
    const unsigned id = texture != nullptr ? texture->Id() : white_.Id();
    // The regrouper numbers quads as they are added, and FlushRegrouped() looks for quad q at
    // vertex q * 4, so one Add() must go with exactly four vertices.
    regrouper_.Add({id, clipIndex_}, bounds);
    const std::uint32_t c = PackColor(color);
    vertices_.push_back({corners[0], {uv.X(), uv.Y()}, c, 0.0f});
    vertices_.push_back({corners[1], {uv.Right(), uv.Y()}, c, 0.0f});
    vertices_.push_back({corners[2], {uv.Right(), uv.Top()}, c, 0.0f});
    vertices_.push_back({corners[3], {uv.X(), uv.Top()}, c, 0.0f});
    ++quadCount_;
}

void QuadBatch::Prepare(const Shader& shader) {
    shader.Use();
    glUniformMatrix4fv(shader.Location("u_ViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 0.5 leaves 0.75 in
    // the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Blended quads may be hidden by depth but don't write it, so a see-through quad doesn't block
    // what is drawn behind it later.
    glDepthMask(GL_FALSE);
    if (depthTest_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void QuadBatch::Scissor(const std::optional<Rect>& clip) const {
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        const int x = static_cast<int>(std::floor(clip->X()));
        const int y = static_cast<int>(std::floor(clip->Y()));
        // A reversed clip is held at zero size, because glScissor rejects negative sizes.
        glScissor(x, y, std::max(0, static_cast<int>(std::ceil(clip->Right())) - x),
                  std::max(0, static_cast<int>(std::ceil(clip->Top())) - y));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void QuadBatch::Flush() {
    if (vertices_.empty()) {
        slotCount_ = 0;
        return;
    }
    const Shader& shader = useEight_ ? *eightSamplers_ : shader_;
    Prepare(shader);
    const int units = useEight_ ? kSlots : 1;
    static constexpr GLint kUnits[kSlots] = {0, 1, 2, 3, 4, 5, 6, 7};
    glUniform1iv(shader.Location("u_Tex"), units, kUnits);
    // Units beyond those in use get the white texture, so no sampler is left on whatever was bound
    // before.
    for (int i = 0; i < units; ++i) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D,
                      i < slotCount_ ? slots_[static_cast<std::size_t>(i)] : white_.Id());
    }
    glActiveTexture(GL_TEXTURE0);
    Scissor(clip_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    // Giving the buffer new storage lets the driver keep the old one for draws still reading it,
    // instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
    // Four vertices take six indices: 10 quads are 40 vertices and 60 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    ++drawCalls_;
    vertices_.clear();
    slotCount_ = 0;
}

void QuadBatch::FlushRegrouped() {
    if (regrouper_.QuadCount() == 0)
        return;
    regrouper_.Plan();
    // One upload of every quad in call order, then one draw per call over its range.
    ordered_.clear();
    for (const std::uint32_t q : regrouper_.Order()) {
        const auto first = vertices_.begin() + static_cast<std::ptrdiff_t>(q) * 4;
        ordered_.insert(ordered_.end(), first, first + 4);
    }
    Prepare(shader_);
    glUniform1i(shader_.Location("u_Tex"), 0);
    glActiveTexture(GL_TEXTURE0);
    const auto bytes = static_cast<GLsizeiptr>(ordered_.size() * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, ordered_.data(), GL_STREAM_DRAW);
    for (const QuadRegrouper::Call& call : regrouper_.Calls()) {
        glBindTexture(GL_TEXTURE_2D, call.key.texture);
        Scissor(clips_[static_cast<std::size_t>(call.key.clip)]);
        // A byte offset into the index buffer: a call starting at quad 3 begins at 3 * 6 * 2 = 36.
        // The vertices were uploaded in call order, so the fixed indices fit them.
        const std::size_t offset = call.first * 6 * sizeof(std::uint16_t);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(offset));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
    regrouper_.Clear();
    // Later quads keep numbering clips from the one in force.
    clips_.assign(1, clip_);
    clipIndex_ = 0;
}

void QuadBatch::End() {
    if (!active_)
        return;
    // The regrouped quads must go first: this empties vertices_, which Flush() would otherwise
    // draw in one call with a single texture and clip.
    FlushRegrouped();
    Flush();
    active_ = false;
}

}  // namespace ds
