#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ParticleBuffer.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/ScreenCache.h"
#include "engine/Render/Shader.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ds::test {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0);
})";

// A costly-looking shader: three linear samples of a minified texture, within half a texel
// of the pixel's own spot, and a tint.
constexpr const char* kFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 a = texture(_MainTex, v_UV);
    vec4 b = texture(_MainTex, v_UV + vec2(0.5 / 256.0, 0.0));
    vec4 c = texture(_MainTex, v_UV - vec2(0.0, 0.5 / 256.0));
    o_Color = vec4((a.rgb * 0.5 + b.rgb * 0.3 + c.rgb * 0.2) * _Color.rgb, a.a * _Color.a);
})";

Image Pattern(int size, int seed) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 7 + seed * 31);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed * 17);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = static_cast<std::uint8_t>(128 + (x * y) % 128);
        }
    }
    return image;
}

int MaxDifference(const Image& a, const Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        most = std::max(most, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return most;
}

// A floor, a translucent tilted plane lying over it and, between the two in drawing order, a
// translucent shadow and particles, drawn directly and through one screen cache (the floor
// and the plane its members) into two targets of the same size; an opaque quad in front and
// a translucent one over everything stay out of the cache.
class ScreenCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        shader = Shader::Create("CachedTest", kVertex, kFragment);
        ASSERT_NE(shader, nullptr);
        cache = ScreenCache::Create();
        ASSERT_NE(cache, nullptr);
        texture = Texture::FromImage(Pattern(kTexels, 0));
        floorTexture = Texture::FromImage(Pattern(kTexels, 3));
        material = std::make_unique<Material>(shader.get());
        material->SetMainTexture(texture.get());
        material->SetColor({0.9f, 0.8f, 1.0f, 0.85f});
        material->blend = BlendMode::Alpha;
        material->cull = CullMode::Off;
        material->renderQueue = 3000;
        floor = std::make_unique<Material>(shader.get());
        floor->SetMainTexture(floorTexture.get());
        floor->cull = CullMode::Off;
        shadow.SetColor({0.2f, 0.1f, 0.1f, 0.4f});
        shadow.blend = BlendMode::Alpha;
        shadow.renderQueue = 2900;
        front.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
        overlay.SetColor({0.1f, 0.2f, 0.9f, 0.5f});
        overlay.blend = BlendMode::Alpha;
        overlay.renderQueue = 3100;
        sparks.blend = BlendMode::Alpha;
        particles = std::make_unique<ParticleBuffer>();
        world = glm::rotate(glm::mat4(1.0f), 0.4f, {1, 0, 0});
        directTarget = std::make_unique<RenderTarget>(96, 80);
        cachedTarget = std::make_unique<RenderTarget>(96, 80);
    }

    Camera CameraInto(RenderTarget& target) const {
        Camera camera;
        camera.target = &target;
        camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
        camera.world = Camera::LookAt(eye, {0, 0, 0});
        return camera;
    }

    // Both pictures of the current state; the draw calls of the cached frame.
    int DrawBoth(Image& direct, Image& cached) {
        for (ScreenCache* through : {static_cast<ScreenCache*>(nullptr), cache.get()}) {
            RenderTarget& target = through ? *cachedTarget : *directTarget;
            renderer().BeginFrame();
            // The floor in two tiles of one mesh and material, the second partly behind.
            renderer().Submit(*backdrop, *floor, glm::translate(glm::mat4(1.0f), {0, 0, 1}), 0,
                              through);
            renderer().Submit(*backdrop, *floor, glm::translate(glm::mat4(1.0f), {3.5f, 0, 1.2f}),
                              0, through);
            renderer().Submit(*plane, *material, world, 0, through);
            renderer().Submit(*small, shadow, shadowAt);
            renderer().Submit(*small, front, frontAt);
            renderer().Submit(*small, overlay, overlayAt);
            if (particles->Count() > 0)
                renderer().SubmitParticles(*particles, sparks);
            renderer().Render(CameraInto(target));
            (through ? cached : direct) = target.ReadBack();
        }
        return renderer().Stats().drawCalls;
    }

    // World points around texels [x0, x1) x [y0, y1) of the plane (rows bottom to top).
    std::vector<glm::vec3> PointsAround(int x0, int y0, int x1, int y1) const {
        std::vector<glm::vec3> points;
        for (glm::vec2 t : {glm::vec2(x0 - 1, y0 - 1), glm::vec2(x1 + 1, y0 - 1),
                            glm::vec2(x0 - 1, y1 + 1), glm::vec2(x1 + 1, y1 + 1)}) {
            const glm::vec2 uv = t / float(kTexels);
            // Mesh::Quad spans -1..1 with uv 0..1, u along x and v along y.
            points.emplace_back(world * glm::vec4(uv * 2.0f - 1.0f, 0.0f, 1.0f));
        }
        return points;
    }

    static constexpr int kTexels = 256;
    std::unique_ptr<Shader> shader;
    std::unique_ptr<ScreenCache> cache;
    std::unique_ptr<Texture> texture, floorTexture;
    std::unique_ptr<Material> material, floor;
    Material shadow{ShaderKind::Unlit}, front{ShaderKind::Unlit}, overlay{ShaderKind::Unlit};
    Material sparks{ShaderKind::Particle};
    std::unique_ptr<ParticleBuffer> particles;
    std::unique_ptr<Mesh> plane = Mesh::Quad(2.0f, 2.0f);
    std::unique_ptr<Mesh> backdrop = Mesh::Quad(8.0f, 8.0f);
    std::unique_ptr<Mesh> small = Mesh::Quad(1.0f, 1.0f);
    glm::mat4 world{1.0f};
    glm::mat4 shadowAt = glm::translate(glm::mat4(1.0f), {0.3f, 0.2f, 0.5f});
    glm::mat4 frontAt = glm::translate(glm::mat4(1.0f), {-0.8f, 0.3f, -0.6f});
    glm::mat4 overlayAt = glm::translate(glm::mat4(1.0f), {0.7f, -0.5f, -0.8f});
    glm::vec3 eye{0.3f, 0.5f, -3.0f};
    // Made in SetUp, once there is a context.
    std::unique_ptr<RenderTarget> directTarget, cachedTarget;
};

