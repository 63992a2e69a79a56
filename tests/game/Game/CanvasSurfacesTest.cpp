/*
 * Checks the surfaces that take paint: a flat canvas started from a picture, the 3D models, the
 * component that switches between those models, and the marks left by falling drops. Apart from
 * the picture test, they add a physics system to the loop and find surfaces by rays or particle
 * hits. Objects are set up first and the loop is stepped before results are read, because
 * components and colliders take effect during a step. The same holds after hiding or destroying a
 * model.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Render/Mesh.h"
#include "engine/Testing/TestLoop.h"
#include "game/Game/DrawableObject.h"
#include "game/Game/Drawing.h"
#include "game/Game/Models/CanvasModels.h"
#include "game/Game/PaintingModels3D.h"

namespace game {
namespace {

TEST(DrawableObject, PlainPictureBecomesTheStartingCanvas) {
    ds::TestLoop loop;
    ds::Image picture(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = picture.Row(y) + x * 4;
            // Red grows with x and green with y, so the eight pixels all differ and a flipped or
            // shifted copy would not match.
            p[0] = static_cast<std::uint8_t>(x * 60);
            p[1] = static_cast<std::uint8_t>(y * 200);
            p[2] = 7;
            p[3] = 255;
        }
    auto& surface = ds::GameObject::Create("Surface").AddComponent<DrawableObject>();
    surface.picture = picture;
    loop.Step();
    ASSERT_NE(surface.Canvas(), nullptr);
    EXPECT_EQ(surface.Canvas()->ToImage().pixels, picture.pixels);

    // A surface that already has a paint canvas keeps it, paint and all.
    auto canvas = std::make_shared<ds::PaintCanvas>(8, 8);
    canvas->Clear({0.5f, 0.5f, 0.5f, 1.0f});
    auto& painted = ds::GameObject::Create("Painted").AddComponent<DrawableObject>();
    painted.picture = picture;
    // Set before the first step, which is when the picture would otherwise become the canvas.
    painted.SetCanvas(canvas);
    loop.Step();
    EXPECT_EQ(painted.Canvas(), canvas.get());
    // 8 is the width of the given canvas; the picture's would be 4.
    EXPECT_EQ(painted.Canvas()->Width(), 8);
}

TEST(CanvasModels, EveryModelShapeHasAPaintableMeshThatRaysFind) {
    ds::TestLoop loop;
    loop.engine().AddSystem(std::make_unique<ds::PhysicsSystem>());
    for (int s = 0; s <= 14; ++s) {
        const auto shape = static_cast<CanvasShape>(s);
        const CanvasModel model = BuildCanvasModel(shape);
        // Flat shapes have to come back without pieces, and the mesh and ray checks are skipped
        // for them.
        if (!IsModelShape(shape)) {
            EXPECT_TRUE(model.pieces.empty()) << s;
            continue;
        }
        bool hasPaint = false;
        glm::vec3 onTop(0.0f);
        for (const CanvasModelPiece& piece : model.pieces) {
            const ds::Mesh& m = *piece.mesh;
            // `hasPaint` is updated after this search, so only the first paint piece is searched.
            if (piece.materialName == "Paint" && !hasPaint) {
                // A point on an upward face of the body, to drop a ray onto.
                for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                    if (m.normals[m.indices[t]].y > 0.9f) {
                        // The middle of the triangle rather than a corner, so the ray does not
                        // graze an edge shared with a steeper face.
                        onTop = (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] +
                                 m.positions[m.indices[t + 2]]) /
                                3.0f;
                        break;
                    }
                }
            }
            hasPaint = hasPaint || piece.materialName == "Paint";
            // Normals and texture coordinates are stored per vertex and read with the same index
            // as the positions, so the three lists must be equally long.
            ASSERT_EQ(m.normals.size(), m.positions.size());
            ASSERT_EQ(m.uvs.size(), m.positions.size());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
            // Low-poly, and wound to face outwards: the triangle normal follows the vertices'.
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                                c = m.positions[m.indices[t + 2]];
                // Zero is allowed, so a triangle without area passes; one wound the wrong way
                // gives a negative value.
                EXPECT_GE(glm::dot(glm::cross(b - a, c - a), m.normals[m.indices[t]]), 0.0f);
            }
        }
        EXPECT_TRUE(hasPaint) << model.name;
        ds::GameObject* object = CreateCanvasModelObject(shape);
        ASSERT_NE(object, nullptr);
        // The ray is cast after a step, so physics has had the chance to take up the new model.
        loop.Step();
        // A drop falling on the body finds it, with a texture coordinate in range.
        const auto hit =
            ds::PhysicsSystem::Current()->Raycast({onTop.x, 10.0f, onTop.z}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value()) << model.name;
        EXPECT_EQ(ds::PhysicsSystem::ObjectOf(*hit), object) << model.name;
        // The hit has to be on the raised body, not down at ground height.
        EXPECT_GT(hit->point.y, 0.05f) << model.name;
        EXPECT_GE(hit->textureCoord.x, 0.0f);
        EXPECT_LE(hit->textureCoord.x, 1.0f);
        EXPECT_GE(hit->textureCoord.y, 0.0f);
        EXPECT_LE(hit->textureCoord.y, 1.0f);
        // Removed, with a step after it, so this model cannot catch the ray meant for the next
        // one.
        ds::GameObject::Destroy(*object);
        loop.Step();
    }
}

TEST(PaintingModels3D, ShowsOneModelAtATimeAndNoneForFlatShapes) {
    ds::TestLoop loop;
    loop.engine().AddSystem(std::make_unique<ds::PhysicsSystem>());
    ds::GameObject* models = nullptr;
    PaintingModels3D* set = nullptr;
    {
        ds::Engine::ConstructionScope scope(loop.engine());
        models = &ds::GameObject::Create("Models");
        set = &models->AddComponent<PaintingModels3D>();
        // The models are created under the same object that carries the component, before the
        // first step wakes it.
        set->CreateModels(models);
    }
    loop.Step();
    EXPECT_FALSE(set->IsCanvasShape3dPaintingObject(CanvasShape::Triangle));
    EXPECT_TRUE(set->IsCanvasShape3dPaintingObject(CanvasShape::Car_1));
    EXPECT_EQ(set->Get3dPaintingObject(CanvasShape::Sneakers)->name(), "Sneakers");
    for (int s = 5; s <= 14; ++s)
        EXPECT_FALSE(set->Get3dPaintingObject(static_cast<CanvasShape>(s))->activeSelf())
            << "hidden at wake-up";
    set->SetCanvasShape3D(CanvasShape::Taxi);
    // Heart is a flat shape and leaves the shown model alone: Taxi stays active until
    // HideAllCanvasShapes3D is called.
    set->SetCanvasShape3D(CanvasShape::Heart);
    EXPECT_TRUE(set->Get3dPaintingObject(CanvasShape::Taxi)->activeSelf());
    // Lets physics take up which model is active before the ray is cast.
    loop.Step();
    // Hidden models take no rays; the shown one does.
    const auto hit = ds::PhysicsSystem::Current()->Raycast({0.05f, 10.0f, 0.05f}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(ds::PhysicsSystem::ObjectOf(*hit)->name(), "Taxi");
    set->HideAllCanvasShapes3D();
    loop.Step();
    EXPECT_FALSE(
        ds::PhysicsSystem::Current()->Raycast({0.05f, 10.0f, 0.05f}, {0, -1, 0}).has_value());
}

TEST(Drawing, LeavesABrushWhereDropsLandAndCountsEveryReport) {
    ds::TestLoop loop;
    loop.engine().AddSystem(std::make_unique<ds::PhysicsSystem>());
    Drawing* drawing = nullptr;
    ds::GameObject* marks = nullptr;
    {
        ds::Engine::ConstructionScope scope(loop.engine());
        auto& floor = ds::GameObject::Create("Floor");
        // The box is one unit high and centred at -0.5, which puts its top at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<ds::BoxCollider>().size = {10, 1, 10};
        marks = &ds::GameObject::Create("Marks");
        auto& dripper = ds::GameObject::Create("Dripper");
        dripper.transform().SetPosition({1.0f, 2.0f, -1.0f});
        ds::ParticleEmitterSettings drip;
        drip.direction = {0, -1, 0};
        // With no spread and a straight downward direction, the drops land directly below the
        // emitter, at x = 1 and z = -1.
        drip.coneAngle = 0.0f;
        drip.rateOverTime = 10.0f;
        auto& drops = dripper.AddComponent<ds::ParticleSystem>(drip);
        drops.Play();
        drawing = &dripper.AddComponent<Drawing>();
        // Called with the object made for a mark; here it just gives it a name.
        drawing->brush = [](ds::GameObject& o) { o.SetName("Mark"); };
        drawing->brushesParent = marks;
        drawing->part = &drops;
    }
    // Ten drops a second for two seconds, with time for the first ones to fall the two units to
    // the floor.
    loop.StepSeconds(2.0);
    ASSERT_GT(drawing->counter, 0);
    // One child for each report counted, so a hit that raises the counter without leaving a mark
    // fails here.
    ASSERT_EQ(marks->ChildCount(), static_cast<std::size_t>(drawing->counter));
    const glm::vec3 at = marks->GetChild(0)->transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-3f);
    EXPECT_NEAR(at.z, -1.0f, 1e-3f);
    // The mark sits a little above the floor's top at y = 0, not in it.
    EXPECT_FLOAT_EQ(at.y, 0.2f);
}

}  // namespace
}  // namespace game
