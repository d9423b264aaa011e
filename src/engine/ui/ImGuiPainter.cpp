/*
 * Translates the UI's drawing calls into ImGui draw list primitives. Rectangles arrive with y
 * pointing up from the bottom edge, so each call subtracts from the display height, and the upper
 * edge, yMax, becomes ImGui's smaller y. Colours are packed to 8 bits per channel on the way. The
 * painter holds references to the list, the font and the texture lookup, so these must outlive it.
 */
#include "engine/ui/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spanfall {

namespace {
// Clamping keeps a channel above 1 from spilling into its neighbour's bits: 1.2 would give 306,
// which does not fit in a byte. Rounding turns 0.5 (127.5) into 128.
ImU32 ToU32(Color c) {
    auto channel = [](float v) {
        return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

constexpr float PI = std::numbers::pi_v<float>;
} // namespace

// On a display 720 high, a rectangle with y 100 and height 50 runs from 570 down to 620. The
// radius is capped at half the shorter side, where the ends become semicircles.
void ImGuiPainter::FillRect(const Rect& r, Color color, float cornerRadiusPixels) {
    drawList.AddRectFilled({r.x, height - r.yMax()}, {r.xMax(), height - r.y}, ToU32(color),
                           std::min(cornerRadiusPixels, std::min(r.width, r.height) * 0.5f));
}

void ImGuiPainter::TextureRect(const Rect& r, const Texture& texture, Vector2 uvMin, Vector2 uvMax,
                               Color color) {
    // An empty lookup must not be called, as it would throw. It counts as id 0, and the area is
    // filled with the plain colour.
    uint64_t id = textures ? textures(texture) : 0;
    if (id == 0) {
        FillRect(r, color, 0);
        return;
    }
    // Textures store rows from the bottom up: the top-left corner shows (uMin, vMax).
    drawList.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), {r.x, height - r.yMax()},
                      {r.xMax(), height - r.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y}, ToU32(color));
}

