#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ParticleBuffer.h"
#include "engine/Render/Projector.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Shader.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace ds::test {
namespace {

using Rgba = glm::u8vec4;
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

Image Solid(int w, int h, Rgba c) {
    Image image(w, h);
    for (int i = 0; i < w * h; ++i) {
        for (int k = 0; k < 4; ++k) image.pixels[static_cast<std::size_t>(i * 4 + k)] = c[k];
    }
    return image;
}

void Put(Image& image, int x, int y, Rgba c) {
    for (int k = 0; k < 4; ++k) image.Row(y)[x * 4 + k] = c[k];
}

Camera BlackCamera(RenderTarget& target) {
    Camera camera;
    camera.target = &target;
    camera.backgroundColor = {0, 0, 0, 1};
    return camera;
}

struct QuadCase {
    const char* name;
    bool orthographic;
    glm::vec3 eye;
    float quadTurnDegrees;  // about y, still facing the camera
};

class TexturedQuadTest : public RenderTest, public ::testing::WithParamInterface<QuadCase> {};

// Each quarter of a four-colour texture shows at the screen point the camera gives for it, so
// placement, texture orientation and handedness agree.
TEST_P(TexturedQuadTest, LandsWhereTheCameraSays) {
    Image picture(2, 2);  // rows top to bottom
    Put(picture, 0, 0, kRed);
    Put(picture, 1, 0, kGreen);
    Put(picture, 0, 1, kBlue);
    Put(picture, 1, 1, kYellow);
    auto texture = Texture::FromImage(picture);
    texture->SetFilter(TextureFilter::Nearest);
    auto quad = Mesh::Quad(2.0f, 2.0f);
    Material material(ShaderKind::Unlit);
    material.SetMainTexture(texture.get());

    RenderTarget target(160, 120);
    Camera camera = BlackCamera(target);
    camera.orthographic = GetParam().orthographic;
    camera.orthographicSize = 2.0f;
    const glm::vec3 centre(0.5f, 0.2f, 1.0f);
    camera.world = Camera::LookAt(GetParam().eye, centre);
    glm::mat4 world = glm::translate(glm::mat4(1.0f), centre);
    world = glm::rotate(world, glm::radians(GetParam().quadTurnDegrees), {0, 1, 0});

    renderer().BeginFrame();
    renderer().Submit(*quad, material, world);
    renderer().Render(camera);
    Image frame = target.ReadBack();

    struct Spot {
        glm::vec2 local;
        Rgba color;
    };
    const Spot spots[] = {{{-0.5f, 0.5f}, kRed},
                          {{0.5f, 0.5f}, kGreen},
                          {{-0.5f, -0.5f}, kBlue},
                          {{0.5f, -0.5f}, kYellow}};
    for (const Spot& s : spots) {
        glm::vec3 p = glm::vec3(world * glm::vec4(s.local, 0.0f, 1.0f));
        glm::vec3 screen = camera.WorldToScreenPoint(p);
        EXPECT_TRUE(Near(ScreenPixel(frame, screen.x, screen.y), s.color))
            << "at local (" << s.local.x << ", " << s.local.y << ")";
    }
    // Outside the quad: background.
    glm::vec3 outside = camera.WorldToScreenPoint(glm::vec3(world * glm::vec4(1.6f, 0, 0, 1)));
    if (outside.x >= 0 && outside.x < 160) {
        EXPECT_TRUE(Near(ScreenPixel(frame, outside.x, outside.y), kBlack));
    }
    EXPECT_EQ(renderer().Stats().meshes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, TexturedQuadTest,
    ::testing::Values(QuadCase{"PerspectiveFront", false, {0.5f, 0.2f, -4.0f}, 0},
                      QuadCase{"PerspectiveOblique", false, {2.0f, 1.5f, -3.5f}, 20},
                      QuadCase{"OrthographicFront", true, {0.5f, 0.2f, -6.0f}, 0},
                      QuadCase{"OrthographicTurned", true, {-3.0f, 0.2f, -5.0f}, -25}),
    [](const auto& c) { return std::string(c.param.name); });

// A back face is culled: the quad seen from behind draws nothing.
TEST_F(RenderTest, BackFacesAreCulled) {
    auto quad = Mesh::Quad(2.0f, 2.0f);
    Material material(ShaderKind::Unlit);
    RenderTarget target(32, 32);
    Camera camera = BlackCamera(target);
    camera.world = Camera::LookAt({0, 0, 4}, {0, 0, 0});
    renderer().BeginFrame();
    renderer().Submit(*quad, material, glm::mat4(1.0f));
    renderer().Render(camera);
    EXPECT_TRUE(Near(PixelAt(target.ReadBack(), 16, 16), kBlack));
    material.cull = CullMode::Off;
    renderer().Render(camera);
    EXPECT_TRUE(Near(PixelAt(target.ReadBack(), 16, 16), kWhite));
}

// The read-back holds the cleared colour and the drawn rectangle, rows top to bottom, with
// the rectangle's edges on exact pixels.
TEST_F(RenderTest, RenderTargetReadBackEqualsWhatWasDrawn) {
    for (bool depth : {true, false}) {
        RenderTarget target(64, 32, depth);
        target.Clear({0.0f, 0.0f, 1.0f, 1.0f});
        QuadBatch& batch = renderer().Quads();
        batch.Begin(QuadBatch::PixelMatrix(64, 32));
        batch.Draw(nullptr, {8, 4, 16, 8}, {1, 0, 0, 1});  // y up: rows 4..11 from the bottom
        batch.End();
        Image image = target.ReadBack();
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int yUp = 31 - y;
                const bool inside = x >= 8 && x < 24 && yUp >= 4 && yUp < 12;
                ASSERT_EQ(PixelAt(image, x, y), inside ? kRed : kBlue) << x << "," << y;
            }
        }
    }
}

