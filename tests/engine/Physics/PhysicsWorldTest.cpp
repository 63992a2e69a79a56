#include "engine/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Render/Mesh.h"

using namespace ds;

namespace {

RigidBody* StaticBody(PhysicsWorld& world, std::unique_ptr<Collider> collider,
                      glm::vec3 position = {0, 0, 0}, glm::quat rotation = {1, 0, 0, 0}) {
    BodyDesc desc;
    desc.type = BodyType::Static;
    desc.position = position;
    desc.rotation = rotation;
    return world.CreateBody(desc, std::move(collider));
}

void ExpectVec2Near(glm::vec2 a, glm::vec2 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

}  // namespace

TEST(PhysicsWorld, BodiesFallOrStayByType) {
    PhysicsWorld world;
    BodyDesc desc;
    RigidBody* dynamic = world.CreateBody(desc, Collider::Sphere(0.5f));
    desc.type = BodyType::Kinematic;
    desc.position = {5, 0, 0};
    RigidBody* kinematic = world.CreateBody(desc, Collider::Box({1, 1, 1}));
    desc.type = BodyType::Static;
    desc.position = {10, 0, 0};
    RigidBody* fixed = world.CreateBody(desc, Collider::Capsule(0.5f, 2.0f));
    for (int i = 0; i < 50; ++i) world.Step();
    EXPECT_NEAR(dynamic->Velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(dynamic->Position().y, -0.5f * 9.81f * 1.02f, 0.05f);
    EXPECT_EQ(kinematic->Position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(fixed->Position(), glm::vec3(10, 0, 0));

    kinematic->SetPosition({5, 3, 0});  // kinematic bodies go where they are put
    world.Step();
    EXPECT_EQ(kinematic->Position(), glm::vec3(5, 3, 0));

    // A body without a collider moves but no ray finds it.
    desc.type = BodyType::Dynamic;
    desc.position = {0, 0, 20};
    RigidBody* ghost = world.CreateBody(desc, nullptr);
    EXPECT_EQ(ghost->GetCollider().Shape(), ColliderShape::None);
    ghost->SetUseGravity(false);
    ghost->SetVelocity({0, 1, 0});
    world.Step();
    EXPECT_NEAR(ghost->Position().y, 0.02f, 1e-5f);
    EXPECT_FALSE(world.Raycast({0, 5, 20}, {0, -1, 0}));

    dynamic->SetUseGravity(false);
    dynamic->SetVelocity({1, 0, 0});
    world.Step();
    EXPECT_NEAR(dynamic->Velocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(dynamic->Velocity().x, 1.0f, 1e-5f);
}

TEST(PhysicsWorld, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one 0.02 s step, mass 2, push of 10 along x
    };
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        BodyDesc desc;
        desc.mass = 2.0f;
        desc.useGravity = false;
        RigidBody* body = world.CreateBody(desc, Collider::Sphere(0.5f));
        body->AddForce({10, 0, 0}, c.mode);
        world.Step();
        EXPECT_NEAR(body->Velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        world.Step();  // forces last one step only
        EXPECT_NEAR(body->Velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(PhysicsWorld, DragSlowsPerSecond) {
    PhysicsWorld world;
    BodyDesc desc;
    desc.useGravity = false;
    desc.linearDrag = 0.5f;
    desc.angularDrag = 0.5f;
    RigidBody* body = world.CreateBody(desc, Collider::Sphere(0.5f));
    body->SetVelocity({4, 0, 0});
    body->SetAngularVelocity({0, 4, 0});
    for (int i = 0; i < 50; ++i) world.Step();
    const float expected = 4.0f * std::pow(1.0f / (1.0f + 0.5f * 0.02f), 50.0f);
    EXPECT_NEAR(body->Velocity().x, expected, 0.01f);
    EXPECT_NEAR(body->AngularVelocity().y, expected, 0.01f);
}

TEST(PhysicsWorld, AdvanceStepsWholeFixedStepsAndKeepsTheRest) {
    PhysicsWorld world;
    EXPECT_EQ(world.Advance(0.05f), 2);
    EXPECT_EQ(world.Advance(0.0f), 0);
    EXPECT_EQ(world.Advance(0.01f), 1);  // 0.01 left over + 0.01
    EXPECT_EQ(world.Advance(0.06f), 3);
    EXPECT_EQ(world.Advance(-1.0f), 0);
}

// A quad's mesh UVs are interpolated at the hit, whatever the body's placement.
TEST(PhysicsWorld, RaycastOnQuadReturnsInterpolatedUv) {
    PhysicsWorld world;
    // 4 wide (X) by 2 deep (Z), centred at (1, 0, 0).
    RigidBody* canvas = StaticBody(world, Collider::Quad({4, 2}), {1, 0, 0});
    struct Case {
        float x, z;
        glm::vec2 uv;
    };
    // u runs along +X, v along +Z.
    const Case cases[] = {{1, 0, {0.5f, 0.5f}},
                          {-0.9f, 0.9f, {0.025f, 0.95f}},
                          {2.9f, -0.9f, {0.975f, 0.05f}},
                          {0, -0.5f, {0.25f, 0.25f}},
                          {2.5f, 0.25f, {0.875f, 0.625f}}};
    for (const Case& c : cases) {
        const auto hit = world.Raycast({c.x, 5, c.z}, {0, -1, 0});
        ASSERT_TRUE(hit) << c.x << "," << c.z;
        EXPECT_EQ(hit->collider, &canvas->GetCollider());
        EXPECT_EQ(hit->body, canvas);
        ExpectVec2Near(hit->textureCoord, c.uv);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit->point.x, c.x, 1e-4f);
        EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);
        EXPECT_NEAR(std::abs(hit->normal.y), 1.0f, 1e-4f);
    }
    EXPECT_FALSE(world.Raycast({3.5f, 5, 0}, {0, -1, 0}));  // past the edge
    EXPECT_FALSE(world.Raycast({1, 5, 0}, {0, 1, 0}));      // pointing away

    // Turned a quarter about Y and scaled 2×: the UV follows the mesh.
    PhysicsWorld turned;
    RigidBody* body = StaticBody(turned, Collider::Quad({4, 2}), {0, 0, 0},
                                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    body->GetCollider().SetScale({2, 1, 2});
    // Local +X now points to world −Z and local +Z to world +X; the corner uv (0, 0) sits at
    // local (−4, 0, −2), world (−2, 0, 4).
    const auto corner = turned.Raycast({-1.99f, 3, 3.99f}, {0, -1, 0});
    ASSERT_TRUE(corner);
    ExpectVec2Near(corner->textureCoord, {0.00125f, 0.0025f}, 1e-3f);
    const auto centre = turned.Raycast({0.5f, 3, 1.0f}, {0, -1, 0});
    ASSERT_TRUE(centre);
    ExpectVec2Near(centre->textureCoord, {0.375f, 0.625f}, 1e-3f);
}

TEST(PhysicsWorld, BoxFaceAndRaycastAllFilters) {
    PhysicsWorld world;
    // A flat box whose top face stands for a 2 × 2 quad at y = 0.1.
    RigidBody* board = StaticBody(world, Collider::Box({1, 0.1f, 1}));
    const auto top = world.Raycast({0.5f, 3, -0.5f}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->body, board);
    ExpectVec2Near(top->textureCoord, {0.75f, 0.25f});
    EXPECT_NEAR(top->point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(top->normal.y, 1.0f, 1e-4f);
    const auto side = world.Raycast({3, 0, 0.5f}, {-1, 0, 0});  // +X face: u along +Z
    ASSERT_TRUE(side);
    ExpectVec2Near(side->textureCoord, {0.75f, 0.5f});

    // A trigger above and a floor plane below on another layer.
    RigidBody* trigger = StaticBody(world, Collider::Box({1, 0.1f, 1}), {0, 1, 0});
    trigger->GetCollider().SetTrigger(true);
    RigidBody* floor = StaticBody(world, Collider::Plane({0, 1, 0}, -2.0f));
    floor->GetCollider().SetLayer(3);

    const auto all = world.RaycastAll({0.2f, 5, 0.2f}, {0, -1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].body, trigger);
    EXPECT_EQ(all[1].body, board);
    EXPECT_EQ(all[2].body, floor);
    EXPECT_NEAR(all[2].point.y, -2.0f, 1e-3f);
    ExpectVec2Near(all[2].textureCoord, {0.2f, 0.2f});

    EXPECT_EQ(world
                  .Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, PhysicsWorld::kUnlimited,
                           PhysicsWorld::kAllLayers, false)
                  ->body,
              board);
    EXPECT_EQ(world.Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, PhysicsWorld::kUnlimited, 1u << 3)->body,
              floor);
    EXPECT_FALSE(world.Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, 3.0f));  // short ray ends above
    EXPECT_TRUE(world.Linecast({0.2f, 5, 0.2f}, {0.2f, 0.5f, 0.2f}));
    EXPECT_FALSE(world.Linecast({0.2f, 5, 0.2f}, {0.2f, 1.5f, 0.2f}));

    world.DestroyBody(trigger);
    EXPECT_EQ(world.RaycastAll({0.2f, 5, 0.2f}, {0, -1, 0}).size(), 2u);
}

// A triangle mesh of a model: UVs per triangle, hit on the far triangle of two.
TEST(PhysicsWorld, RaycastOnMeshPicksTheHitTriangle) {
    PhysicsWorld world;
    // Two separate triangles facing +Z with their own UV islands.
    std::vector<glm::vec3> positions = {{0, 0, 0},  {1, 0, 0},  {0, 1, 0},
                                        {2, 0, -1}, {3, 0, -1}, {2, 1, -1}};
    std::vector<glm::vec2> uvs = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}};
    RigidBody* model = StaticBody(world, Collider::Mesh(positions, uvs, {0, 1, 2, 3, 4, 5}));
    const auto a = world.Raycast({0.25f, 0.25f, 5}, {0, 0, -1});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->triangleIndex, 0);
    ExpectVec2Near(a->textureCoord, {0.125f, 0.125f});
    const auto b = world.Raycast({2.5f, 0.25f, 5}, {0, 0, -1});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->body, model);
    EXPECT_EQ(b->triangleIndex, 1);
    ExpectVec2Near(b->textureCoord, {0.75f, 0.625f});
    EXPECT_NEAR(b->distance, 6.0f, 1e-3f);

    // A mesh with an index past its vertices becomes an empty stand-in, not a crash.
    RigidBody* broken = StaticBody(world, Collider::Mesh({{0, 0, 0}}, {}, {0, 1, 2}));
    EXPECT_EQ(broken->GetCollider().TriangleCount(), 1);
}

