#include "engine/render/Texture.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
// Revisions are unique across all textures, so a cached GPU copy can never be mistaken for
// another one that happens to reuse the same address.
uint64_t NextRevision() {
    static uint64_t last = 0;
    return ++last;
}
} // namespace

Texture::Texture(std::string textureName, int width, int height)
    : name(std::move(textureName)), w(std::max(1, width)), h(std::max(1, height)),
      rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255), rev(NextRevision()) {}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    rgba[i] = byte(c.r);
    rgba[i + 1] = byte(c.g);
    rgba[i + 2] = byte(c.b);
    rgba[i + 3] = byte(c.a);
    rev = NextRevision();
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

} // namespace spanfall
