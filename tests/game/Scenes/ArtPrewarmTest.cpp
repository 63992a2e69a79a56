#include "game/Scenes/ArtPrewarm.h"

#include "engine/Paint/CanvasPool.h"
#include "game/Data/ProgressHelper.h"
#include "game/Other/OutlineShapes.h"
#include "game/Scenes/SceneArt.h"
#include "tests/game/Data/ProgressFixture.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using ArtPrewarmTest = ProgressFixture;

// The worker hands a load the very pictures it would have made itself, each once, and leaves a
// spare canvas for it; once the worker is gone nothing is handed out.
TEST_F(ArtPrewarmTest, HandsTheLoadThePicturesItWouldMake) {
    ds::CanvasPool::Drain();
    ProgressHelper& progress = ProgressHelper::Instance();
    const CanvasShape shape = progress.GetCurrentLevel()->canvasShape;
    ASSERT_FALSE(IsModelShape(shape));
    const std::optional<std::string> floor = progress.CurrentFloorMaterial();
    ASSERT_TRUE(floor);
    const struct {
        std::string key;
        ds::Image expected;
    } pictures[] = {
        {SceneArt::OutlineKey(shape, false), SceneArt::OutlinePicture(shape, false)},
        {SceneArt::OutlineKey(OutlineShapes::PairFor(shape), true),
         SceneArt::OutlinePicture(OutlineShapes::PairFor(shape), true)},
        {SceneArt::FloorKey(*floor), SceneArt::FloorPicture(*floor)},
    };
    {
        ArtPrewarm prewarm;
        prewarm.Wait();
        for (const auto& p : pictures) {
            const std::optional<ds::Image> taken = ArtPrewarm::Take(p.key);
            ASSERT_TRUE(taken) << p.key;
            EXPECT_EQ(taken->width, p.expected.width) << p.key;
            EXPECT_EQ(taken->pixels, p.expected.pixels) << p.key;
            EXPECT_FALSE(ArtPrewarm::Take(p.key)) << p.key << " is handed over once";
        }
        EXPECT_FALSE(ArtPrewarm::Take("floor:none"));
        EXPECT_TRUE(ds::CanvasPool::HasSpare());
    }
    EXPECT_FALSE(ArtPrewarm::Take(SceneArt::FloorKey(*floor)));
    ArtPrewarm later;
    later.Wait();
    {
        // Only one worker's pictures at a time; a second one prepares nothing.
        ArtPrewarm second;
        second.Wait();
    }
    EXPECT_TRUE(ArtPrewarm::Take(SceneArt::FloorKey(*floor)));
    ds::CanvasPool::Drain();
}

}  // namespace
}  // namespace game::test
