#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spanfall {

/// An RGBA8 image in memory, rows from the bottom up (as OpenGL reads them). The renderer
/// uploads it on first use and again after every change.
class Texture {
public:
    Texture(std::string textureName, int width, int height);

    /// A built-in texture made by our own code at start-up: "wood", "iron", "ground",
    /// "water", "white". An unknown name logs once and gives "white".
    static std::shared_ptr<Texture> Builtin(const std::string& name);

    std::string name;
    int width() const { return w; }
    int height() const { return h; }
    const std::vector<uint8_t>& pixels() const { return rgba; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    uint64_t revision() const { return rev; }

private:
    int w, h;
    std::vector<uint8_t> rgba;
    uint64_t rev = 0;
};

} // namespace spanfall
