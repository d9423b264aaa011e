#pragma once

#include "engine/ui/Painter.h"

#include <cstdint>
#include <functional>

struct ImDrawList;
struct ImFont;

namespace spanfall {

/// Paints into a Dear ImGui draw list: flips our y-up pixels to ImGui's y-down ones and
/// draws the built-in icons from simple shapes.
class ImGuiPainter : public Painter {
public:
    using TextureLookup = std::function<uint64_t(const Texture&)>;

    ImGuiPainter(ImDrawList& list, ImFont& font, float displayHeight, const TextureLookup& lookup)
        : drawList(list), font(font), height(displayHeight), textures(lookup) {}

    void FillRect(const Rect& pixels, Color color, float cornerRadiusPixels) override;
    void TextureRect(const Rect& pixels, const Texture& texture, Vector2 uvMin, Vector2 uvMax,
                     Color color) override;
    bool Icon(const std::string& name, const Rect& pixels, Color color) override;
    void Glyphs(std::string_view utf8, Vector2 topLeft, float sizePixels, Color color) override;
    float Advance(uint32_t codepoint, float sizePixels) override;
    void PushClip(const Rect& pixels) override;
    void PopClip() override;

private:
    ImDrawList& drawList;
    ImFont& font;
    float height;
    const TextureLookup& textures;
};

} // namespace spanfall
