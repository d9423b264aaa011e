/*
 * Generates the shop's grey patterns on the CPU. Paint walks the pixels and asks Grey for a
 * brightness at each position, scaled to the range 0 to 1; Painted keeps the result in a static
 * slot per pattern.
 */
#include "game/economy/ShopTextures.h"

#include "engine/render/Texture.h"

#include <array>
#include <cmath>

namespace spanfall {

namespace {
constexpr int SIZE = 64;

float Grey(ShopTextures::Pattern pattern, float u, float v) {
    switch (pattern) {
    case ShopTextures::Pattern::BAMBOO: {
        // Long fibres along the beam, with a dark node every quarter of its length.
        float fibre = 0.9f + 0.1f * std::sin(v * 40.0f);
        // The node is centred in each quarter: at u = 0.125, u * 4 is 0.5 and the grey drops to
        // 0.55 of the fibre's.
        float node = std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f) < 0.04f ? 0.55f : 1.0f;
        return fibre * node;
    }
    case ShopTextures::Pattern::DOTS: {
        // Offsets from the centre of a cell in a 4 by 4 grid; the dot's radius is about 0.245 of a
        // cell.
        float du = std::fmod(u * 4.0f, 1.0f) - 0.5f, dv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
        return du * du + dv * dv < 0.06f ? 1.0f : 0.7f;
    }
    case ShopTextures::Pattern::CHECKER: {
        int cu = static_cast<int>(u * 8.0f), cv = static_cast<int>(v * 8.0f);
        return (cu + cv) % 2 == 0 ? 1.0f : 0.6f;
    }
    case ShopTextures::Pattern::STRIPES:
        return std::fmod(u * 6.0f + v * 6.0f, 1.0f) < 0.5f ? 1.0f : 0.55f;
    }
    return 1.0f;
}

std::shared_ptr<Texture> Paint(ShopTextures::Pattern pattern) {
    auto texture = std::make_shared<Texture>("shop_pattern", SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // Samples pixel centres, so x = 0 gives about 0.008 and x = 63 about 0.992, never
            // exactly 0 or 1.
            float g =
                Grey(pattern, (static_cast<float>(x) + 0.5f) / SIZE, (static_cast<float>(y) + 0.5f) / SIZE);
            texture->SetPixel(x, y, {g, g, g, 1});
        }
    return texture;
}
} // namespace

std::shared_ptr<Texture> ShopTextures::Painted(Pattern pattern) {
    // One slot per enum value, indexed without a check: a new pattern needs a larger array.
    static std::array<std::shared_ptr<Texture>, 4> painted;
    auto& texture = painted[static_cast<size_t>(pattern)];
    if (!texture)
        texture = Paint(pattern);
    return texture;
}

} // namespace spanfall
