#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

/// Encodes 8-bit RGB or RGBA images as PNG with stored (uncompressed) deflate blocks: no
/// compression library needed, any PNG reader opens the files.
class PngWriter {
public:
    /// `pixels` holds `channels` (3 or 4) bytes per pixel, rows from the top unless
    /// `bottomUp`. Returns the PNG bytes, or nothing when the sizes do not match.
    static std::vector<uint8_t> Encode(int width, int height, int channels,
                                       const std::vector<uint8_t>& pixels, bool bottomUp);
    /// Writes the file through a temporary name so a crash never leaves half a PNG;
    /// false with a log line on failure.
    static bool Write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels, bool bottomUp);
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

} // namespace spanfall
