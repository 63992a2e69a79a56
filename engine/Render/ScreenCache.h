#pragma once

#include "engine/Render/Material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ds {

class Camera;
class Mesh;
class Shader;
class RenderTarget;

// Keeps what a group of meshes draws through a camera as one picture the size of the camera's
// viewport, with its depth, and redraws only the parts that changed. The group's opaque
// members (floors) then draw the picture with one texel fetch a pixel, at their own depth; its
// translucent members (a canvas) and every translucent item drawn between them (a shadow,
// drops in flight) are drawn into the picture in their order and not again on screen. What
// those cover must lie on the opaque members, as a canvas lies on its floor. A group without
// an opaque member draws directly. The renderer updates the picture before the camera draws.
class ScreenCache {
public:
    // One item drawn into the picture, as the renderer has it this frame.
    struct Entry {
        // The mesh or particle buffer; with the material it names the item from frame to frame.
        const void* key = nullptr;
        const Material* material = nullptr;
        // The mesh, for meshes (particles have none).
        const Mesh* mesh = nullptr;
        glm::mat4 world{1.0f};
        // World-space bounds of what it draws.
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        // Redrawn every frame where it was and where it is (particles move between frames).
        bool moving = false;
    };

    // Null without a GL context.
    static std::unique_ptr<ScreenCache> Create();
    ~ScreenCache();
    ScreenCache(const ScreenCache&) = delete;
    ScreenCache& operator=(const ScreenCache&) = delete;

    // A texture of a member's material whose picture changes in place (its changes come
    // through MarkChanged): switching that material to another texture redraws nothing.
    void SetChangingTexture(const Material& material, std::string name);
    // Called first by every update, to mark what changed since the last one; the returned
    // number removes it again.
    int AddBeforeUpdate(std::function<void(ScreenCache&)> callback);
    void RemoveBeforeUpdate(int id);

    // Points (world space) whose pixels changed; the screen rectangle around them is redrawn
    // at the next update.
    void MarkChanged(std::span<const glm::vec3> worldPoints);
    // Everything is redrawn at the next update.
    void Invalidate() { whole_ = true; }
    // A new scene takes the cache over (see KeptScreenCache): from now on the picture knows
    // what it shows only by content, so the new scene's items that draw the same as the old
    // ones did, where they did, keep their pixels; the rest is redrawn as if it had moved.
    // Items with a changing texture or in motion are always redrawn.
    void TakeOver();

    // The fetch stage for members drawn with shader (its own vertex stage, so the fetch
    // covers the very pixels, at the very depth, the member covers); null when it does not
    // compile.
    Shader* FetchFor(const Shader& shader);
    // The fetch material an opaque member with that material and shader draws the picture
    // with, once the picture is up to date; null without a fetch stage.
    const Material* Drawn(const Material& member, const Shader& shader);

    // The rectangles (viewport pixels) the next update redraws: all of it when the camera,
    // the scene's inputs to the shaders (the light) or the picture's size changed (or on
    // request); else where entries appeared, went, moved or changed properties, and the
    // marked points. entries: this frame's, in drawing order. A second update in the same
    // frame for the same view redraws nothing.
    std::vector<glm::ivec4> BeginUpdate(const Camera& camera, std::span<const Entry> entries,
                                        std::span<const float> sceneInputs, std::uint64_t frame);
    // Binds the picture with drawing limited to area, cleared to background with its depth.
    void BeginArea(const glm::ivec4& area, const glm::vec4& background);
    void EndUpdate();

    // Draws the whole picture over the bound viewport as it stands, without depth: the first
    // thing a camera clearing to a solid colour draws, before its opaque members' depth (see
    // Renderer): two triangles and one texel a pixel, instead of the members' own triangles.
    // False when its stage does not compile.
    bool DrawAsBackground();

    // The cached picture (for tests and looking at it).
    const RenderTarget* Picture() const { return target_.get(); }
    // How many pixels the last update that redrew anything redrew.
    std::int64_t RedrawnPixels() const { return redrawn_; }

private:
    // What an entry was drawn as in the picture.
    struct Shown {
        const void* key = nullptr;
        const Material* material = nullptr;
        std::optional<Material> properties;
        glm::mat4 world{1.0f};
        std::optional<glm::ivec4> rect;
        // What it draws, by content: its mesh's print (for that mesh serial) and the print of
        // both with its material; 0 for what a later scene may not take as its own.
        std::uint64_t meshSerial = 0, meshPrint = 0, print = 0;
    };

    ScreenCache() = default;
    std::string_view ChangingTexture(const Material& material) const;
    // Fills d's prints for entry e, shown as was in the last update (or new).
    void Print(const Entry& e, const Shown* was, Shown& d) const;

    std::unique_ptr<RenderTarget> target_;
    // Fetch stages by the vertex stage they share, and the materials drawing with them.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> fetch_;
    std::map<const Material*, Material> drawn_;
    // The viewport-filling quad that copies the picture.
    std::unique_ptr<Shader> copy_;
    std::unique_ptr<Mesh> screen_;
    bool copyTried_ = false;
    std::vector<std::pair<const Material*, std::string>> changing_;
    std::vector<std::pair<int, std::function<void(ScreenCache&)>>> beforeUpdate_;
    int nextCallback_ = 0;
    // What the picture was drawn for.
    glm::mat4 viewProjection_{0.0f};
    glm::ivec4 viewport_{0};
    std::vector<float> sceneInputs_;
    std::vector<Shown> last_;
    std::uint64_t frame_ = ~std::uint64_t{0};
    std::vector<glm::vec3> changed_;
    bool whole_ = true;
    std::int64_t redrawn_ = 0;
};

}  // namespace ds
