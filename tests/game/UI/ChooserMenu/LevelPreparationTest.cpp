/*
 * Runs the set piece's routines frame by frame on a hand-built object tree and checks the
 * transforms and active flags they leave behind. SetUp fills the component's references and then
 * steps once, so each test begins from the started state. From there the tests cover the timed
 * move, the sway and its stop, and the exchange of the hanging can for a skin. Placing a skin
 * depends on the can having been hung on the hinge first.
 */
#include "game/UI/ChooserMenu/LevelPreparation.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Animator.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A set piece with just the objects the flow moves: a can, fills, lid, hinge with its
// placeholder and puff, a drill and its bits.
class LevelPreparationTest : public ::testing::Test {
protected:
    // The references and the hinge's rotation are set before the closing step, because the start
    // reads them: it hides the parts and records the hinge's 90 degree yaw as startAngle.
    void SetUp() override {
        ds::GameObject& root = ds::GameObject::Create("Set");
        prep = &root.AddComponent<LevelPreparation>();
        // Without a parent the object goes directly under the root.
        auto child = [&](const char* name, ds::GameObject* parent = nullptr) {
            return &ds::GameObject::Create(name, parent ? parent : &root);
        };
        can = child("Can");
        prep->genericPaintCan = can;
        prep->paint = child("Paint", can);
        prep->paintTop = child("PaintTop", can);
        prep->paintBottom = child("PaintBottom", can);
        prep->paintCanLid = child("Lid", can);
        prep->paintCanLid->AddComponent<ds::Animator>();
        hinge = child("Hinge");
        hinge->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        prep->hinge = hinge;
        placeholder = child("Placeholder", hinge);
        placeholder->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        prep->paintItemPlaceholder = placeholder;
        // The puff sits under the placeholder, beside whatever hangs there, so clearing the
        // placeholder for a new skin has to spare it.
        ds::GameObject* puff = child("Puff", placeholder);
        prep->smokePoofParticleSystem = &puff->AddComponent<ds::ParticleSystem>();
        prep->drill = child("Drill");
        prep->drillBitSmall = child("Small", prep->drill.get());
        // Stands in for loading a model: the object is named after the requested path so a test
        // can tell which skin was placed. The scale of 2.4 gives the growth a known end, and the
        // child shows whether the layer reaches descendants.
        prep->paintingItemTemplate = [](const std::string& model) {
            return ds::Template([model](ds::GameObject& o) {
                o.SetName(model);
                o.transform().SetLocalScale({2.4f, 2.4f, 2.4f});
                ds::GameObject::Create("Part", &o);
            });
        };
        // Reads the member at call time, so a test changes the skin just by assigning to it.
        prep->currentPaintingItem = [this] { return std::optional<std::string>(skin); };
        loop.Step();
    }

    ds::TestLoop loop;
    LevelPreparation* prep = nullptr;
    ds::GameObject *can = nullptr, *hinge = nullptr, *placeholder = nullptr;
    std::string skin = "Buckets/bucket7";
};

TEST_F(LevelPreparationTest, StartsWithAnEmptyOpenCanAndTheHingesRotation) {
    EXPECT_TRUE(can->activeSelf());
    for (auto* o : {&prep->paint, &prep->paintTop, &prep->paintBottom, &prep->paintCanLid,
                    &prep->drill, &prep->drillBitSmall})
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->name();
    EXPECT_FALSE(prep->smokePoofParticleSystem->gameObject().activeSelf());
    EXPECT_NEAR(prep->startAngle.y, 90.0f, 1e-3f);
    EXPECT_TRUE(prep->isDefaultItem);
}

