#include "engine/Render/StaticBatch.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderTarget.h"
#include "engine/Testing/TestLoop.h"
#include "tests/engine/Render/RenderTestContext.h"

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>

#include <cstdlib>

using namespace ds;

namespace {

std::shared_ptr<Material> Coloured(ShaderKind kind, glm::vec4 colour) {
    auto m = std::make_shared<Material>(kind);
    m->SetColor(colour);
    return m;
}

std::shared_ptr<Mesh> Cube() {
    return std::shared_ptr<Mesh>(Mesh::Cube(1.0f));
}

}  // namespace

// Items of one look become one mesh in their own colours with their poses baked in (normals
// turned as the renderer turns them); other looks stay apart, a look of one keeps its item as
// it is, and what cannot merge follows unchanged.
TEST(StaticBatch, GroupsByLookAndBakesPoses) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const glm::mat4 stretched =
        glm::scale(glm::translate(glm::mat4(1.0f), {1, 0, 0}), glm::vec3(2, 1, 1));
    auto offCull = Coloured(ShaderKind::Lit, {0, 0, 1, 1});
    offCull->cull = CullMode::Off;
    auto glass = Coloured(ShaderKind::Lit, {1, 1, 1, 0.5f});
    glass->blend = BlendMode::Alpha;
    const std::vector<StaticBatch::Item> items = {
        {Cube(), Coloured(ShaderKind::Lit, red), stretched}, {Cube(), glass},
        {Cube(), Coloured(ShaderKind::Lit, green)},          {Cube(), offCull},
        {Cube(), Coloured(ShaderKind::Unlit, green)},
    };

    const std::vector<StaticBatch::Item> out = StaticBatch::Group(items);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].mesh, items[3].mesh);
    EXPECT_EQ(out[2].mesh, items[4].mesh);
    EXPECT_EQ(out[3].mesh, items[1].mesh);

    const Mesh& merged = *out[0].mesh;
    const Material& look = *out[0].material;
    EXPECT_EQ(look.Kind(), ShaderKind::LitVertexColor);
    EXPECT_EQ(look.color(), glm::vec4(1.0f));
    EXPECT_EQ(look.cull, CullMode::Back);
    const std::size_t n = items[0].mesh->positions.size();
    ASSERT_EQ(merged.positions.size(), 2 * n);
    ASSERT_EQ(merged.colors.size(), 2 * n);
    ASSERT_EQ(merged.indices.size(), 2 * items[0].mesh->indices.size());
    for (std::size_t v = 0; v < n; ++v) {
        const glm::vec3 p = items[0].mesh->positions[v];
        const glm::vec3 normal = items[0].mesh->normals[v];
        EXPECT_EQ(merged.positions[v], glm::vec3(stretched * glm::vec4(p, 1.0f)));
        EXPECT_EQ(merged.positions[n + v], p);
        EXPECT_EQ(merged.normals[v], normal * glm::vec3(0.5f, 1.0f, 1.0f));
        EXPECT_EQ(merged.colors[v], red);
        EXPECT_EQ(merged.colors[n + v], green);
    }
    EXPECT_EQ(merged.indices[items[0].mesh->indices.size()],
              items[2].mesh->indices[0] + static_cast<std::uint32_t>(n));
}

// Merging a tree of props draws the same picture with fewer draws: coloured pieces under a
// turned and stretched parent merge, a see-through piece and a hidden one keep their
// renderers. Drawn with the shared test context, as the render system submits renderers.
class StaticBatchPixelTest : public test::RenderTest {};

