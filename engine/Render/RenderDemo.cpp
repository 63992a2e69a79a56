/*
 * Draws one fixed sample picture offscreen and reads it back. Patterned images are computed on the
 * CPU and made into textures, then meshes, materials, a camera and a projector are set up by hand
 * and given to the renderer. The 3D scene is drawn first, and the UI quads and text follow through
 * the renderer's quad batch. The two renderers are borrowed from the caller; the other objects
 * last until the function returns.
 */
#include "engine/Render/RenderDemo.h"

#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/ParticleBuffer.h"
#include "engine/Render/Projector.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/TextRenderer.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_precision.hpp>

namespace ds {

namespace {

Image Checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division finds the cell: with size 64 and 8 cells, x = 20 is in column 2 and
            // y = 10 in row 1; the sum 3 is odd, so the pixel takes colour a.
            bool odd = ((x * cells / size) + (y * cells / size)) % 2 == 1;
            glm::u8vec4 c = odd ? a : b;
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image;
}

// A soft paint splat with transparent surroundings, for the projector.
Image Splat(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, which keeps the shape centred: with size 128, x =
            // 0 gives about -0.992 and x = 127 gives 0.992.
            float u = (x + 0.5f) / size * 2.0f - 1.0f;
            float v = (y + 0.5f) / size * 2.0f - 1.0f;
            // The sine of seven times the angle shifts the radius by up to 0.15, which gives the
            // splat seven lobes.
            float r = std::sqrt(u * u + v * v) + 0.15f * std::sin(std::atan2(v, u) * 7.0f);
            // Alpha is full up to r of about 0.63 and reaches zero at 0.8, which makes the soft
            // edge. With the lobes the paint ends at most 0.95 from the centre, so the outermost
            // pixels stay clear.
            float a = std::clamp((0.8f - r) * 6.0f, 0.0f, 1.0f);
            std::uint8_t* p = image.Row(y) + x * 4;
            p[0] = 250;
            // Green rises from about 60 at the left to about 180 at the right.
            p[1] = static_cast<std::uint8_t>(60 + 120 * (u * 0.5f + 0.5f));
            p[2] = 40;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    }
    return image;
}

}  // namespace

