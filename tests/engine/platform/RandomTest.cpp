/*
 * Checks that Random replays the same draws for the same seed, maps them onto ranges in a pinned
 * way and keeps to the ends of each range. The generator's state is shared, and InitState restarts
 * it, so tests that compare sequences seed first.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>
#include <vector>

namespace spanfall {
namespace {

// Mixes whole numbers, floats and Value, 900 draws in all, so a kind that used up the generator
// differently between runs would shift everything after it.
std::vector<float> MixedDraws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 300; ++i) {
        draws.push_back(static_cast<float>(Random::Range(-50, 50)));
        draws.push_back(Random::Range(0.0f, 10.0f));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(MixedDraws(7), MixedDraws(7));
    EXPECT_NE(MixedDraws(7), MixedDraws(8));
}

// std::mt19937's output is fixed by the C++ standard; these pin our mapping onto ranges, so
// that a seed replays the same session on every standard library and machine.
TEST(RandomTest, SeedGivesTheSameDrawsOnEveryPlatform) {
    Random::InitState(5489);
    std::vector<int> percent;
    for (int i = 0; i < 5; ++i)
        percent.push_back(Random::Range(0, 100));
    EXPECT_EQ(percent, (std::vector<int>{12, 2, 34, 85, 4}));

    Random::InitState(2024);
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i)
        wide.push_back(Random::Range(-1000000, 1000000));
    EXPECT_EQ(wide, (std::vector<int>{503112, 949050, -350816, -104640}));

    // Seeding again makes the floats independent of how many raw numbers the whole-number draws
    // used.
    Random::InitState(2024);
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i)
        floats.push_back(Random::Range(-5.0f, 5.0f));
    // Compared exactly: nine significant digits are enough to name a single float.
    EXPECT_EQ(floats, (std::vector<float>{0.880145133f, 2.57153392f, 1.99108744f}));
}

TEST(RandomTest, WholeNumbersExcludeTheEndAndReachEveryOtherValue) {
    struct Case {
        int min;
        int max;
    };
    // The last two cases touch the ends of int, where careless arithmetic on the bounds would
    // overflow.
    const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random::InitState(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // For -3 to 3 the values are -3 to 2, which makes 3 - (-3) = 6; 2000 draws are plenty to
        // meet each of them.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit in an int.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, EmptyWholeRangeGivesItsStart) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed whole range is not swapped: it gives its first argument, as an empty one does.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(-1, INT_MIN), -1);
}

TEST(RandomTest, FloatsStayWithinBothEnds) {
    struct Case {
        float a;
        float b;
    };
    // Unlike whole numbers, floats accept reversed ends. For -FLT_MAX to FLT_MAX, b - a overflows
    // to infinity, so a plain a + (b - a) * t would leave the range.
    const Case cases[] = {{1.0f, 1.0f}, {0.0f, 1.0f},        {-2.5f, 7.0f},
                          {3.0f, 1.0f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 1e30f}};
    Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        float lo = std::min(c.a, c.b);
        float hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
} // namespace spanfall