TEST_F(StaticBatchPixelTest, MergedPropsDrawTheSamePixels) {
    TestLoop loop;
    GameObject& root = GameObject::Create("Props");
    root.transform().SetEulerAngles({0, 25, 0});
    const auto piece = [](GameObject& parent, const char* name, std::shared_ptr<Material> m,
                          glm::vec3 at, glm::vec3 scale) -> GameObject& {
        GameObject& o = GameObject::Create(name, &parent);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Cube();
        r.material = std::move(m);
        return o;
    };
    GameObject& shelf = piece(root, "Shelf", Coloured(ShaderKind::Lit, {0.8f, 0.6f, 0.4f, 1}),
                              {0, -0.5f, 0}, {3, 0.2f, 1});
    shelf.transform().SetLocalEulerAngles({10, 0, 5});
    piece(shelf, "Tin", Coloured(ShaderKind::Lit, {0.9f, 0.3f, 0.3f, 1}), {-0.2f, 2.5f, 0},
          {0.2f, 4, 0.5f});
    piece(root, "Box", Coloured(ShaderKind::Lit, {0.3f, 0.5f, 0.9f, 1}), {0.9f, 0.3f, -0.2f},
          {0.6f, 0.6f, 0.6f});
    auto glass = Coloured(ShaderKind::Lit, {1, 1, 1, 0.4f});
    glass->blend = BlendMode::Alpha;
    GameObject& pane = piece(root, "Pane", glass, {0, 0.2f, -1}, {2, 1, 0.05f});
    GameObject& hidden =
        piece(root, "Hidden", Coloured(ShaderKind::Lit, {0, 1, 0, 1}), {0, 0, -1.5f}, {1, 1, 1});
    hidden.SetActive(false);

    RenderTarget target(96, 96);
    Camera camera;
    camera.target = &target;
    camera.backgroundColor = {0, 0, 0, 1};
    camera.world = Camera::LookAt({0.3f, 0.9f, -2.6f}, {0, 0, 0});
    const auto frame = [&] {
        renderer().BeginFrame();
        for (MeshRenderer* r : MeshRenderer::All())
            renderer().Submit(*r->mesh, *r->material, r->transform().LocalToWorldMatrix(),
                              r->gameObject().layer());
        renderer().Render(camera);
        return target.ReadBack();
    };
    const Image apart = frame();
    const int drawsApart = renderer().Stats().meshes;

    EXPECT_EQ(StaticBatch::Merge(root), 3);
    const Image merged = frame();
    EXPECT_EQ(renderer().Stats().meshes, drawsApart - 2);
    EXPECT_TRUE(pane.GetComponent<MeshRenderer>()->enabled());
    EXPECT_NE(hidden.GetComponent<MeshRenderer>(), nullptr);

    ASSERT_EQ(apart.pixels.size(), merged.pixels.size());
    int covered = 0, largest = 0;
    for (std::size_t i = 0; i < apart.pixels.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k)
            largest = std::max(largest, std::abs(apart.pixels[i + k] - merged.pixels[i + k]));
        covered += apart.pixels[i] + apart.pixels[i + 1] + apart.pixels[i + 2] > 0;
    }
    // The props fill much of the picture, so the comparison sees them.
    EXPECT_GT(covered, 2000);
    EXPECT_LE(largest, 1);
}

// Pieces under an object set apart merge among themselves only: one mesh for them and one
// for the rest, though all share a look; a piece set apart alone stays as it is.
TEST(StaticBatch, PiecesSetApartMergeOnTheirOwn) {
    TestLoop loop;
    GameObject& root = GameObject::Create("Room");
    const auto piece = [](GameObject& parent, const char* name) -> GameObject& {
        GameObject& o = GameObject::Create(name, &parent);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Cube();
        r.material = Coloured(ShaderKind::Lit, {0.5f, 0.5f, 0.5f, 1});
        return o;
    };
    piece(root, "Floor");
    piece(root, "Wall");
    GameObject& shelf = piece(root, "Shelf");
    piece(shelf, "Tin");
    GameObject& lamp = piece(root, "Lamp");
    GameObject* const apart[] = {&shelf, &lamp};
    EXPECT_EQ(StaticBatch::Merge(root, apart), 4);
    loop.Step();
    std::vector<std::size_t> merged;
    for (GameObject* child : root.children())
        if (child->name() == "StaticBatch")
            merged.push_back(child->GetComponent<MeshRenderer>()->mesh->positions.size());
    EXPECT_EQ(merged, (std::vector<std::size_t>{48, 48}));
    EXPECT_TRUE(lamp.GetComponent<MeshRenderer>()->enabled());
}
