#include "engine/ui/Text.h"

#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"

#include <algorithm>

namespace spanfall {

void Text::SetText(std::string utf8) {
    if (utf8 == content)
        return;
    Fonts::AddGlyphs(utf8);
    content = std::move(utf8);
}

float Text::BlockTop(const Rect& pixels) const {
    int row = static_cast<int>(alignment) / 3;
    float blockHeight = laidSize * lineSpacing * static_cast<float>(laidOut.size());
    return row == 0   ? pixels.yMax()
           : row == 1 ? pixels.center().y + blockHeight * 0.5f
                      : pixels.y + blockHeight;
}

Rect Text::PaintedRect(const Rect& pixels) const {
    if (laidOut.empty() || content.empty())
        return {};
    int column = static_cast<int>(alignment) % 3;
    float width = 0;
    for (const TextLine& line : laidOut)
        width = std::max(width, line.width);
    float left = column == 0   ? pixels.x
                 : column == 1 ? pixels.center().x - width * 0.5f
                               : pixels.xMax() - width;
    float height = laidSize * lineSpacing * static_cast<float>(laidOut.size());
    return {left, BlockTop(pixels) - height, width, height};
}

void Text::Paint(Painter& painter, const Rect& pixels, Color tint, float pixelsPerUnit) {
    if (content.empty())
        return;
    float sizePx = std::max(1.0f, fontSize * pixelsPerUnit);
    float maxWidth = wrap ? pixels.width : 0;
    if (laidText != content || laidColor != color || laidSize != sizePx || laidWidth != maxWidth ||
        laidRich != richText || laidBold != bold || laidWrap != wrap || laidFonts != Fonts::revision()) {
        std::vector<TextRun> runs =
            richText ? RichText::Parse(content, color, bold) : std::vector<TextRun>{{content, color, bold}};
        laidOut = TextLayout::Lines(runs, maxWidth, [&](uint32_t cp) { return painter.Advance(cp, sizePx); });
        laidText = content;
        laidColor = color;
        laidSize = sizePx;
        laidWidth = maxWidth;
        laidRich = richText;
        laidBold = bold;
        laidWrap = wrap;
        laidFonts = Fonts::revision();
    }

    int column = static_cast<int>(alignment) % 3;
    float lineHeight = sizePx * lineSpacing;
    float top = BlockTop(pixels);
    float boldOffset = std::max(1.0f, sizePx / 24.0f);
    for (const TextLine& line : laidOut) {
        float left = column == 0   ? pixels.x
                     : column == 1 ? pixels.center().x - line.width * 0.5f
                                   : pixels.xMax() - line.width;
        for (const TextSegment& segment : line.segments) {
            Color c = Multiply(segment.color, tint);
            if (c.a <= 0)
                continue;
            painter.Glyphs(segment.text, {left + segment.x, top}, sizePx, c);
            if (segment.bold)
                painter.Glyphs(segment.text, {left + segment.x + boldOffset, top}, sizePx, c);
        }
        top -= lineHeight;
    }
}

} // namespace spanfall
