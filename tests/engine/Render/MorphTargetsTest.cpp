/*
 * Tests shape keys on a bare mesh and then through a skinned renderer that merges its plain slots
 * into one mesh. In the first test weights are set and then applied to the mesh explicitly. In the
 * second, setting a weight moves the slot meshes at once, and the merged mesh must follow changes
 * of shape, material and colour.
 */
#include "engine/Render/MorphTargets.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Testing/TestLoop.h"

#include <gtest/gtest.h>

namespace ds {
namespace {

TEST(MorphTargetsTest, KeysBlendByWeightAndNormalsFollowTheShape) {
    std::unique_ptr<Mesh> quad = Mesh::Quad(1.0f, 1.0f);
    MorphTargets morph(*quad);
    // Pushing the top edge back tilts the quad's face upwards.
    std::vector<glm::vec3> tilt(quad->positions.size(), glm::vec3(0.0f));
    // Keys hold offsets from the base shape, not target positions, so the bottom edge gets zero.
    for (std::size_t i = 0; i < tilt.size(); ++i) tilt[i].z = quad->positions[i].y > 0 ? 1.0f : 0;
    const int key = morph.Add("Tilt", tilt);
    EXPECT_EQ(morph.IndexOf("Tilt"), key);
    EXPECT_EQ(morph.IndexOf("Missing"), -1);
    // Weights are percentages: 50 of an offset of 1 moves the top edge by 0.5.
    morph.SetWeight(key, 50.0f);
    morph.Apply(*quad);
    for (const glm::vec3& p : quad->positions) EXPECT_FLOAT_EQ(p.z, p.y > 0 ? 0.5f : 0.0f);
    for (const glm::vec3& n : quad->normals) {
        EXPECT_LT(n.z, 0.0f) << "still facing the camera";
        // The face now rises 1 while going back 0.5, so its normal is (0, 0.5, -1) divided by the
        // square root of 1.25, giving y = 0.4472.
        EXPECT_NEAR(n.y, 0.4472f, 1e-3f) << "and tilted up as the shape is";
    }
    // Apply has to start from the base shape each time; adding to the current positions would
    // leave the tilt in place.
    morph.SetWeight(key, 0.0f);
    morph.Apply(*quad);
    for (const glm::vec3& n : quad->normals) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
}

TEST(MorphTargetsTest, SkinnedRendererSetsKeysOnEveryPartAndDrawsPlainSlotsAsOneMesh) {
    TestLoop loop;
    GameObject& o = GameObject::Create("Face");
    auto& face = o.AddComponent<SkinnedMeshRenderer>();
    std::shared_ptr<Mesh> a = Mesh::Quad(), b = Mesh::Quad();
    auto skin = std::make_shared<Material>();
    face.AddSlot(a, skin);
    face.AddSlot(b, skin);
    // The same key name has a different offset in each slot, so the checks can tell whether each
    // part used its own.
    face.AddBlendShape(0, "Key_Smile", std::vector<glm::vec3>(a->positions.size(), {0, 1, 0}));
    face.AddBlendShape(1, "Key_Smile", std::vector<glm::vec3>(b->positions.size(), {0, 2, 0}));
    EXPECT_TRUE(face.SetBlendShapeWeight("Key_Smile", 100));
    EXPECT_FALSE(face.SetBlendShapeWeight("Key_O", 100));
    EXPECT_FLOAT_EQ(a->positions[0].y, -0.5f + 1.0f);
    EXPECT_FLOAT_EQ(b->positions[0].y, -0.5f + 2.0f);
    EXPECT_EQ(face.GetBlendShapeWeight("Key_Smile"), 100.0f);
    // Both plain slots draw as one mesh, which carries the key's shape and each slot's colour.
    auto renderers = o.GetComponents<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    // This reference is read again after a material swap and a frame step, so those updates must
    // refill this mesh object instead of replacing it.
    const Mesh& merged = *renderers[0]->mesh;
    ASSERT_EQ(merged.positions.size(), a->positions.size() + b->positions.size());
    // Slot 1's vertices follow slot 0's, so this index is the first vertex of b.
    EXPECT_FLOAT_EQ(merged.positions[a->positions.size()].y, -0.5f + 2.0f);
    auto tie = std::make_shared<Material>();
    tie->SetColor({0.9f, 0.2f, 0.3f, 1.0f});
    face.SetMaterial(1, tie);
    EXPECT_EQ(face.GetMaterial(1), tie);
    // Unlit slots carry no share of the light (alpha 0).
    EXPECT_EQ(merged.colors.front(), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(merged.colors.back(), glm::vec4(0.9f, 0.2f, 0.3f, 0));
    // A colour changed in place shows once a frame has run.
    skin->SetColor({0.1f, 0.6f, 0.2f, 1.0f});
    loop.Step();
    EXPECT_EQ(merged.colors.front(), glm::vec4(0.1f, 0.6f, 0.2f, 0));
    // A see-through slot leaves the merged mesh for a renderer of its own, and comes back.
    auto glass = std::make_shared<Material>();
    glass->blend = BlendMode::Alpha;
    face.SetMaterial(1, glass);
    // Fetched again because the see-through slot has added a second renderer.
    renderers = o.GetComponents<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->mesh->positions.size(), a->positions.size());
    EXPECT_EQ(renderers[1]->mesh, b);
    EXPECT_EQ(renderers[1]->material, glass);
    face.SetMaterial(1, tie);
    EXPECT_EQ(renderers[0]->mesh->positions.size(), a->positions.size() + b->positions.size());
    // The extra renderer stays on the object but loses its mesh, so slot 1 isn't drawn twice.
    EXPECT_EQ(renderers[1]->mesh, nullptr);
    EXPECT_FLOAT_EQ(renderers[0]->mesh->positions[a->positions.size()].y, -0.5f + 2.0f);
}

}  // namespace
}  // namespace ds