// The cached frame gives what direct drawing gives, in blending order, when first drawn and
// after each kind of change; an unchanged frame draws only the fetch and what lies outside
// the cache.
TEST_F(ScreenCacheTest, DrawsWhatTheGroupDraws) {
    const Image patch = Pattern(kTexels, 5);
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"first frame", [] {}},
        {"part of the plane's texture, marked",
         [&] {
             const int x0 = 90, y0 = 120, x1 = 150, y1 = 170;
             texture->UploadRows(x0, y0, x1 - x0, y1 - y0, patch.Row(y0) + x0 * 4, kTexels);
             const auto points = PointsAround(x0, y0, x1, y1);
             cache->MarkChanged(points);
         }},
        {"particles appear",
         [&] {
             particles->Add({0.2f, 0.1f, 0.2f}, 0.4f, {0.1f, 0.9f, 0.2f, 0.9f});
             particles->Add({-0.5f, -0.3f, 0.1f}, 0.3f, {0.9f, 0.9f, 0.2f, 0.8f});
         }},
        {"particles move",
         [&] {
             particles->Clear();
             particles->Add({0.6f, -0.2f, 0.2f}, 0.4f, {0.1f, 0.9f, 0.2f, 0.9f});
         }},
        {"particles go", [&] { particles->Clear(); }},
        // What is drawn over the picture gets depth only where it reaches, so these catch
        // an area that lags behind or misses an item.
        {"the quad in front moves",
         [&] {
             frontAt = glm::translate(glm::mat4(1.0f), {0.6f, -0.3f, -0.7f});
         }},
        {"the quads over the picture leave the view",
         [&] {
             frontAt = glm::translate(glm::mat4(1.0f), {0.0f, 40.0f, 0.0f});
             overlayAt = glm::translate(glm::mat4(1.0f), {0.0f, -40.0f, 0.0f});
         }},
        {"and come back",
         [&] {
             frontAt = glm::translate(glm::mat4(1.0f), {-0.3f, 0.4f, -0.2f});
             overlayAt = glm::translate(glm::mat4(1.0f), {0.2f, 0.1f, -0.9f});
         }},
        {"the shadow moves",
         [&] {
             shadowAt = glm::translate(glm::mat4(1.0f), {-0.4f, -0.3f, 0.5f});
         }},
        {"the plane's colour",
         [&] {
             material->SetColor({0.5f, 1.0f, 0.6f, 0.7f});
         }},
        {"the floor's texture", [&] { floor->SetMainTexture(texture.get()); }},
        {"the camera",
         [&] {
             eye = {-0.4f, 0.2f, -2.5f};
         }},
    };
    Image direct, cached, before;
    for (const auto& step : steps) {
        step.apply();
        DrawBoth(direct, cached);
        EXPECT_EQ(MaxDifference(direct, cached), 0) << step.change;
        if (!before.Empty()) {
            EXPECT_GT(MaxDifference(before, direct), 20) << step.change << " shows";
        }
        before = direct;
    }
    // Unchanged: the floor tiles' depth, the quad in front and the translucent one over it.
    EXPECT_EQ(DrawBoth(direct, cached), 4);
    EXPECT_EQ(MaxDifference(direct, cached), 0);
}

// An opaque quad in front of the cached floor hides it and one behind stays hidden; without
// an opaque member the group draws directly.
TEST_F(ScreenCacheTest, OpaqueMembersKeepTheirDepth) {
    Material red{ShaderKind::Unlit};
    red.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    const auto drawBoth = [&](bool withFloor, Image& direct, Image& cached) {
        for (ScreenCache* through : {static_cast<ScreenCache*>(nullptr), cache.get()}) {
            RenderTarget& target = through ? *cachedTarget : *directTarget;
            renderer().BeginFrame();
            if (withFloor)
                renderer().Submit(*plane, *floor, world, 0, through);
            else
                renderer().Submit(*plane, *material, world, 0, through);
            // One quad half behind the plane, one in front of it.
            renderer().Submit(*small, red, glm::translate(glm::mat4(1.0f), {0.8f, 0.0f, 0.3f}));
            renderer().Submit(*small, red, glm::translate(glm::mat4(1.0f), {-0.8f, 0.3f, -0.6f}));
            renderer().Render(CameraInto(target));
            (through ? cached : direct) = target.ReadBack();
        }
        return renderer().Stats().drawCalls;
    };
    Image direct, cached;
    drawBoth(true, direct, cached);
    EXPECT_EQ(MaxDifference(direct, cached), 0);
    EXPECT_EQ(drawBoth(false, direct, cached), 3) << "drawn directly";
    EXPECT_EQ(MaxDifference(direct, cached), 0);
}

}  // namespace
}  // namespace ds::test