// A picture copied into a target on the GPU reads back unchanged, transparency included.
TEST_F(RenderTest, RenderTargetCopiesATexture) {
    Image picture(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            Put(picture, x, y,
                {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7,
                 static_cast<std::uint8_t>(40 + x * 40)});
        }
    }
    auto texture = Texture::FromImage(picture);
    RenderTarget target(5, 3, false);
    target.Clear({1, 1, 1, 1});
    target.CopyFrom(*texture);
    EXPECT_EQ(target.ReadBack().pixels, picture.pixels);
}

struct RegionCase {
    const char* name;
    int x, y, w, h;
};

class DirtyRegionTest : public RenderTest, public ::testing::WithParamInterface<RegionCase> {};

// Only the given rectangle changes, clipped to the texture; the source has its own stride.
TEST_P(DirtyRegionTest, ChangesOnlyThatRegion) {
    const RegionCase& c = GetParam();
    const Image start = Solid(16, 12, {10, 20, 30, 255});
    Texture texture(16, 12, start.pixels.data());
    // The source: a wider canvas with a gradient, of which the region is a window.
    Image canvas(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            Put(canvas, x, y,
                {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 7), 200, 255});
    }
    const int ox = 10, oy = 8;  // canvas pixel that maps to texture (0, 0)
    texture.UpdateRegion(c.x, c.y, c.w, c.h, canvas.Row(oy + c.y) + (ox + c.x) * 4,
                         canvas.width * 4);

    Image expected = start;
    for (int y = std::max(0, c.y); y < std::min(12, c.y + c.h); ++y) {
        for (int x = std::max(0, c.x); x < std::min(16, c.x + c.w); ++x) {
            const std::uint8_t* p = canvas.Row(oy + y) + (ox + x) * 4;
            Put(expected, x, y, {p[0], p[1], p[2], p[3]});
        }
    }
    Image actual = texture.ReadBack();
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(PixelAt(actual, x, y), PixelAt(expected, x, y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, DirtyRegionTest,
                         ::testing::Values(RegionCase{"Inside", 3, 2, 5, 4},
                                           RegionCase{"SinglePixel", 15, 11, 1, 1},
                                           RegionCase{"ClippedTopLeft", -2, -3, 6, 5},
                                           RegionCase{"ClippedBottomRight", 12, 9, 8, 8},
                                           RegionCase{"Whole", 0, 0, 16, 12},
                                           RegionCase{"Outside", 20, 2, 4, 4}),
                         [](const auto& c) { return std::string(c.param.name); });

// Transparent items draw after opaque ones, farthest first, render queue before distance.
TEST_F(RenderTest, TransparentItemsSortBackToFront) {
    auto quad = Mesh::Quad();
    Material opaque(ShaderKind::Unlit);
    Material glass(ShaderKind::Unlit);
    glass.blend = BlendMode::Alpha;
    glass.renderQueue = 3000;
    Material overlay(ShaderKind::Unlit);
    overlay.blend = BlendMode::Alpha;
    overlay.renderQueue = 3100;
    auto at = [](float z) { return glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, z}); };

    Camera camera;
    camera.world = Camera::LookAt({0, 0, -10}, {0, 0, 0});
    camera.cullingMask = ~(1u << 5);
    renderer().BeginFrame();
    renderer().Submit(*quad, glass, at(2));     // 0: near
    renderer().Submit(*quad, overlay, at(9));   // 1: farthest, but a later queue
    renderer().Submit(*quad, opaque, at(5));    // 2
    renderer().Submit(*quad, glass, at(6));     // 3: far
    renderer().Submit(*quad, glass, at(4));     // 4: middle
    renderer().Submit(*quad, glass, at(8), 5);  // 5: a layer the camera skips
    EXPECT_EQ(renderer().DrawOrder(camera), (std::vector<std::size_t>{2, 3, 4, 0, 1}));

    // The same for an orthographic camera looking the other way.
    camera.world = Camera::LookAt({0, 0, 20}, {0, 0, 0});
    camera.orthographic = true;
    EXPECT_EQ(renderer().DrawOrder(camera), (std::vector<std::size_t>{2, 0, 4, 3, 1}));
}