// Draws the named icon, or draws nothing and returns false for an unknown name so that the caller
// can choose a substitute.
bool ImGuiPainter::Icon(const std::string& name, const Rect& r, Color color) {
    ImU32 col = ToU32(color);
    ImU32 shade = ToU32({color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a});
    // The shorter side sets the size, so an icon keeps its proportions and sits centred in a wider
    // or taller rectangle.
    float size = std::min(r.width, r.height);
    float radius = size * 0.5f;
    ImVec2 c{r.center().x, height - r.center().y};
    // Points of the icon's square, in fractions of its size from the centre, y down.
    auto at = [&](float fx, float fy) { return ImVec2{c.x + fx * size, c.y + fy * size}; };
    // At least one pixel, so that small icons keep their lines: a size of 5 would otherwise give
    // 0.6.
    float stroke = std::max(1.0f, size * 0.12f);
    if (name == "circle") {
        drawList.AddCircleFilled(c, radius, col, 48);
    } else if (name == "ring") {
        // ImGui centres the stroke on the radius, so it is moved in by half. At size 100 the
        // stroke is 12 and the radius 44, which covers 38 to 50 and stays inside the square.
        drawList.AddCircle(c, radius - stroke * 0.5f, col, 48, stroke);
    } else if (name == "rounded") {
        FillRect(r, color, size * 0.25f);
    } else if (name == "coin") {
        drawList.AddCircleFilled(c, radius, col, 48);
        drawList.AddCircle(c, radius * 0.72f, shade, 48, stroke * 0.6f);
    } else if (name == "star") {
        ImVec2 points[10];
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between tip and notch. Starting at minus 90
            // degrees puts the first tip at the top, as y points down.
            float angle = -PI / 2 + static_cast<float>(i) * PI / 5;
            float reach = i % 2 == 0 ? radius : radius * 0.45f;
            points[i] = {c.x + std::cos(angle) * reach, c.y + std::sin(angle) * reach};
        }
        // A star is not convex, so it is filled as triangles around the centre; the modulo joins
        // the last point to the first.
        for (int i = 0; i < 10; ++i)
            drawList.AddTriangleFilled(c, points[i], points[(i + 1) % 10], col);
    } else if (name == "arrow_left") {
        drawList.AddTriangleFilled(at(0.3f, -0.4f), at(-0.35f, 0), at(0.3f, 0.4f), col);
    } else if (name == "arrow_right" || name == "play") {
        drawList.AddTriangleFilled(at(-0.3f, -0.4f), at(0.35f, 0), at(-0.3f, 0.4f), col);
    } else if (name == "arrow_up") {
        drawList.AddTriangleFilled(at(-0.4f, 0.3f), at(0, -0.35f), at(0.4f, 0.3f), col);
    } else if (name == "arrow_down") {
        drawList.AddTriangleFilled(at(-0.4f, -0.3f), at(0, 0.35f), at(0.4f, -0.3f), col);
    } else if (name == "check") {
        ImVec2 points[3] = {at(-0.35f, 0), at(-0.1f, 0.25f), at(0.38f, -0.28f)};
        drawList.AddPolyline(points, 3, col, 0, stroke);
    } else if (name == "cross") {
        drawList.AddLine(at(-0.32f, -0.32f), at(0.32f, 0.32f), col, stroke);
        drawList.AddLine(at(-0.32f, 0.32f), at(0.32f, -0.32f), col, stroke);
    } else if (name == "pause") {
        drawList.AddRectFilled(at(-0.3f, -0.35f), at(-0.08f, 0.35f), col);
        drawList.AddRectFilled(at(0.08f, -0.35f), at(0.3f, 0.35f), col);
    } else if (name == "lock") {
        drawList.AddRectFilled(at(-0.35f, -0.05f), at(0.35f, 0.45f), col, size * 0.06f);
        // With y pointing down, the angles from PI to 2 PI trace the upper half of the circle, so
        // the shackle rises from the top edge of the body. PathStroke draws the arc and empties
        // the path.
        drawList.PathArcTo(at(0, -0.05f), size * 0.22f, PI, 2 * PI, 16);
        drawList.PathStroke(col, 0, stroke);
    } else if (name == "gear") {
        for (int i = 0; i < 8; ++i) {
            float angle = static_cast<float>(i) * PI / 4;
            // Here d points outwards along the tooth and n runs across it, so each quad is a tooth
            // turned to its own angle.
            ImVec2 d{std::cos(angle), std::sin(angle)}, n{-d.y, d.x};
            float in = radius * 0.6f, out = radius, half = radius * 0.14f;
            drawList.AddQuadFilled({c.x + d.x * in - n.x * half, c.y + d.y * in - n.y * half},
                                   {c.x + d.x * out - n.x * half, c.y + d.y * out - n.y * half},
                                   {c.x + d.x * out + n.x * half, c.y + d.y * out + n.y * half},
                                   {c.x + d.x * in + n.x * half, c.y + d.y * in + n.y * half}, col);
        }
        // The ring covers 0.4 to 0.7 of the radius and so overlaps the teeth, which start at 0.6,
        // leaving no gap.
        drawList.AddCircle(c, radius * 0.55f, col, 32, radius * 0.3f);
    } else if (name == "heart") {
        // Two circles form the lobes, and the triangle, nearly as wide as both together, closes
        // them to a point.
        drawList.AddCircleFilled(at(-0.2f, -0.12f), size * 0.22f, col, 24);
        drawList.AddCircleFilled(at(0.2f, -0.12f), size * 0.22f, col, 24);
        drawList.AddTriangleFilled(at(-0.41f, -0.05f), at(0.41f, -0.05f), at(0, 0.42f), col);
    } else {
        return false;
    }
    return true;
}

// The end pointer is passed because a string_view need not end in a null byte.
void ImGuiPainter::Glyphs(std::string_view utf8, Vector2 topLeft, float sizePixels, Color color) {
    drawList.AddText(&font, sizePixels, {topLeft.x, height - topLeft.y}, ToU32(color), utf8.data(),
                     utf8.data() + utf8.size());
}

// Scales the advance from the size the font was loaded at: 10 pixels at size 20 becomes 15 at size
// 30. Code points above 0xFFFF get the fallback glyph's width.
float ImGuiPainter::Advance(uint32_t codepoint, float sizePixels) {
    float advance =
        codepoint <= 0xFFFF ? font.GetCharAdvance(static_cast<ImWchar>(codepoint)) : font.FallbackAdvanceX;
    return advance * sizePixels / font.FontSize;
}

// The last argument intersects the new clip with the current one, so a nested clip can only shrink
// the area. Each call needs a matching PopClip.
void ImGuiPainter::PushClip(const Rect& r) {
    drawList.PushClipRect({r.x, height - r.yMax()}, {r.xMax(), height - r.y}, true);
}

void ImGuiPainter::PopClip() {
    drawList.PopClipRect();
}

} // namespace spanfall
