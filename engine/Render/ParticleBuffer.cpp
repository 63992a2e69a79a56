#include "engine/Render/ParticleBuffer.h"

#include "engine/Render/ShaderLibrary.h"
#include "engine/Render/Window.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

namespace ds {

ParticleBuffer::ParticleBuffer() {
    // Two triangles of the unit square around the centre, as a strip.
    static constexpr float kCorners[] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f};
    context_ = Window::CurrentContext();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(attrib::kInstance);
    glVertexAttribPointer(attrib::kInstance, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, position)));
    glVertexAttribDivisor(attrib::kInstance, 1);
    glEnableVertexAttribArray(attrib::kInstanceColor);
    glVertexAttribPointer(attrib::kInstanceColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(attrib::kInstanceColor, 1);
    glEnableVertexAttribArray(attrib::kInstanceRotation);
    glVertexAttribPointer(attrib::kInstanceRotation, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Instance, rotation)));
    glVertexAttribDivisor(attrib::kInstanceRotation, 1);
    glBindVertexArray(0);
}

ParticleBuffer::~ParticleBuffer() {
    if (!Window::IsCurrentContext(context_))
        return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &cornerVbo_);
    glDeleteBuffers(1, &instanceVbo_);
}

void ParticleBuffer::Add(const glm::vec3& position, float size, const glm::vec4& color,
                         float rotation) {
    glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    std::uint32_t packed = static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
                           static_cast<std::uint32_t>(c.b) << 16 |
                           static_cast<std::uint32_t>(c.a) << 24;
    instances_.push_back({position, size, packed, rotation});
}

glm::vec3 ParticleBuffer::Center() const {
    if (instances_.empty())
        return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (const Instance& i : instances_) sum += i.position;
    return sum / static_cast<float>(instances_.size());
}

// A square of full width size, turned any way, reaches half its diagonal from its centre.
constexpr float kReach = 0.7072f;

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
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
}

}  // namespace ds