// Meshes wholly outside the camera's view are left out of the frame; what crosses its edge,
// and particles, still draw.
TEST_F(RenderTest, MeshesOutOfViewAreLeftOut) {
    auto quad = Mesh::Quad();
    Material opaque(ShaderKind::Unlit);
    Material glass(ShaderKind::Unlit);
    glass.blend = BlendMode::Alpha;
    auto at = [](float x, float z) { return glm::translate(glm::mat4(1.0f), {x, 0.0f, z}); };
    ParticleBuffer particles;
    particles.Add({0.0f, 0.0f, -20.0f}, 1.0f, glm::vec4(1.0f));

    Camera camera;
    camera.world = Camera::LookAt({0, 0, -10}, {0, 0, 0});
    renderer().BeginFrame();
    renderer().Submit(*quad, opaque, at(0, 0));     // 0: in view
    renderer().Submit(*quad, opaque, at(-40, 0));   // 1: far to the left
    renderer().Submit(*quad, glass, at(0, -12));    // 2: behind the camera
    renderer().Submit(*quad, glass, at(3.2f, 0));   // 3: across the right edge
    renderer().Submit(*quad, opaque, at(0, 2000));  // 4: past the far plane
    renderer().SubmitParticles(particles, glass);   // 5: particles are not culled
    EXPECT_EQ(renderer().DrawOrder(camera), (std::vector<std::size_t>{0, 3, 5}));
}

// Half-transparent quads blend in distance order whatever order they were submitted in.
TEST_F(RenderTest, TransparentBlendingFollowsTheSort) {
    auto quad = Mesh::Quad(4.0f, 4.0f);
    Material red(ShaderKind::Unlit);
    red.SetColor({1, 0, 0, 0.5f});
    red.blend = BlendMode::Alpha;
    Material blue(ShaderKind::Unlit);
    blue.SetColor({0, 0, 1, 0.5f});
    blue.blend = BlendMode::Alpha;
    RenderTarget target(16, 16);
    Camera camera = BlackCamera(target);
    camera.world = Camera::LookAt({0, 0, -5}, {0, 0, 0});
    renderer().BeginFrame();
    renderer().Submit(*quad, blue, glm::translate(glm::mat4(1.0f), {0, 0, -1}));  // near
    renderer().Submit(*quad, red, glm::translate(glm::mat4(1.0f), {0, 0, 1}));    // far
    renderer().Render(camera);
    Rgba p = PixelAt(target.ReadBack(), 8, 8);
    // Red first (0.5 red), then blue over it: 0.25 red, 0.5 blue.
    EXPECT_TRUE(Near(p, {64, 0, 128, 255}, 3)) << int(p.r) << " " << int(p.g) << " " << int(p.b);
}

