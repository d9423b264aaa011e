#pragma once

#include <memory>

namespace spanfall {

class Texture;

/// The patterns of the shop's looks, painted by our own code in light greys so that a
/// material's colour tints them. Each is painted once and shared.
struct ShopTextures {
    enum class Pattern { BAMBOO, DOTS, CHECKER, STRIPES };
    static std::shared_ptr<Texture> Painted(Pattern pattern);
};

} // namespace spanfall
