/*
 * Runs small motion and appearance components in a scripted game loop and checks what they leave
 * on transforms, materials and input settings. Each test owns its TestLoop, creates its objects,
 * advances the loop with Step and then reads the result. The drag test also feeds pointer events,
 * with a step after each so that the component sees them one at a time. The current paint session
 * and the multi-touch flag are reached through static calls, so the tests that change them set
 * them back by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Render/CameraComponent.h"
#include "engine/Render/Material.h"
#include "engine/Render/ModelRenderer.h"
#include "engine/Testing/TestLoop.h"
#include "game/Data/LevelData.h"
#include "game/Game/DisableMultitouch.h"
#include "game/Game/DragToRotateObject.h"
#include "game/Game/OffsetMover.h"
#include "game/Game/PaintContainerColorChanger.h"
#include "game/Game/PaintSession.h"

namespace game {
namespace {

// A session with level data but no can and no joint, so the tint can only come from the level.
// CurrentLevel hands out a pointer into this object, which must therefore stay alive for as long
// as it is the current session.
class OneLevelSession : public PaintSession {
public:
    LevelData level;
    LevelData* CurrentLevel() override { return &level; }
    int LevelIndex() const override { return 0; }
    ds::GameObject* PaintCanContainer() override { return nullptr; }
    ds::RopeJointComponent* PaintCanJoint() override { return nullptr; }
};

TEST(OffsetMover, SwaysAboutItsStartOnPhysicsSteps) {
    ds::TestLoop loop;
    auto& o = ds::GameObject::Create("Mover");
    o.transform().SetPosition({1, 2, 3});
    auto& mover = o.AddComponent<OffsetMover>();
    mover.offset = {0, 0.5f, 0};
    mover.intervalTime = 2.0f;
    loop.Step(30, 0.02);
    const double t = ds::Time::GameTime();
    // intervalTime multiplies the time inside the sine, so it is an angular rate and not a period.
    // At t = 0.6 the height would be 2 + 0.5 × sin 1.2, about 2.466. The time is read from the
    // clock rather than computed from the step count.
    EXPECT_NEAR(o.transform().position().y, 2.0 + 0.5 * std::sin(2.0 * t), 1e-4);
    EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
}

TEST(PaintContainerColorChanger, TintsOnlyThePaintMaterialsInThePickedColour) {
    ds::TestLoop loop;
    auto shared = std::make_shared<ds::Material>();
    shared->SetColor({1, 1, 1, 1});
    auto makeCan = [&] {
        ds::Engine::ConstructionScope scope(loop.engine());
        auto& can = ds::GameObject::Create("Can");
        auto& model = can.AddComponent<ds::ModelRenderer>();
        // Both parts point at one material, which lets the test tell a tinted copy from a change
        // to the original.
        model.parts.push_back({"BucketPaint", nullptr, shared});
        model.parts.push_back({"Metal", nullptr, shared});
        can.AddComponent<PaintContainerColorChanger>();
        return &model;
    };
    // Without a session controller (menu, preparation) nothing changes.
    ds::ModelRenderer* menuCan = makeCan();
    loop.Step();
    EXPECT_EQ(menuCan->parts[0].material, shared);

    OneLevelSession session;
    session.level.pickedEndColor = ds::Color::FromBytes(10, 200, 30);
    PaintSession::SetCurrent(&session);
    ds::ModelRenderer* gameCan = makeCan();
    loop.Step();
    // Cleared before the checks, because a failing ASSERT returns at once and would leave the
    // static pointer aimed at a destroyed local.
    PaintSession::SetCurrent(nullptr);
    ASSERT_NE(gameCan->parts[0].material, shared) << "the paint material is a copy";
    EXPECT_FLOAT_EQ(gameCan->parts[0].material->color().g, 200.0f / 255.0f);
    EXPECT_EQ(gameCan->parts[1].material, shared);
    EXPECT_EQ(shared->color(), glm::vec4(1, 1, 1, 1)) << "the shared material is untouched";
}

TEST(DragToRotateObject, TurnsWithTheFingerThenSpinsSlowlyOnItsOwn) {
    ds::TestLoop loop;
    loop.engine().AddSystem(std::make_unique<ds::PhysicsSystem>());
    DragToRotateObject* spinner = nullptr;
    ds::CameraComponent* camera = nullptr;
    {
        ds::Engine::ConstructionScope scope(loop.engine());
        auto& eye = ds::GameObject::Create("Camera");
        eye.transform().SetPosition({0, 0, -5});
        camera = &eye.AddComponent<ds::CameraComponent>();
        auto& shoe = ds::GameObject::Create("Shoe");
        shoe.AddComponent<ds::BoxCollider>().size = {2, 2, 2};
        spinner = &shoe.AddComponent<DragToRotateObject>();
    }
    loop.Step(2);
    const glm::vec3 centre = camera->Synced().WorldToScreenPoint({0, 0, 0});
    const glm::vec2 press{centre.x, centre.y};
    // Read just before the press, as the drag turns the object from whatever yaw it has by then.
    const float before = spinner->transform().localEulerAngles().y;
    loop.PointerDown(press);
    loop.Step();
    EXPECT_TRUE(spinner->IsRotating());
    loop.PointerMove(press + glm::vec2(10, 5));
    loop.Step();
    // −0.4 × (10 + 5) degrees about its own y.
    const glm::quat turned = ds::Transform::EulerToQuat({0, before - 6.0f, 0});
    // A quaternion and its negative stand for the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(spinner->transform().localRotation(), turned)), 1.0f, 1e-5f);
    loop.PointerUp(press + glm::vec2(10, 5));
    loop.Step();
    EXPECT_FALSE(spinner->IsRotating());
    // Within a second it rests; after that it turns −0.5° a frame.
    const glm::quat resting = spinner->transform().localRotation();
    loop.Step(10);
    EXPECT_NEAR(std::abs(glm::dot(spinner->transform().localRotation(), resting)), 1.0f, 1e-6f);
    loop.StepSeconds(1.0);
    const glm::quat spinning = spinner->transform().localRotation();
    loop.Step(4);
    // Four frames of −0.5° make −2°. Multiplying on the right applies the turn about the object's
    // own axis.
    const glm::quat expected = spinning * ds::Transform::EulerToQuat({0, -2.0f, 0});
    EXPECT_NEAR(std::abs(glm::dot(spinner->transform().localRotation(), expected)), 1.0f, 1e-5f);
    // A press beside the object does not grab it.
    loop.PointerDown(press + glm::vec2(400, 0));
    loop.Step();
    EXPECT_FALSE(spinner->IsRotating());
}

TEST(DisableMultitouch, SwitchesMultiTouchOffWhenItStarts) {
    ds::TestLoop loop;
    // Switched on first, so that the false read after the step can only come from the component.
    ds::Input::SetMultiTouchEnabled(true);
    ds::GameObject::Create("Touch").AddComponent<DisableMultitouch>();
    loop.Step();
    EXPECT_FALSE(ds::Input::MultiTouchEnabled());
    // Restored for tests that run later in the same process.
    ds::Input::SetMultiTouchEnabled(true);
}

}  // namespace
}  // namespace game
