#pragma once

#include "engine/Core/Rect.h"
#include "engine/Render/QuadRegrouper.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ds {

class Shader;
class Texture;

// Draws many coloured, textured quads in few draw calls: a call ends when the texture or the
// clip rectangle changes, or at End(). Quads are alpha-blended in the order given, or, for a
// flat 2D run begun with Regroup, in an order that draws the same picture with fewer calls.
// Used for the UI (pixel space), text and world sprites.
class QuadBatch {
public:
    QuadBatch(const Shader& shader, const Texture& white);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Pixel space of a width x height target: (0, 0) at the lower-left, y up.
    static glm::mat4 PixelMatrix(int width, int height);

    // How quads between Begin() and End() may be ordered.
    enum class Order {
        AsGiven,
        // Quads in the z = 0 plane that share no pixel with the quads between may be drawn
        // out of order, so calls of one texture and clip merge.
        Regroup,
    };

    // Starts drawing into the bound target with this matrix; depth testing for world sprites.
    void Begin(const glm::mat4& viewProjection, bool depthTest = false,
               Order order = Order::AsGiven);
    // Limits drawing to a rectangle of target pixels (lower-left origin); none for no limit.
    void SetClipRect(std::optional<Rect> pixels);
    // A quad in the z = 0 plane of the batch's space; null texture draws plain colour.
    void Draw(const Texture* texture, const Rect& rect, const glm::vec4& color,
              const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // A quad from four corners: lower-left, lower-right, upper-right, upper-left.
    void DrawQuad(const Texture* texture, const std::array<glm::vec3, 4>& corners,
                  const glm::vec4& color, const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void End();

    // Draw calls and quads since the last ResetStats().
    int DrawCalls() const { return drawCalls_; }
    int QuadCount() const { return quadCount_; }
    void ResetStats() { drawCalls_ = quadCount_ = 0; }

    // Benchmarks only: the former drawing, up to eight textures a call chosen per pixel by a
    // branch over eight samplers, to compare against.
    void SetEightSamplers(bool on);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::uint32_t color;
        float slot;
    };
    static constexpr int kMaxQuads = 16384;
    static constexpr int kSlots = 8;

    float SlotFor(const Texture* texture);
    // Binds the shader, matrix and blend state for the next calls.
    void Prepare(const Shader& shader);
    void Scissor(const std::optional<Rect>& clip) const;
    void Flush();
    // Draws the quads gathered for regrouping, in the calls their plan gives.
    void FlushRegrouped();
    void AddRegrouped(const Texture* texture, const std::array<glm::vec3, 4>& corners,
                      const glm::vec4& color, const Rect& uv);

    const Shader& shader_;
    std::unique_ptr<Shader> eightSamplers_;
    bool useEight_ = false;
    const Texture& white_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    std::vector<Vertex> vertices_;
    std::array<unsigned, kSlots> slots_{};
    int slotCount_ = 0;
    glm::mat4 viewProjection_{1.0f};
    std::optional<Rect> clip_;
    bool depthTest_ = false;
    bool regroup_ = false;
    // Regrouping: the clip rectangles in use (numbered for the plan) and the plan itself.
    std::vector<std::optional<Rect>> clips_;
    int clipIndex_ = 0;
    QuadRegrouper regrouper_;
    std::vector<Vertex> ordered_;
    bool active_ = false;
    int drawCalls_ = 0;
    int quadCount_ = 0;
};

}  // namespace ds
