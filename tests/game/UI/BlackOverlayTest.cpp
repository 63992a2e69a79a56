/*
 * Drives the overlay on a test loop and reads its image's alpha and raycast flag at chosen moments
 * of the fade. ShowOverlay hands over a callback that is due at full black, and HideOverlay takes
 * the black away again without discarding that callback.
 */
#include "game/UI/BlackOverlay.h"

#include "engine/Core/Time.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class BlackOverlayTest : public ::testing::Test {
protected:
    // The time scale is global, so the zero set by the pause test would otherwise stay in force
    // for later tests.
    void TearDown() override { ds::Time::SetTimeScale(1.0f); }
    ds::TestLoop loop;
    BlackOverlay& overlay =
        BlackOverlay::Create(ds::UIFactory::CreateCanvas("Canvas").gameObject());
};

TEST_F(BlackOverlayTest, CallsBackOnceAtFullBlackEvenWhileTheGameIsPaused) {
    ds::Time::SetTimeScale(0.0f);  // a paused game must still be able to change scenes
    int calls = 0;
    float alphaAtCall = -1.0f;
    overlay.ShowOverlay([&] {
        ++calls;
        alphaAtCall = overlay.blackImage->color.a;
    });
    loop.StepSeconds(BlackOverlay::kFadeSeconds * 0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(overlay.blackImage->color.a, 0.0f);
    EXPECT_TRUE(overlay.blackImage->raycastTarget) << "taps are held during the fade";
    loop.StepSeconds(BlackOverlay::kFadeSeconds);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
    loop.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(BlackOverlayTest, HidingFadesOutAndTheKeptCallbackRunsAtTheNextFullBlack) {
    int calls = 0;
    overlay.ShowOverlay([&] { ++calls; });
    loop.StepSeconds(1.0);
    overlay.HideOverlay();
    loop.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(overlay.blackImage->color.a, 0.0f);
    EXPECT_FALSE(overlay.blackImage->raycastTarget);
    EXPECT_EQ(calls, 1);
    // Called directly, without a second fade. The count going from 1 to 2 shows that the first run
    // did not use the callback up.
    overlay.OnFullBlack();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace game
