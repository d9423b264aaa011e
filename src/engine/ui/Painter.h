#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace spanfall {

class Texture;

/// What widgets draw with. Every rectangle is in screen pixels from the bottom left; the
/// implementation (ImGuiPainter) turns them into Dear ImGui draw commands.
class Painter {
public:
    virtual ~Painter() = default;

    virtual void FillRect(const Rect& pixels, Color color, float cornerRadiusPixels) = 0;
    /// Draws `texture` (uv from the bottom left) tinted by `color`.
    virtual void TextureRect(const Rect& pixels, const Texture& texture, Vector2 uvMin, Vector2 uvMax,
                             Color color) = 0;
    /// Draws a built-in icon by name; false when there is no icon of that name.
    virtual bool Icon(const std::string& name, const Rect& pixels, Color color) = 0;
    /// Draws one line of UTF-8 text whose line box has its top-left corner at `topLeft`.
    virtual void Glyphs(std::string_view utf8, Vector2 topLeft, float sizePixels, Color color) = 0;
    /// Advance of one code point at `sizePixels`.
    virtual float Advance(uint32_t codepoint, float sizePixels) = 0;
    /// Drawing outside `pixels` (intersected with the current clip) is cut off until PopClip.
    virtual void PushClip(const Rect& pixels) = 0;
    virtual void PopClip() = 0;
};

} // namespace spanfall
