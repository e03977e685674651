// Seeded random numbers: ranges and repeatability.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

// Draws from two generators with the same seed in step and checks that values and final states
// agree. It also covers the bounds of both ranges, empty and reversed ranges, and a different
// seed.
TEST(Random, RangesAndRepeatability) {
    engine::RandomGenerator a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7) << "int range excludes its upper end";
        EXPECT_EQ(v, b.Range(3, 7));
        float f = a.Range(-1.0f, 1.0f);
        // The result is unused; the draw keeps b level with a.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.GetState(), b.GetState());
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(9, 2), 9) << "a when a >= b";
    engine::RandomGenerator c(43);
    EXPECT_NE(c.NextU32(), engine::RandomGenerator(42).NextU32());
}
