/*
 * Collects particles on the CPU and draws them as indexed quads. Add stores one record per
 * particle; Draw expands each into four corners, uploads them and reuses an index buffer that is
 * rewritten only when the particle count outgrows it. The OpenGL objects are made once in the
 * constructor, so a context must be current there, and drawing must happen in that same context.
 */
#include "engine/Render/ParticleBuffer.h"

#include "engine/Render/ShaderLibrary.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstddef>

namespace ds {

ParticleBuffer::ParticleBuffer() {
    context_ = Window::CurrentContext();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerVbo_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Corner));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    // Each corner embeds its particle's whole record, so the field offsets below are counted from
    // where that record starts.
    const std::size_t instance = offsetof(Corner, instance);
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Corner, corner)));
    glEnableVertexAttribArray(attrib::kInstance);
    // Four floats from position on: the centre in xyz and the size, which follows it directly, in
    // w.
    glVertexAttribPointer(attrib::kInstance, 4, GL_FLOAT, GL_FALSE, stride,
                          at(instance + offsetof(Instance, position)));
    glEnableVertexAttribArray(attrib::kInstanceColor);
    // Four normalised bytes, so the shader sees 0 to 1 again.
    glVertexAttribPointer(attrib::kInstanceColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(instance + offsetof(Instance, color)));
    glEnableVertexAttribArray(attrib::kInstanceRotation);
    glVertexAttribPointer(attrib::kInstanceRotation, 1, GL_FLOAT, GL_FALSE, stride,
                          at(instance + offsetof(Instance, rotation)));
    glBindVertexArray(0);
}

ParticleBuffer::~ParticleBuffer() {
    if (!Window::IsCurrentContext(context_))
        return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &cornerVbo_);
    glDeleteBuffers(1, &indexBuffer_);
}

void ParticleBuffer::Add(const glm::vec3& position, float size, const glm::vec4& color,
                         float rotation) {
    // Adding 0.5 makes the cast round to nearest: 0.5 becomes 128 and 1 becomes 255. The clamp
    // keeps each channel within its byte.
    glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    // Red goes in the lowest byte, which comes first in memory on a little-endian machine,
    // matching the attribute's r, g, b, a order.
    std::uint32_t packed = static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
                           static_cast<std::uint32_t>(c.b) << 16 |
                           static_cast<std::uint32_t>(c.a) << 24;
    instances_.push_back({position, size, packed, rotation});
}

// The plain average of the centres, regardless of size; zero when there are no particles.
glm::vec3 ParticleBuffer::Center() const {
    if (instances_.empty())
        return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (const Instance& i : instances_) sum += i.position;
    return sum / static_cast<float>(instances_.size());
}

// A square of full width size, turned any way, reaches half its diagonal from its centre.
constexpr float kReach = 0.7072f;

// A particle of size 2 extends the box by 1.4144 on each axis. With no particles both corners are
// zero instead of the huge starting values.
glm::vec3 ParticleBuffer::BoundsMin() const {
    glm::vec3 lo(instances_.empty() ? 0.0f : 1e30f);
    for (const Instance& i : instances_) lo = glm::min(lo, i.position - i.size * kReach);
    return lo;
}

glm::vec3 ParticleBuffer::BoundsMax() const {
    glm::vec3 hi(instances_.empty() ? 0.0f : -1e30f);
    for (const Instance& i : instances_) hi = glm::max(hi, i.position + i.size * kReach);
    return hi;
}

void ParticleBuffer::Draw() const {
    if (instances_.empty())
        return;
    // The unit square's corners in the order of the strip the particles once drew as.
    static constexpr float kCorners[4][2] = {
        {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
    corners_.clear();
    // The particle's values are repeated in all four corners, as no per-instance step is set up.
    for (const Instance& i : instances_)
        for (const auto& c : kCorners) corners_.push_back({{c[0], c[1]}, i});
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    // A fresh store each frame, so the driver need not wait for last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)),
                 corners_.data(), GL_STREAM_DRAW);
    // The vertex array must already be bound here, because the index buffer is reached through its
    // binding.
    if (instances_.size() > indexedParticles_) {
        // The strip's two triangles per particle, as it wound them; grown, never shrunk.
        const std::size_t count = std::max<std::size_t>(instances_.size(), indexedParticles_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(count * 6);
        for (std::uint32_t p = 0; p < count; ++p) {
            const std::uint32_t b = p * 4;
            // Particle 1 gets 4, 5, 6 and 6, 5, 7, both wound the same way.
            indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexedParticles_ = count;
    }
    // Counts the current particles, not the buffer's capacity, so spare indices are never drawn.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(instances_.size() * 6), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
}

}  // namespace ds
