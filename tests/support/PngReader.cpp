/*
 * Decodes a PNG into a byte vector and hands out single pixels by the bottom-left coordinates that
 * screen points use.
 */
#include "support/PngReader.h"

#include <stb/stb_image.h>

namespace spanfall::test {

std::vector<int> PngImage::At(int x, int yFromBottom) const {
    // Stored rows run downwards: with height 960, yFromBottom 4 is row 955; x and y must lie
    // inside the image.
    int row = height - 1 - yFromBottom;
    size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(channels);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

PngImage ReadPng(const std::string& path) {
    PngImage img;
    int format = 0;
    // The last argument, 0, keeps the file's own channel count.
    stbi_uc* data = stbi_load(path.c_str(), &img.width, &img.height, &format, 0);
    if (!data) {
        img.error = path + ": " + stbi_failure_reason();
        return img;
    }
    img.channels = format;
    img.pixels.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) *
                                       static_cast<size_t>(format));
    stbi_image_free(data);
    if (format != 3 && format != 4)
        img.error = path + ": " + std::to_string(format) + " channels, not RGB or RGBA";
    return img;
}

} // namespace spanfall::test