// The projector's texture lands on the surface inside its volume, tinted by its colour; layers
// it ignores and surfaces outside receive nothing.
TEST_F(RenderTest, ProjectorThrowsItsTextureOnMeshesUnderIt) {
    auto plane = Mesh::Plane(10.0f, 10.0f, 1);
    Material floor(ShaderKind::Unlit);
    floor.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    auto paint = Texture::FromImage(Solid(4, 4, {255, 255, 255, 255}));
    Projector projector;
    projector.world = Camera::LookAt({0, 5, 0}, {0, 0, 0}, {0, 0, 1});
    projector.orthographicSize = 1.0f;
    projector.material.SetTexture("_ShadowTex", paint.get());
    projector.material.SetColor({0.0f, 1.0f, 0.0f, 1.0f});

    RenderTarget target(64, 64);
    Camera camera = BlackCamera(target);
    camera.orthographic = true;
    camera.orthographicSize = 4.0f;
    camera.world = Camera::LookAt({0, 10, 0}, {0, 0, 0}, {0, 0, 1});
    const DirectionalLight saved = renderer().light;
    renderer().light.intensity = 0.0f;
    renderer().light.ambient = glm::vec3(1.0f / 1.0f);  // ambient x (0.8 + 0.2 n.y) = 1 facing up

    for (int layer : {0, 3}) {
        projector.ignoreLayers = 1u << 3;
        renderer().BeginFrame();
        renderer().Submit(*plane, floor, glm::mat4(1.0f), layer);
        renderer().AddProjector(projector);
        renderer().Render(camera);
        Image frame = target.ReadBack();
        glm::vec3 inside = camera.WorldToScreenPoint({0.5f, 0, 0.5f});
        glm::vec3 outside = camera.WorldToScreenPoint({2.0f, 0, 0});
        Rgba expected = layer == 3 ? Rgba{128, 128, 128, 255} : kGreen;
        EXPECT_TRUE(Near(ScreenPixel(frame, inside.x, inside.y), expected, 3)) << "layer " << layer;
        EXPECT_TRUE(Near(ScreenPixel(frame, outside.x, outside.y), {128, 128, 128, 255}, 3));
    }
    renderer().light = saved;
}

// Many particles go out in one draw, each a soft dot of its size at its centre.
TEST_F(RenderTest, ParticlesDrawInOneCall) {
    // A 25 x 20 grid, 0.4 apart, dots 0.3 across.
    ParticleBuffer particles;
    auto centreOf = [](int i) {
        return glm::vec3((i % 25) * 0.4f - 5.0f, (i / 25) * 0.4f - 4.0f, 0.0f);
    };
    for (int i = 0; i < 500; ++i) particles.Add(centreOf(i), 0.3f, {1, 1, 1, 1});
    Material material(ShaderKind::Particle);
    material.blend = BlendMode::Alpha;
    RenderTarget target(128, 128);
    Camera camera = BlackCamera(target);
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.world = Camera::LookAt({0, 0, -10}, {0, 0, 0});
    renderer().BeginFrame();
    renderer().SubmitParticles(particles, material);
    renderer().Render(camera);
    EXPECT_EQ(renderer().Stats().drawCalls, 1);
    EXPECT_EQ(renderer().Stats().particles, 500);
    Image frame = target.ReadBack();
    for (int i : {0, 262, 499}) {
        glm::vec3 centre = camera.WorldToScreenPoint(centreOf(i));
        glm::vec3 gap = camera.WorldToScreenPoint(centreOf(i) + glm::vec3(0.2f, 0.2f, 0.0f));
        EXPECT_GT(ScreenPixel(frame, centre.x, centre.y).r, 150) << "particle " << i;
        if (gap.x < 128 && gap.y < 128) {
            EXPECT_LT(ScreenPixel(frame, gap.x, gap.y).r, 40) << "particle " << i;
        }
    }
}

// A buffer refilled each frame draws exactly what it holds now: fewer particles leave none of
// last frame's behind, and more than ever before all show.
TEST_F(RenderTest, ParticlesRefilledDrawOnlyTheNewOnes) {
    Material material(ShaderKind::Particle);
    material.blend = BlendMode::Alpha;
    RenderTarget target(64, 64);
    Camera camera = BlackCamera(target);
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.world = Camera::LookAt({0, 0, -10}, {0, 0, 0});
    // Dots 0.5 across on a 10 x 10 grid, 1 apart, filling the view row by row.
    auto centreOf = [](int i) { return glm::vec3(i % 10 - 4.5f, i / 10 - 4.5f, 0.0f); };
    ParticleBuffer particles;
    for (int count : {12, 3, 100}) {
        particles.Clear();
        for (int i = 0; i < count; ++i) particles.Add(centreOf(i), 0.5f, {1, 1, 1, 1});
        renderer().BeginFrame();
        renderer().SubmitParticles(particles, material);
        renderer().Render(camera);
        const Image frame = target.ReadBack();
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 centre = camera.WorldToScreenPoint(centreOf(i));
            const int lit = ScreenPixel(frame, centre.x, centre.y).r;
            if (i < count)
                EXPECT_GT(lit, 150) << count << " particles, particle " << i;
            else
                EXPECT_LT(lit, 40) << count << " particles, particle " << i;
        }
    }
}