Image RenderDemoFrame(Renderer& renderer, TextRenderer& text, int width, int height) {
    RenderTarget target(width, height, true);
    auto sphere = Mesh::Sphere(0.8f);
    auto cube = Mesh::Cube(1.2f);
    auto cylinder = Mesh::Cylinder(0.45f, 1.6f);
    auto plane = Mesh::Plane(8.0f, 8.0f, 4);
    auto quad = Mesh::Quad(1.6f, 1.6f);
    auto checker = Texture::FromImage(Checker(64, 8, {240, 240, 235, 255}, {70, 150, 200, 255}));
    auto ground = Texture::FromImage(Checker(64, 4, {200, 196, 186, 255}, {176, 170, 160, 255}));
    auto splat = Texture::FromImage(Splat(128));

    Material red(ShaderKind::Lit);
    red.SetColor({0.9f, 0.25f, 0.2f, 1.0f});
    Material blue(ShaderKind::Lit);
    blue.SetColor({0.25f, 0.45f, 0.95f, 1.0f});
    Material green(ShaderKind::Lit);
    green.SetColor({0.3f, 0.8f, 0.35f, 1.0f});
    Material floor(ShaderKind::Lit);
    // Only a raw pointer is handed over; ground keeps the texture alive until the function
    // returns.
    floor.SetMainTexture(ground.get());
    floor.SetTextureScale("_MainTex", {2.0f, 2.0f});
    Material picture(ShaderKind::Unlit);
    picture.SetMainTexture(checker.get());
    picture.cull = CullMode::Off;
    Material sparks(ShaderKind::Particle);
    sparks.blend = BlendMode::Alpha;

    Camera camera;
    camera.world = Camera::LookAt({0.0f, 5.5f, -9.0f}, {0.0f, 0.4f, 0.8f});
    camera.fieldOfView = 55.0f;
    camera.target = &target;
    camera.backgroundColor = {0.93f, 0.89f, 0.80f, 1.0f};

    Projector projector;
    // The projector looks straight down, where a y up vector would be parallel to the view, so z
    // is given instead.
    projector.world = Camera::LookAt({0.0f, 5.0f, -2.2f}, {0.0f, 0.0f, -2.2f}, {0, 0, 1});
    projector.orthographicSize = 1.3f;
    projector.material.SetTexture("_ShadowTex", splat.get());

    ParticleBuffer particles;
    // A fountain of drops over the cylinder.
    for (int i = 0; i < 300; ++i) {
        // t runs from 0 to just under 1 and drives the whole spiral: seven turns with the radius
        // growing from 0.2 to 1.4. The height starts at 1.8, peaks at about 2.27 near t = 0.42 and
        // falls to about 1.4.
        float t = static_cast<float>(i) / 300.0f;
        float a = t * glm::two_pi<float>() * 7.0f;
        float r = 0.2f + 1.2f * t;
        glm::vec3 p(std::cos(a) * r, 1.8f + 2.2f * t - 2.6f * t * t, std::sin(a) * r + 2.4f);
        glm::vec4 c(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a * 0.7f), 1.0f - t, 0.9f);
        particles.Add(p, 0.09f + 0.06f * t, c);
    }

    renderer.BeginFrame();
    renderer.Submit(*plane, floor, glm::mat4(1.0f));
    renderer.Submit(*sphere, red, glm::translate(glm::mat4(1.0f), {-1.9f, 0.8f, 0.6f}));
    glm::mat4 cubeWorld = glm::translate(glm::mat4(1.0f), {1.9f, 0.6f, 0.4f});
    // glm multiplies on the right, so the cube is turned about its own origin and then moved; the
    // other order would swing it around the world's origin.
    cubeWorld = glm::rotate(cubeWorld, glm::radians(30.0f), {0.0f, 1.0f, 0.0f});
    renderer.Submit(*cube, blue, cubeWorld);
    renderer.Submit(*cylinder, green, glm::translate(glm::mat4(1.0f), {0.0f, 0.8f, 2.2f}));
    glm::mat4 quadWorld = glm::translate(glm::mat4(1.0f), {-1.8f, 1.3f, -2.6f});
    quadWorld = glm::rotate(quadWorld, glm::radians(15.0f), {0.0f, 0.0f, 1.0f});
    renderer.Submit(*quad, picture, quadWorld);
    renderer.SubmitParticles(particles, sparks);
    renderer.AddProjector(projector);
    renderer.Render(camera);

    // UI in pixel space: a panel and text in three scripts.
    QuadBatch& ui = renderer.Quads();
    // Begin() binds no target itself, so the quads go to the one bound at that moment.
    ui.Begin(QuadBatch::PixelMatrix(width, height));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // y counts up from the bottom, so the top panel is placed from h: at the default height of 960
    // it spans 710 to 940.
    ui.Draw(nullptr, {20.0f, h - 250.0f, w - 40.0f, 230.0f}, {0.1f, 0.1f, 0.15f, 0.75f});
    TextStyle title;
    title.size = 40.0f;
    title.bold = true;
    title.align = TextAlign::Center;
    text.Draw(ui, "Drip Swing", title, {20.0f, h - 90.0f, w - 40.0f, 60.0f});
    TextStyle body;
    body.size = 28.0f;
    body.align = TextAlign::Center;
    body.color = {1.0f, 0.85f, 0.4f, 1.0f};
    text.Draw(ui, "Привет, мир! İğşç čšž\n你好世界 こんにちは 안녕하세요", body,
              {20.0f, h - 240.0f, w - 40.0f, 140.0f});
    for (int i = 0; i < 5; ++i) {
        // Squares of 80 placed 96 apart leave gaps of 16 and span x = 40 to 504, inside the
        // default width of 540.
        ui.Draw(nullptr, {40.0f + i * 96.0f, 30.0f, 80.0f, 80.0f},
                {0.2f * i, 0.6f, 1.0f - 0.2f * i, 0.9f});
    }
    TextStyle small;
    small.size = 22.0f;
    small.align = TextAlign::Center;
    small.verticalAlign = TextVerticalAlign::Middle;
    text.Draw(ui, "Coins 1250", small, {20.0f, 120.0f, w - 40.0f, 40.0f});
    // Must come before the read-back, since quads still waiting in the batch are not yet in the
    // target.
    ui.End();
    return target.ReadBack();
}

}  // namespace ds
