#pragma once

#include "engine/Render/GpuCache.h"
#include "engine/Render/QuadBatch.h"
#include "engine/Render/ShaderLibrary.h"
#include "engine/Render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace ds {

class Camera;
class Material;
class Mesh;
class ParticleBuffer;
class Projector;
class ScreenCache;
class SpriteAtlas;

// The scene's one directional light and its ambient term.
struct DirectionalLight {
    glm::vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 0.75f;
    glm::vec3 ambient{0.42f, 0.44f, 0.48f};
};

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int particles = 0;
};

// Draws what is submitted for the frame through each camera: opaque items first (sorted by
// render queue and state), then projectors onto them, then transparent items back to front.
// The scene submits every visible renderer once per frame, then renders each camera.
class Renderer {
public:
    // Needs the window's GL context to be current.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Forgets last frame's submissions and projectors, and resets the statistics.
    void BeginFrame();
    // Draws mesh with material at world, when a camera's culling mask includes layer. The
    // mesh and material must live until the frame's cameras have rendered.
    // With a screen cache, the mesh draws through it (see ScreenCache).
    void Submit(const Mesh& mesh, const Material& material, const glm::mat4& world, int layer = 0,
                ScreenCache* cache = nullptr);
    void SubmitParticles(const ParticleBuffer& particles, const Material& material, int layer = 0);
    void AddProjector(const Projector& projector);

    // Clears the camera's viewport as it says and draws the submissions it sees, into its
    // target or the window. Over a screen cache's background picture, depth is cleared and
    // drawn only where the items drawn over the picture reach; a later camera that keeps the
    // depth (CameraClear::Nothing) finds it there only.
    void Render(const Camera& camera);
    // Brings the screen caches of the submissions camera sees up to date (once a frame);
    // Render does it too. Called before the frame's first drawing, it saves switching
    // targets midway.
    void UpdateScreenCaches(const Camera& camera);
    // Indices of the submissions (in submission order) that camera draws, in drawing order:
    // those on its layers, less the meshes wholly outside its view.
    std::vector<std::size_t> DrawOrder(const Camera& camera) const;

    DirectionalLight light;

    QuadBatch& Quads() { return *quads_; }
    ShaderLibrary& Shaders() { return *shaders_; }
    Texture& WhiteTexture() { return *white_; }
    // A soft round dot, the default look of particles.
    Texture& ParticleTexture() { return *particleTexture_; }
    // Generated objects kept for the life of this renderer's context.
    GpuCache& Cache() { return cache_; }
    // Shared pages for small interface pictures, made on first use; from then on plain quads
    // draw from its white patch, so they batch with those pictures.
    SpriteAtlas& Atlas();
    RenderStats Stats() const;

private:
    struct Item {
        const Mesh* mesh = nullptr;
        const ParticleBuffer* particles = nullptr;
        const Material* material = nullptr;
        ScreenCache* cache = nullptr;
        glm::mat4 world{1.0f};
        glm::vec3 center{0.0f};
        int layer = 0;
    };

    // How one camera's drawing goes through the screen caches (see ScreenCache).
    struct CachePlan {
        // By item: the cache an opaque member draws from, else null.
        std::vector<ScreenCache*> fetch;
        // By item: drawn into a cache's picture and not again on screen.
        std::vector<bool> absorbed;
        // Each cache with the items drawn into its picture, in drawing order.
        std::vector<std::pair<ScreenCache*, std::vector<std::size_t>>> groups;
    };

    Shader* ShaderOf(const Material& material) const;
    void ApplyMaterial(const Shader& shader, const Material& material);
    void ApplyState(const Material& material);
    CachePlan PlanCaches(const Camera& camera, const std::vector<std::size_t>& order);
    // The target pixels the items drawn over a background picture can touch (empty when none).
    glm::ivec4 ReachOverBackground(const std::vector<std::size_t>& order, const CachePlan& plan,
                                   const ScreenCache& background, const Camera& camera) const;
    // Draws item with its own material, or with through (a screen cache's fetch).
    void DrawItem(const Item& item, const Camera& camera, const Material* through = nullptr);
    void DrawProjector(const Projector& projector, const std::vector<std::size_t>& opaque,
                       const Camera& camera);

    std::unique_ptr<ShaderLibrary> shaders_;
    std::unique_ptr<Texture> white_;
    std::unique_ptr<Texture> particleTexture_;
    std::unique_ptr<QuadBatch> quads_;
    std::unique_ptr<SpriteAtlas> atlas_;
    GpuCache cache_;
    std::vector<Item> items_;
    std::vector<const Projector*> projectors_;
    RenderStats stats_;
    const Shader* boundShader_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    // Counts frames, so a screen cache updates once a frame.
    std::uint64_t frame_ = 0;
};

}  // namespace ds