// The main texture's scale and offset move the picture; a custom shader takes float and
// colour properties by name.
TEST_F(RenderTest, MaterialPropertiesReachTheShader) {
    Image halves(2, 1);
    Put(halves, 0, 0, kRed);
    Put(halves, 1, 0, kGreen);
    auto texture = Texture::FromImage(halves);
    texture->SetFilter(TextureFilter::Nearest);
    texture->SetWrap(TextureWrap::Repeat);
    auto quad = Mesh::Quad(2.0f, 2.0f);
    RenderTarget target(64, 64);
    Camera camera = BlackCamera(target);
    camera.orthographic = true;
    camera.orthographicSize = 1.0f;
    camera.world = Camera::LookAt({0, 0, -5}, {0, 0, 0});
    auto colourAt = [&](const Material& m, float x) {
        renderer().BeginFrame();
        renderer().Submit(*quad, m, glm::mat4(1.0f));
        renderer().Render(camera);
        glm::vec3 s = camera.WorldToScreenPoint({x, 0, 0});
        return ScreenPixel(target.ReadBack(), s.x, s.y);
    };
    Material plain(ShaderKind::Unlit);
    plain.SetMainTexture(texture.get());
    EXPECT_EQ(colourAt(plain, -0.5f), kRed);
    EXPECT_EQ(colourAt(plain, 0.5f), kGreen);
    plain.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_EQ(colourAt(plain, -0.5f), kGreen);
    EXPECT_EQ(colourAt(plain, 0.5f), kRed);
    plain.SetTextureOffset("_MainTex", {0.0f, 0.0f});
    plain.SetTextureScale("_MainTex", {2.0f, 1.0f});  // red, green, red, green
    EXPECT_EQ(colourAt(plain, -0.75f), kRed);
    EXPECT_EQ(colourAt(plain, -0.25f), kGreen);

    auto custom = Shader::Create("Strength", R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
void main() { gl_Position = u_ViewProj * u_Model * vec4(a_Position, 1.0); })",
                                 R"(
uniform float _Strength;
uniform vec4 _Tint;
out vec4 o_Color;
void main() { o_Color = vec4(_Tint.rgb * _Strength, 1.0); })");
    ASSERT_NE(custom, nullptr);
    Material own(custom.get());
    own.SetFloat("_Strength", 0.5f);
    own.SetColor("_Tint", {1.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Near(colourAt(own, 0.0f), {128, 0, 128, 255}, 2));
    EXPECT_EQ(Shader::Create("Broken", "void main() {", "void main() {}"), nullptr);
}

// The lit shader shades by the light's direction, and the ambient term keeps the far side
// from going black.
TEST_F(RenderTest, LitSurfacesFaceTheLight) {
    auto sphere = Mesh::Sphere(1.0f, 48, 24);
    Material lit(ShaderKind::Lit);
    RenderTarget target(64, 64);
    Camera camera = BlackCamera(target);
    camera.orthographic = true;
    camera.orthographicSize = 1.2f;
    camera.world = Camera::LookAt({0, 0, -5}, {0, 0, 0});
    const DirectionalLight saved = renderer().light;
    renderer().light.direction = {1.0f, 0.0f, 0.0f};  // travelling towards +x: lights the -x side
    renderer().BeginFrame();
    renderer().Submit(*sphere, lit, glm::mat4(1.0f));
    renderer().Render(camera);
    renderer().light = saved;
    Image frame = target.ReadBack();
    glm::vec3 litSide = camera.WorldToScreenPoint({-0.8f, 0, -0.5f});
    glm::vec3 darkSide = camera.WorldToScreenPoint({0.8f, 0, -0.5f});
    const int bright = ScreenPixel(frame, litSide.x, litSide.y).r;
    const int dark = ScreenPixel(frame, darkSide.x, darkSide.y).r;
    EXPECT_GT(bright, dark + 60);
    EXPECT_GT(dark, 40);
}

}  // namespace
}  // namespace ds::test