TEST_F(LevelPreparationTest, MoveOverSecondsRunsLinearlyAndEndsExactly) {
    hinge->transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    prep->StartRoutine(prep->MoveOverSeconds(*hinge, {0.0f, 2.0f, 0.0f}, 1.0f));
    // Thirty frames are half of the one-second move, so y is halfway from 4 to 2, at 3. A frame
    // moves it by 2 / 60 = 0.033, and the 0.05 tolerance therefore allows about one frame of
    // difference.
    loop.Step(30, 1.0 / 60.0);
    const float y = hinge->transform().localPosition().y;
    EXPECT_GT(y, 3.0f - 0.05f);
    EXPECT_LT(y, 3.0f + 0.05f);
    // Seventy frames in all, ten past the end: the position must be exactly the target, with no
    // overshoot or drift.
    loop.Step(40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(hinge->transform().localPosition().y, 2.0f);
}

TEST_F(LevelPreparationTest, SwayRampsToFiveDegreesDecaysAndStops) {
    prep->isSwaying = true;
    prep->StartRoutine(prep->StartSwaying());
    loop.Step(60, 1.0 / 60.0);
    // 10 a second up, 0.4 a second down: the ramp ends exactly on 5.
    EXPECT_LE(prep->rotationOffset, 5.0f);
    EXPECT_GT(prep->rotationOffset, 4.5f);
    // Rebuilds the angle from the offset and game time as they stand after the last frame; the
    // sway swings around the starting x angle.
    const float expected =
        prep->startAngle.x +
        prep->rotationOffset *
            static_cast<float>(std::sin(ds::Time::GameTime() * prep->rotationSpeed));
    EXPECT_NEAR(prep->finalAngle, expected, 0.2f);
    const float decayed = prep->rotationOffset;
    loop.Step(60, 1.0 / 60.0);
    EXPECT_NEAR(prep->rotationOffset, decayed - 0.4f, 0.02f) << "slow decay while swaying";
    prep->StartRoutine(prep->StopSwaying());
    // Two seconds are enough for the offset of about 4 degrees to reach exactly zero, not merely
    // come close.
    loop.Step(120, 1.0 / 60.0);
    EXPECT_EQ(prep->rotationOffset, 0.0f);
    EXPECT_NEAR(hinge->transform().eulerAngles().y, 90.0f, 1e-3f) << "yaw kept";
}

TEST_F(LevelPreparationTest, PlacingASkinReplacesTheCanKeepsThePuffAndGrowsIn) {
    // A request made too early must be harmless: the can isn't under the hinge yet, so there is
    // nothing to replace.
    prep->SetPaintingObject();
    loop.Step();
    EXPECT_EQ(prep->HungObject(), nullptr) << "nothing is placed before the can hangs";

    prep->SetPaintCanParentToHinge();
    EXPECT_EQ(prep->HungObject(), can);
    prep->isSwaying = true;
    prep->SetPaintingObject();
    ds::GameObject* first = prep->HungObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), skin);
    EXPECT_EQ(first->layer(), LevelPreparation::kSkinLayer);
    EXPECT_EQ(first->GetChild(0)->layer(), LevelPreparation::kSkinLayer);
    // Measured relative to the parent, so the hinge's own 90 degrees are not part of the 270.
    EXPECT_NEAR(first->transform().localEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_FALSE(prep->isDefaultItem);
    EXPECT_TRUE(prep->smokePoofParticleSystem->gameObject().activeSelf()) << "puff replays";
    loop.Step();
    // Growth starts at scale 2.4 / 2.4 = 1, so one frame later it is still well under 2.
    EXPECT_LT(first->transform().localScale().x, 2.0f) << "grows from 1/2.4 of its size";
    loop.Step(20, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 2.4f);

    // A second pick replaces the first; only the puff stays beside it.
    skin = "Buckets/bucket9";
    prep->SetPaintingObject();
    loop.Step(20, 1.0 / 60.0);
    // The two children are the puff and the new skin; a leftover can or first skin would make it
    // three.
    EXPECT_EQ(placeholder->ChildCount(), 2u);
    EXPECT_EQ(prep->HungObject()->name(), "Buckets/bucket9");
}

}  // namespace
}  // namespace game
