/*
 * Round-trips images through PngWriter::Write and the support PNG reader, then checks how small a
 * flat picture gets and what a buffer of the wrong size leads to. Each test works in its own
 * temporary directory, so listing that directory shows which files a write left behind.
 */
#include "engine/render/PngWriter.h"
#include "engine/platform/IO.h"
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace spanfall {
namespace {

TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
    test::TempDir dir;
    struct Case {
        int width, height, channels;
        bool bottomUp;
    };
    for (Case c : {Case{1, 1, 3, false}, Case{3, 2, 3, false}, Case{5, 4, 4, true}, Case{7, 300, 4, false},
                   Case{540, 960, 3, true}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) *
                                    static_cast<size_t>(c.channels));
        // Values climb by 7, or by 8 at every fifth byte, and wrap at 256. Neighbouring rows and
        // channels therefore differ, so a swapped pair cannot compare equal.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7 + i / 5);
        std::string path = dir.path + "/img.png";
        ASSERT_TRUE(PngWriter::Write(path, c.width, c.height, c.channels, pixels, c.bottomUp));
        test::PngImage png = test::ReadPng(path);
        ASSERT_TRUE(png.ok()) << png.error;
        ASSERT_EQ(png.width, c.width);
        ASSERT_EQ(png.height, c.height);
        ASSERT_EQ(png.channels, c.channels);
        size_t row = static_cast<size_t>(c.width) * static_cast<size_t>(c.channels);
        for (int y = 0; y < c.height; ++y) {
            // With bottomUp the first row in memory is the bottom of the picture, while the reader
            // returns the top row first. For 5 x 4 with 4 channels a row is 20 bytes, so y = 0
            // compares with source 3 * 20 = 60.
            size_t source = static_cast<size_t>(c.bottomUp ? c.height - 1 - y : y) * row;
            ASSERT_TRUE(std::equal(pixels.begin() + static_cast<long>(source),
                                   pixels.begin() + static_cast<long>(source + row),
                                   png.pixels.begin() + static_cast<long>(static_cast<size_t>(y) * row)))
                << "row " << y << " of " << c.width << "x" << c.height;
        }
    }
}

TEST(PngWriterTest, AFlatScreenIsFarBelowItsRawSize) {
    test::TempDir dir;
    // A 540 x 960 frame of sky with a band of ground: what most of a screenshot looks like.
    std::vector<uint8_t> pixels(540 * 960 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        // i / 3 is the pixel and dividing by 540 gives its row, so rows 701 to 959 are ground.
        bool ground = i / 3 / 540 > 700;
        pixels[i] = ground ? 90 : 120;
        pixels[i + 1] = ground ? 160 : 190;
        pixels[i + 2] = ground ? 60 : 235;
    }
    std::string path = dir.path + "/flat.png";
    ASSERT_TRUE(PngWriter::Write(path, 540, 960, 3, pixels, false));
    // The raw frame is 1,555,200 bytes, so the file must stay below 15,552.
    EXPECT_LT(std::filesystem::file_size(path), pixels.size() / 100);
    EXPECT_EQ(IO::GetFiles(dir.path).size(), 1u) << "no temporary file is left beside it";
}

TEST(PngWriterTest, MismatchedSizesWriteNothing) {
    test::TempDir dir;
    // 4 x 4 with 3 channels needs 48 bytes and gets 10. The refusal must come before a file is
    // created.
    EXPECT_FALSE(PngWriter::Write(dir.path + "/bad.png", 4, 4, 3, std::vector<uint8_t>(10), false));
    EXPECT_FALSE(test::ReadPng(dir.path + "/bad.png").ok());
    EXPECT_TRUE(IO::GetFiles(dir.path).empty());
}

} // namespace
} // namespace spanfall
