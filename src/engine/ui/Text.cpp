/*
 * Lays out a label's text and draws it, keeping the lines between paints. Paint compares the
 * inputs of the last layout with the current ones and, when one differs, parses the text into runs
 * and breaks them into lines, or has FitLines squeeze them into one. Drawing then uses `laidSize`,
 * the size the layout settled on, which can be smaller than the one asked for. BlockTop and
 * PaintedRect read the same stored lines, so they describe the last layout.
 */
#include "engine/ui/Text.h"

#include "engine/platform/Utf8.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"

#include <algorithm>

namespace spanfall {

namespace {
constexpr const char* ELLIPSIS = "\u2026";

float Widest(const std::vector<TextLine>& lines) {
    float width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    return width;
}

/// Drops the last character of the last run that has one; false when nothing is left.
bool DropLastCharacter(std::vector<TextRun>& runs) {
    // Runs emptied by earlier calls are skipped, so repeated calls eat the text backwards across
    // runs.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if (!run->text.empty()) {
            run->text = Utf8::DropLast(run->text);
            return true;
        }
    return false;
}
} // namespace

void Text::SetText(std::string utf8) {
    if (utf8 == content)
        return;
    // Must come before the move below, which leaves `utf8` without its text.
    Fonts::AddGlyphs(utf8);
    content = std::move(utf8);
}

float Text::BlockTop(const Rect& pixels) const {
    // Row and column come from the order of TextAnchor, three to a row: MiddleRight is 5, so row 1
    // and column 2. Reordering the enum breaks the alignment.
    int row = static_cast<int>(alignment) / 3;
    float blockHeight = laidSize * lineSpacing * static_cast<float>(laidOut.size());
    return row == 0   ? pixels.yMax()
           : row == 1 ? pixels.center().y + blockHeight * 0.5f
                      : pixels.y + blockHeight;
}

Rect Text::PaintedRect(const Rect& pixels) const {
    // Paint returns early on empty text and leaves the old lines in place, so `content` has to be
    // tested as well.
    if (laidOut.empty() || content.empty())
        return {};
    int column = static_cast<int>(alignment) % 3;
    float width = Widest(laidOut);
    float left = column == 0   ? pixels.x
                 : column == 1 ? pixels.center().x - width * 0.5f
                               : pixels.xMax() - width;
    float height = laidSize * lineSpacing * static_cast<float>(laidOut.size());
    return {left, BlockTop(pixels) - height, width, height};
}

std::vector<TextLine> Text::FitLines(std::vector<TextRun> runs, float sizePx, float width,
                                     const std::function<float(uint32_t, float)>& advance) {
    // One line: line breaks read as spaces.
    for (TextRun& run : runs)
        std::replace(run.text.begin(), run.text.end(), '\n', ' ');
    laidSize = sizePx;
    // Shrunk to the exact width, a line may come out a rounding error wider.
    auto fits = [width](const std::vector<TextLine>& lines) { return Widest(lines) <= width + 0.01f; };
    auto at = [&](float size) { return [&, size](uint32_t cp) { return advance(cp, size); }; };
    std::vector<TextLine> lines = TextLayout::Lines(runs, 0, at(laidSize));
    float wide = Widest(lines);
    if (fits(lines) || wide <= 0)
        return lines;
    // Text 200 wide at 40 px shrinks to 32 px for a width of 160. For a width of 100 it would need
    // 20 px, but a minFitScale of 0.7 stops it at 28 px and the text is cut instead.
    laidSize = std::max(sizePx * std::clamp(minFitScale, 0.1f, 1.0f), sizePx * width / wide);
    lines = TextLayout::Lines(runs, 0, at(laidSize));
    if (fits(lines))
        return lines;
    Fonts::AddGlyphs(ELLIPSIS);
    // Each round shortens `runs` itself and adds the ellipsis to a copy, so only one ellipsis is
    // ever measured. It goes on the last run, even an emptied one, and takes that run's look.
    while (DropLastCharacter(runs)) {
        std::vector<TextRun> cut = runs;
        cut.back().text += ELLIPSIS;
        lines = TextLayout::Lines(cut, 0, at(laidSize));
        if (fits(lines))
            return lines;
    }
    // Reached when even the ellipsis alone is too wide; it is returned anyway.
    return lines;
}

void Text::Paint(Painter& painter, const Rect& pixels, Color tint, float pixelsPerUnit) {
    if (content.empty())
        return;
    float sizePx = std::max(1.0f, fontSize * pixelsPerUnit);
    // A width of 0 tells TextLayout not to wrap.
    float maxWidth = wrap || fitWidth ? pixels.width : 0;
    // The requested size is compared, not `laidSize`: a label shrunk by FitLines would otherwise
    // be laid out again on each paint. Tint, alignment and lineSpacing are absent because they are
    // applied while drawing.
    if (laidText != content || laidColor != color || laidRequest != sizePx || laidWidth != maxWidth ||
        laidRich != richText || laidBold != bold || laidWrap != wrap || laidFit != fitWidth ||
        laidFonts != Fonts::revision()) {
        std::vector<TextRun> runs =
            richText ? RichText::Parse(content, color, bold) : std::vector<TextRun>{{content, color, bold}};
        if (fitWidth) {
            laidOut = FitLines(std::move(runs), sizePx, maxWidth,
                               [&](uint32_t cp, float size) { return painter.Advance(cp, size); });
        } else {
            laidOut =
                TextLayout::Lines(runs, maxWidth, [&](uint32_t cp) { return painter.Advance(cp, sizePx); });
            laidSize = sizePx;
        }
        laidText = content;
        laidColor = color;
        laidRequest = sizePx;
        laidWidth = maxWidth;
        laidRich = richText;
        laidBold = bold;
        laidWrap = wrap;
        laidFit = fitWidth;
        laidFonts = Fonts::revision();
    }
    sizePx = laidSize;

    int column = static_cast<int>(alignment) % 3;
    float lineHeight = sizePx * lineSpacing;
    float top = BlockTop(pixels);
    // Bold is the same text drawn twice, the second time shifted right: 2 pixels at size 48, and
    // at least 1. Line widths do not include the shift.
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
        // y points up, so the next line lies at a smaller y.
        top -= lineHeight;
    }
}

} // namespace spanfall
