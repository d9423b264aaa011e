#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall::test {

/// A PNG as read back by the tests through stb_image: 8-bit RGB or RGBA, rows from the top.
struct PngImage {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
    std::string error; ///< empty when the file was read

    bool ok() const { return error.empty(); }
    /// The pixel at (x, y) counted from the bottom left, as screen points are.
    std::vector<int> At(int x, int yFromBottom) const;
};

PngImage ReadPng(const std::string& path);

} // namespace spanfall::test
