#include "engine/render/PngWriter.h"
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
    test::TempDir dir;
    struct Case {
        int width, height, channels;
        bool bottomUp;
    };
    // 200 x 200 x 3 spans several stored deflate blocks.
    for (Case c : {Case{3, 2, 3, false}, Case{5, 4, 4, true}, Case{200, 200, 3, true}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width * c.height * c.channels));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7 + i / 5);
        std::string path = dir.path + "/img.png";
        ASSERT_TRUE(PngWriter::Write(path, c.width, c.height, c.channels, pixels, c.bottomUp));
        test::PngImage png = test::ReadPng(path);
        ASSERT_TRUE(png.ok()) << png.error;
        ASSERT_EQ(png.width, c.width);
        ASSERT_EQ(png.height, c.height);
        ASSERT_EQ(png.channels, c.channels);
        size_t row = static_cast<size_t>(c.width * c.channels);
        for (int y = 0; y < c.height; ++y) {
            size_t source = static_cast<size_t>(c.bottomUp ? c.height - 1 - y : y) * row;
            ASSERT_TRUE(std::equal(pixels.begin() + static_cast<long>(source),
                                   pixels.begin() + static_cast<long>(source + row),
                                   png.pixels.begin() + static_cast<long>(static_cast<size_t>(y) * row)))
                << "row " << y << " of " << c.width << "x" << c.height;
        }
    }
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xcbf43926u);
}

TEST(PngWriterTest, MismatchedSizesWriteNothing) {
    test::TempDir dir;
    EXPECT_FALSE(PngWriter::Write(dir.path + "/bad.png", 4, 4, 3, std::vector<uint8_t>(10), false));
    EXPECT_TRUE(test::ReadPng(dir.path + "/bad.png").error.size() > 0);
}

} // namespace
} // namespace spanfall
