/*
 * Checks that ShortestText writes floats and doubles with no more digits than they need, and that
 * strtof or strtod reads the same value back.
 */
#include "engine/platform/ShortestText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace spanfall {
namespace {

TEST(ShortestTextTest, FloatsPrintTheirOwnDigitsAndReadBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"}, {1.5f, "1.5"}, {-2.25f, "-2.25"}, {100.0f, "100"}, {0.0f, "0"}, {3.3f, "3.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text);
        // Read back as a float: "0.1" names 0.1f only at float precision, and as a double it would
        // be a different number.
        EXPECT_EQ(std::strtof(ShortestText(c.value).c_str(), nullptr), c.value) << c.text;
    }
}

// Values whose shortest form needs many digits or an exponent still read back exactly.
TEST(ShortestTextTest, AwkwardValuesReadBackExactly) {
    // 0.1 + 0.2 is not the double nearest 0.3, so its text has to be 0.30000000000000004.
    const double doubles[] = {1.0 / 3.0,
                              0.1 + 0.2,
                              1e-300,
                              123456789.123456789,
                              -std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min()};
    for (double v : doubles)
        EXPECT_EQ(std::strtod(ShortestText(v).c_str(), nullptr), v) << ShortestText(v);
    // 16777217 is 2^24 + 1, which a float cannot hold; the value tested is 16777216.
    const float floats[] = {1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                            16777217.0f};
    for (float v : floats)
        EXPECT_EQ(std::strtof(ShortestText(v).c_str(), nullptr), v) << ShortestText(v);
    EXPECT_EQ(ShortestText(0.1), "0.1");
}

} // namespace
} // namespace spanfall
