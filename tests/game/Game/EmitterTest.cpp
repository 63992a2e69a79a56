/*
 * Runs an Emitter in a test loop on a 540 by 960 screen and checks the objects it sends from one
 * rect to another: how many fly, the path they take, what remains after landing or disabling, and
 * how a counting display follows the landings. The fixture builds the canvas, both end rects and
 * the emitter, then steps once. A test sets fields or subscribes before StartEmitting, then
 * advances the loop's time. Results come from the emitter's events, ActiveEmittings and the canvas
 * child called "Emitted".
 */
#include "game/Game/Emitter.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Game/EmittedObject.h"
#include "game/UI/CoinsValueAnimations.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

class EmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds::Screen::SetSize(540, 960);
        loop.engine().AddSystem(std::make_unique<ds::EventSystem>());
        canvas = &ds::UIFactory::CreateCanvas("Canvas");
        ds::GameObject& root = canvas->gameObject();
        // Both rects are centred across the canvas, at 20% and 90% of its height, so the straight
        // line between them is vertical. The arc test computes its expected heights from the same
        // two fractions.
        from = &ds::UIFactory::CreateRect(root, "From", {0.5f, 0.2f}, {10, 10}).gameObject();
        to = &ds::UIFactory::CreateRect(root, "To", {0.5f, 0.9f}, {10, 10}).gameObject();
        emitter = &root.AddComponent<Emitter>();
        emitter->startPositionObject = from;
        emitter->endPositionObject = to;
        // Fills in each spawned object. The image is added first because EmittedObject is handed
        // its address.
        emitter->emittedObjectTemplate = [](ds::GameObject& o) {
            ds::UIImage& image = o.AddComponent<ds::UIImage>();
            o.AddComponent<ds::RectTransform>().sizeDelta = {40, 40};
            o.AddComponent<EmittedObject>().image = &image;
        };
        loop.Step();
    }
    ds::TestLoop loop;
    ds::Canvas* canvas = nullptr;
    ds::GameObject* from = nullptr;
    ds::GameObject* to = nullptr;
    Emitter* emitter = nullptr;
};

TEST_F(EmitterTest, DefaultsAnnounceTwentyFiveAndLandThemAll) {
    std::vector<int> announced;
    int spawned = 0, landed = 0, last = 0;
    ds::Subscription a = emitter->OnStartEmitting.Subscribe(
        [&](Emitter&, int, int count) { announced.push_back(count); });
    ds::Subscription b = emitter->OnObjectSpawned.Subscribe([&] { ++spawned; });
    ds::Subscription c = emitter->OnObjectReachedEndPosition.Subscribe([&] { ++landed; });
    ds::Subscription d = emitter->OnLastObjectReachedEndPosition.Subscribe([&] { ++last; });
    emitter->StartEmitting();
    loop.Step();
    EXPECT_EQ(announced, std::vector<int>{25});
    EXPECT_EQ(emitter->ActiveEmittings, 1);
    loop.StepSeconds(4.0);
    // More than 25 may spawn, so the exact check is the next one: each spawned object also landed.
    EXPECT_GE(spawned, 25);
    EXPECT_EQ(landed, spawned);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(emitter->ActiveEmittings, 0);
    EXPECT_EQ(canvas->gameObject().FindChild("Emitted"), nullptr) << "landed objects are gone";
}

TEST_F(EmitterTest, FlightArcsAboveTheStraightLineAndEndsOnTheAnchor) {
    // No randomness makes the flight repeatable, so its height can be compared with fixed numbers.
    emitter->flight.trajectoryRandomness = 0.0f;
    emitter->timeEmitting = 0.0f;
    emitter->StartEmitting();
    loop.Step(2);
    ds::GameObject* flyer = canvas->gameObject().FindChild("Emitted");
    ASSERT_NE(flyer, nullptr);
    loop.StepSeconds(0.5);
    // Halfway along the path the arc lifts the object by the full trajectory height.
    const float y = flyer->transform().localPosition().y;
    // Local positions count from the canvas centre, hence the minus 0.5. On a canvas 960 high the
    // ends are -288 and 384, the middle is 48, and the flyer must be above 198.
    const float startY = canvas->Size().y * (0.2f - 0.5f);
    const float endY = canvas->Size().y * (0.9f - 0.5f);
    EXPECT_GT(y, (startY + endY) / 2 + 150.0f);
    // Stops right at the end of the flight, because flyer is read once more and landed objects are
    // removed.
    loop.StepSeconds(0.51);
    EXPECT_NEAR(flyer->transform().localPosition().y, endY, 2.0f);
}

TEST_F(EmitterTest, DisableDestroysFlyersAndEndsEmissions) {
    emitter->StartEmitting();
    loop.StepSeconds(0.3);
    // Proves something was in the air, so that finding nothing after the disable means it was
    // removed.
    ASSERT_NE(canvas->gameObject().FindChild("Emitted"), nullptr);
    emitter->DisableEmitter();
    loop.Step();
    EXPECT_EQ(canvas->gameObject().FindChild("Emitted"), nullptr);
    EXPECT_EQ(emitter->ActiveEmittings, 0);
}

TEST_F(EmitterTest, CountingDisplayStepsPerLandingAndAddsTheRestLast) {
    ds::Text& text =
        ds::UIFactory::CreateText(canvas->gameObject(), "Value", "", 40, {0.5f, 0.9f}, {200, 60});
    auto& display = canvas->gameObject().AddComponent<CoinsValueAnimations>();
    display.valueText = &text;
    display.SetValueInstantly(1000);
    display.Watch(*emitter);
    // 100 over 7 objects: 14 a landing and the remaining 2 with the last.
    emitter->valuePerEmittingSession = 100;
    // Six gaps of 0.05 fit in 0.3, and counting both ends gives the seven objects.
    emitter->timeEmitting = 0.3f;
    emitter->timeBetweenSpawns = 0.05f;
    // The recorder joins the landings after the display does, so it sees each step added.
    std::vector<std::int64_t> shown;
    ds::Subscription recorder;
    ds::Subscription started = emitter->OnStartEmitting.Subscribe([&](Emitter&, int, int) {
        recorder = emitter->OnObjectReachedEndPosition.Subscribe(
            [&] { shown.push_back(display.currentShownAbsoluteValue); });
    });
    emitter->StartEmitting();
    loop.StepSeconds(3.0);
    ASSERT_EQ(shown.size(), 7u);
    // The values run 1014, 1028 and so on to 1098. The remaining 2 is added only after the
    // recorder has seen the seventh landing, which is why the total below is 1100.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], 1000 + 14 * (i + 1)) << i;
    EXPECT_EQ(display.currentShownAbsoluteValue, 1100);
    EXPECT_EQ(display.currentAbsoluteValue, 1100);
    EXPECT_EQ(text.text, "1,100");
    EXPECT_EQ(text.transform().localScale().x, 1.0f) << "pops settle on the resting scale";
}

}  // namespace
}  // namespace game
