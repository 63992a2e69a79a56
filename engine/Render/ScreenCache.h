#pragma once

#include "engine/Render/Material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ds {

class Camera;
class Mesh;
class RenderTarget;
class Shader;

// Keeps what one mesh draws through a camera as a picture the size of the camera's viewport,
// and redraws only the part marked as changed. A material whose pixels are costly (several
// samples of a large, minified texture) then costs one texel fetch a pixel while its view
// stays put, and draws the very pixels it would have drawn. The renderer updates the cache
// before the camera draws and then draws the mesh with Drawn().
class ScreenCache {
public:
    // vertexSource: the vertex stage of the mesh's own shader, so the drawn pass covers the
    // pixels the cached pass wrote. Null without a GL context or when it does not compile.
    static std::unique_ptr<ScreenCache> Create(std::string_view vertexSource);
    ~ScreenCache();
    ScreenCache(const ScreenCache&) = delete;
    ScreenCache& operator=(const ScreenCache&) = delete;

    // A texture of the source material whose picture changes in place (its changes come
    // through MarkChanged); switching it to another texture does not redraw everything.
    std::string changingTexture = "_MainTex";
    // Called first by every update, to mark what changed since the last one.
    std::function<void(ScreenCache&)> beforeUpdate;

    // Points of the mesh (world space) whose pixels changed; the screen rectangle around
    // them is redrawn at the next update.
    void MarkChanged(std::span<const glm::vec3> worldPoints);
    // Everything is redrawn at the next update.
    void Invalidate() { whole_ = true; }

    // Where the next update draws, with the cache's target bound and cleared as needed: the
    // whole picture when the camera, the mesh, its world matrix, the source's properties or
    // the scene's own inputs to the shader (the light) changed (or on request), else the
    // marked rectangle; none when nothing changed.
    std::optional<glm::ivec4> BeginUpdate(const Camera& camera, const Mesh& mesh,
                                          const glm::mat4& world, const Material& source,
                                          std::span<const float> sceneInputs = {});
    void EndUpdate();

    // Draws the cached pixels with the source's blending, depth test, culling and queue.
    const Material& Drawn() const { return drawn_; }
    // False when its program or picture belongs to another graphics context than the current.
    bool InCurrentContext() const;
    // The cached picture (for tests and looking at it).
    const RenderTarget* Picture() const { return target_.get(); }

private:
    explicit ScreenCache(std::shared_ptr<Shader> fetch);

    std::shared_ptr<Shader> fetch_;
    Material drawn_;
    std::unique_ptr<RenderTarget> target_;
    // What the picture was drawn for.
    glm::mat4 viewProjection_{0.0f};
    glm::ivec4 viewport_{0};
    glm::mat4 world_{0.0f};
    const Mesh* mesh_ = nullptr;
    std::optional<Material> source_;
    std::vector<float> sceneInputs_;
    std::vector<glm::vec3> changed_;
    bool whole_ = true;
};

}  // namespace ds
