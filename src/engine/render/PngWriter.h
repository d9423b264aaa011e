#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

/// Encodes 8-bit RGB or RGBA images as PNG, compressed by zlib.
class PngWriter {
public:
    /// `pixels` holds `channels` (3 or 4) bytes per pixel, rows from the top unless
    /// `bottomUp`. Returns the PNG bytes, or nothing when the sizes do not match.
    static std::vector<uint8_t> Encode(int width, int height, int channels,
                                       const std::vector<uint8_t>& pixels, bool bottomUp);
    /// Writes the file atomically (IO::CrtFile): a crash leaves the old file or the whole new
    /// one, never half a PNG. False with a log line on failure.
    static bool Write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels, bool bottomUp);
};

} // namespace spanfall