// A box collider standing for the renderer's cube gives the texture coordinate the cube's own
// mesh has at the same point, on every face; likewise a sphere.
TEST(PhysicsWorld, ShapeUvsAgreeWithTheRenderersMeshes) {
    struct Shape {
        std::unique_ptr<Mesh> mesh;
        std::unique_ptr<Collider> collider;
    };
    Shape shapes[] = {{Mesh::Cube(2.0f), Collider::Box({1, 1, 1})},
                      {Mesh::Sphere(1.0f, 64, 32), Collider::Sphere(1.0f)}};
    const glm::vec3 directions[] = {{0, -1, 0.1f},    {0, 1, -0.2f},     {0.15f, 0.1f, -1},
                                    {-0.1f, 0.2f, 1}, {-1, -0.1f, 0.2f}, {1, 0.15f, 0.1f}};
    for (Shape& shape : shapes) {
        PhysicsWorld meshWorld;
        StaticBody(meshWorld,
                   Collider::Mesh(shape.mesh->positions, shape.mesh->uvs, shape.mesh->indices));
        PhysicsWorld shapeWorld;
        StaticBody(shapeWorld, std::move(shape.collider));
        for (const glm::vec3& d : directions) {
            const glm::vec3 origin = -glm::normalize(d) * 5.0f + glm::vec3(0.1f, 0.05f, -0.1f);
            const auto fromMesh = meshWorld.Raycast(origin, d);
            const auto fromShape = shapeWorld.Raycast(origin, d);
            ASSERT_TRUE(fromMesh && fromShape);
            ExpectVec2Near(fromShape->textureCoord, fromMesh->textureCoord, 0.02f);
        }
    }
}
