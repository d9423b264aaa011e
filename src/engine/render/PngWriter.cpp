/*
 * Turns a raw 8-bit pixel buffer into a complete PNG in memory and, on request, saves it. Encode
 * checks the sizes, lays the rows out top-down with a filter byte each, deflates them and wraps
 * the result in chunks; Write runs Encode first and hands its bytes to IO. An empty vector is how
 * Encode tells Write that it failed, and no state is kept between calls.
 */
#include "engine/render/PngWriter.h"

#include "engine/platform/IO.h"
#include "engine/platform/Log.h"

#include <zlib.h>

#include <string_view>

namespace spanfall {

namespace {

// zlib's default level: on screenshots it is within a few percent of the best and twice as fast.
constexpr int COMPRESSION_LEVEL = 6;

// PNG integers are big-endian, so the high byte goes first: 0x01020304 is appended as 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                           static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, which is why `start` is taken after
    // the length was written.
    Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

} // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, int channels,
                                       const std::vector<uint8_t>& pixels, bool bottomUp) {
    // The product is formed in size_t, because width * height * channels in int could overflow for
    // a large image.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() !=
            static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        return {};
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);

    // Filter type 0 before each row, then the rows deflated as one zlib stream.
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With `bottomUp` and a height of 3, y = 0, 1, 2 reads source rows 2, 1, 0.
        size_t row = static_cast<size_t>(bottomUp ? height - 1 - y : y);
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes),
                   pixels.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowBytes));
    }
    // compress2 reads `packedSize` as the room available and overwrites it with the bytes used, so
    // the buffer starts at the worst case and is trimmed afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  COMPRESSION_LEVEL) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then zeros for deflate, the standard filter
    // set and no interlacing.
    header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::string& path, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels, bool bottomUp) {
    std::vector<uint8_t> png = Encode(width, height, channels, pixels, bottomUp);
    if (png.empty()) {
        Log::Error("PNG " + path + ": the image size does not match its pixels; not written");
        return false;
    }
    return IO::CrtFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

} // namespace spanfall
