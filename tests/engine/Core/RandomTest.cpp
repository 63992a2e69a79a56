/*
 * Checks that the shared random stream repeats for a seed or a saved state and that its ranges
 * keep their bounds.
 */
#include "engine/Core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using ds::Random;

TEST(Random, SameSeedGivesSameStreamAndStateRestores) {
    Random::InitState(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(Random::NextUInt());

    Random::InitState(42);
    // Saved before any draw, so restoring it leads back to first[0].
    const Random::State saved = Random::GetState();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Random::NextUInt(), first[i]);

    Random::SetState(saved);
    EXPECT_EQ(Random::NextUInt(), first[0]);
}

TEST(Random, RangesStayInBounds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // Integers exclude the upper end, giving -3 to 2; the float range may include it.
        const int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        sawMin |= v == -3;
        const float f = Random::Range(0.5f, 2.0f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
}
