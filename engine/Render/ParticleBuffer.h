#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace ds {

// Camera-facing particles drawn in one call: each has a centre, a size (world units, full
// width), a colour and a rotation about the view axis (radians). Fill it each frame with
// Clear() and Add(); the draw uploads it. Each particle goes out as four corners of its own
// rather than as an instance: the software rasteriser runs its vertex stage once per instance,
// which costs several times one pass over the same corners.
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
    // One corner of a particle: the corner of the unit square and its particle's values.
    struct Corner {
        float corner[2];
        Instance instance;
    };
    std::vector<Instance> instances_;
    // The corners of the last draw, kept so each frame reuses the memory.
    mutable std::vector<Corner> corners_;
    unsigned vao_ = 0;
    // The context the names belong to (Window::CurrentContext when made).
    unsigned context_ = 0;
    unsigned cornerVbo_ = 0;
    unsigned indexBuffer_ = 0;
    // How many particles the index buffer holds triangles for.
    mutable std::size_t indexedParticles_ = 0;
};

}  // namespace ds
