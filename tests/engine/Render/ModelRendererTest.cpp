/*
 * Renders one model twice per stage, once with its plain parts merged and once part by part, and
 * compares the two pictures and the number of draws. The same model is changed step by step, so
 * each stage starts from the state the previous one left and the stages can't be reordered freely.
 */
#include "engine/Render/ModelRenderer.h"

#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTarget.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <glm/ext/matrix_transform.hpp>

#include <vector>

namespace ds::test {
namespace {

// Makes a new material per call, so recolouring one part in place leaves the others alone.
std::shared_ptr<Material> Plain(ShaderKind kind, glm::vec4 color) {
    auto m = std::make_shared<Material>(kind);
    m->SetColor(color);
    return m;
}

// Shifts the vertices themselves and hands back the same mesh, since all parts are submitted with
// one shared world matrix.
std::shared_ptr<Mesh> Moved(std::shared_ptr<Mesh> mesh, glm::vec3 by) {
    for (glm::vec3& p : mesh->positions) p += by;
    return mesh;
}

// A merging model draws what it draws part by part, with fewer draws, and follows parts that
// are recoloured, swapped or no longer plain.
TEST_F(RenderTest, AModelsPlainPartsDrawAsOne) {
    ModelRenderer model;
    model.parts = {
        {"Body", Mesh::Sphere(0.6f, 16, 8), Plain(ShaderKind::Lit, {0.9f, 0.4f, 0.3f, 1})},
        {"Rim", Moved(Mesh::Cube(0.5f), {0.55f, 0.3f, -0.3f}),
         Plain(ShaderKind::Lit, {0.3f, 0.5f, 0.8f, 1})},
        {"Label", Moved(Mesh::Sphere(0.12f, 8, 6), {-0.2f, 0.15f, -0.6f}),
         Plain(ShaderKind::Unlit, {1, 1, 1, 1})},
        {"Empty", nullptr, Plain(ShaderKind::Lit, {1, 1, 1, 1})},
    };
    RenderTarget target(96, 96);
    Camera camera;
    camera.target = &target;
    camera.backgroundColor = {0, 0, 0, 1};
    camera.world = Camera::LookAt({0.6f, 0.8f, -3.0f}, {0, 0, 0});
    const glm::mat4 world = glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(0, 1, 0));
    int draws = 0;
    const auto draw = [&](bool merge) {
        model.mergePlainParts = merge;
        draws = 0;
        renderer().BeginFrame();
        model.ForEachDraw([&](const Mesh& mesh, const Material& material) {
            renderer().Submit(mesh, material, world);
            ++draws;
        });
        renderer().Render(camera);
        return target.ReadBack();
    };
    const auto expectSame = [&](int mergedDraws, const char* stage) {
        // The merged pass runs first and its count is checked at once, because the next call to
        // draw resets the counter.
        const Image together = draw(true);
        EXPECT_EQ(draws, mergedDraws) << stage;
        const Image alone = draw(false);
        int differing = 0, largest = 0, lit = 0;
        for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
            const int d = std::abs(alone.pixels[i] - together.pixels[i]);
            differing += d > 0;
            largest = std::max(largest, d);
            // Skips every fourth byte, the alpha, which the opaque background would otherwise
            // count as lit. The total is therefore in colour channels, not pixels.
            lit += alone.pixels[i] > 0 && i % 4 != 3;
        }
        EXPECT_GT(lit, 2000) << stage << ": the parts are in view";
        // Merging may round a channel differently by one step, but only in fewer than 30 of the 96
        // * 96 * 4 = 36864 values.
        EXPECT_LE(largest, 1) << stage;
        EXPECT_LT(differing, 30) << stage;
    };
    expectSame(1, "as built");

    model.parts[1].material->SetColor({0.2f, 0.8f, 0.3f, 1});
    expectSame(1, "recoloured in place");
    model.parts[0].mesh = Moved(Mesh::Sphere(0.6f, 16, 8), {0.0f, -0.2f, 0.0f});
    model.parts[2].material = Plain(ShaderKind::Lit, {0.9f, 0.9f, 0.2f, 1});
    expectSame(1, "a mesh and a material swapped");
    // Merging needs the parts to agree on culling, not to use a particular mode, so switching them
    // all together keeps one draw.
    for (ModelPart& part : model.parts) part.material->cull = CullMode::Off;
    expectSame(1, "double-sided parts");
    // Body and Rim still share a mode and merge, and Label makes the second draw.
    model.parts[2].material->cull = CullMode::Back;
    expectSame(2, "a part that culls otherwise draws on its own");
    model.parts[1].material->SetColor({0.2f, 0.8f, 0.3f, 0.5f});
    model.parts[1].material->blend = BlendMode::Alpha;
    // Rim now leaves the merge too, so Body, Rim and Label take one draw each.
    model.parts[1].material->renderQueue = 3000;
    expectSame(3, "a part turned see-through draws on its own");
    model.parts[0].material->SetColor({0.9f, 0.4f, 0.3f, 0.5f});
    expectSame(3, "one plain part left draws as it is");
}

}  // namespace
}  // namespace ds::test
