/*
 * Checks that parts merged into one mesh and material look the same as the parts drawn separately,
 * and which materials may be merged at all. The drawing test renders both ways into one target and
 * compares the bytes, then changes a colour and a shape and compares again. The acceptance test
 * needs no drawing: it alters one property of a fresh material at a time and asks for the verdict.
 */
#include "engine/Render/MergedSlots.h"

#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTarget.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <glm/ext/matrix_transform.hpp>

#include <vector>

namespace ds::test {
namespace {

std::shared_ptr<Material> Plain(ShaderKind kind, glm::vec4 color) {
    auto m = std::make_shared<Material>(kind);
    m->SetColor(color);
    return m;
}

// Parts merged into one mesh draw the pixels they draw one by one with their own lit and
// unlit materials, also after a part is recoloured and reshaped.
TEST_F(RenderTest, MergedPartsDrawAsTheyDoAlone) {
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.6f, 16, 8);
    std::shared_ptr<Mesh> cube = Mesh::Cube(0.5f);
    // Offsets go into the vertices because the merged mesh is drawn with a single world matrix.
    // They make the cube and the dot cut into the sphere, so the depth test decides some of the
    // pixels.
    for (glm::vec3& p : cube->positions) p += glm::vec3(0.55f, 0.3f, -0.3f);
    std::shared_ptr<Mesh> dot = Mesh::Sphere(0.12f, 8, 6);
    for (glm::vec3& p : dot->positions) p += glm::vec3(-0.2f, 0.15f, -0.6f);
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    std::vector<Part> parts = {{sphere, Plain(ShaderKind::Lit, {0.9f, 0.4f, 0.3f, 1})},
                               {cube, Plain(ShaderKind::Lit, {0.3f, 0.5f, 0.8f, 1})},
                               {dot, Plain(ShaderKind::Unlit, {1, 1, 1, 1})}};
    MergedSlots merged;
    // The order of Add sets the index used later: 1 is the cube and 2 is the dot.
    for (const Part& p : parts) {
        ASSERT_TRUE(MergedSlots::Accepts(*p.material));
        merged.Add(*p.mesh, *p.material);
    }
    RenderTarget target(96, 96);
    Camera camera;
    camera.target = &target;
    camera.backgroundColor = {0, 0, 0, 1};
    camera.world = Camera::LookAt({0.6f, 0.8f, -3.0f}, {0, 0, 0});
    const glm::mat4 world = glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(0, 1, 0));
    // Both lambdas capture by reference, so the second comparison sees the replaced material and
    // the moved dot.
    const auto alone = [&] {
        renderer().BeginFrame();
        for (const Part& p : parts) renderer().Submit(*p.mesh, *p.material, world);
        renderer().Render(camera);
        return target.ReadBack();
    };
    const auto together = [&] {
        renderer().BeginFrame();
        renderer().Submit(*merged.mesh(), *merged.material(), world);
        renderer().Render(camera);
        return target.ReadBack();
    };
    const auto expectSame = [](const Image& a, const Image& b, const char* stage) {
        int differing = 0, largest = 0, lit = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            // Bytes are promoted to int before subtracting, so the difference can be negative.
            // Rounding may move a byte by 1, in fewer than 30 of the 96 * 96 * 4 = 36864. The lit
            // count skips alpha, which the opaque background would fill, so two black pictures
            // cannot pass.
            const int d = std::abs(a.pixels[i] - b.pixels[i]);
            differing += d > 0;
            largest = std::max(largest, d);
            lit += a.pixels[i] > 0 && i % 4 != 3;
        }
        EXPECT_GT(lit, 2000) << stage << ": the parts are in view";
        EXPECT_LE(largest, 1) << stage;
        EXPECT_LT(differing, 30) << stage;
    };
    // The two calls may run in either order; each begins its own frame and returns its picture by
    // value.
    expectSame(alone(), together(), "as built");

    // The cube turns green and the dot moves: the merged mesh follows both.
    parts[1].material = Plain(ShaderKind::Lit, {0.2f, 0.8f, 0.3f, 1});
    EXPECT_TRUE(merged.SetMaterial(1, *parts[1].material));
    EXPECT_FALSE(merged.SetMaterial(1, *parts[1].material)) << "the same colour again is no change";
    for (glm::vec3& p : dot->positions) p.x += 0.3f;
    // Marks the dot's own mesh as changed for drawing alone, while UpdateShape hands the new
    // positions to the merged one.
    dot->MarkDirty();
    merged.UpdateShape(2, *dot);
    expectSame(alone(), together(), "recoloured and moved");
}

// Only plain opaque parts merge: a texture, blending, another queue or cull mode, a custom or
// other shader, or a colour that is not opaque keeps a part on its own.
TEST(MergedSlotsTest, AcceptsOnlyPlainOpaqueColours) {
    struct Case {
        const char* name;
        void (*change)(Material&);
        bool accepted;
    };
    // A non-null address with no texture behind it, so it must never be dereferenced. It is static
    // so that the lambda can use it without a capture, which the conversion to a plain function
    // pointer requires.
    static Texture* const kSomeTexture = reinterpret_cast<Texture*>(16);
    const Case cases[] = {
        {"plain", [](Material&) {}, true},
        {"textured", [](Material& m) { m.SetMainTexture(kSomeTexture); }, false},
        {"blended", [](Material& m) { m.blend = BlendMode::Alpha; }, false},
        {"transparent queue", [](Material& m) { m.renderQueue = 3000; }, false},
        {"later opaque queue", [](Material& m) { m.renderQueue = 2100; }, false},
        {"double-sided", [](Material& m) { m.cull = CullMode::Off; }, false},
        {"no depth test", [](Material& m) { m.depthTest = false; }, false},
        {"see-through colour",
         [](Material& m) {
             // Blend mode and queue keep their defaults here, so the alpha of 0.5 alone must cause
             // the refusal.
             m.SetColor({1, 1, 1, 0.5f});
         },
         false},
    };
    for (const Case& c : cases) {
        for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit}) {
            Material m(kind);
            c.change(m);
            EXPECT_EQ(MergedSlots::Accepts(m), c.accepted) << c.name;
        }
    }
    EXPECT_FALSE(MergedSlots::Accepts(Material(ShaderKind::Particle)));
    EXPECT_FALSE(MergedSlots::Accepts(Material(ShaderKind::Projector)));
}

}  // namespace
}  // namespace ds::test
