#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace ds {

// Camera-facing particles drawn in one instanced call: each has a centre, a size (world
// units, full width), a colour and a rotation about the view axis (radians). Fill it each
// frame with Clear() and Add(); the draw uploads it.
class ParticleBuffer {
public:
    ParticleBuffer();
    ~ParticleBuffer();
    ParticleBuffer(const ParticleBuffer&) = delete;
    ParticleBuffer& operator=(const ParticleBuffer&) = delete;

    void Clear() { instances_.clear(); }
    void Add(const glm::vec3& position, float size, const glm::vec4& color, float rotation = 0.0f);
    std::size_t Count() const { return instances_.size(); }
    glm::vec3 Center() const;
    // World-space bounds of the drawn squares, whatever their rotation.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // Uploads and draws all particles with the bound particle shader.
    void Draw() const;

private:
    struct Instance {
        glm::vec3 position;
        float size;
        std::uint32_t color;
        float rotation;
    };
    std::vector<Instance> instances_;
    unsigned vao_ = 0;
    // The context the names belong to (Window::CurrentContext when made).
    unsigned context_ = 0;
    unsigned cornerVbo_ = 0;
    unsigned instanceVbo_ = 0;
};

}  // namespace ds
