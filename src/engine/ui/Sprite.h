#pragma once

#include "engine/math/Vector.h"

#include <memory>
#include <string>

namespace spanfall {

class Texture;

/// What an Image shows: a built-in icon drawn by the UI itself (see ImGuiPainter for the
/// names: "circle", "ring", "rounded", "star", "arrow_left", "arrow_right", "arrow_up",
/// "arrow_down", "check", "cross", "lock", "coin", "play", "pause", "gear", "heart"), a
/// texture, or nothing (a plain coloured rectangle).
struct Sprite {
    std::string icon;
    std::shared_ptr<Texture> texture;
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};

    static Sprite Icon(std::string name) { return Sprite{std::move(name), nullptr}; }
    static Sprite FromTexture(std::shared_ptr<Texture> image) { return Sprite{"", std::move(image)}; }
    bool empty() const { return icon.empty() && !texture; }
};

} // namespace spanfall
