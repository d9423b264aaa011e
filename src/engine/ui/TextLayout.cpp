#include "engine/ui/TextLayout.h"

#include "engine/platform/Utf8.h"

namespace spanfall {

namespace {
// A flat list of characters with their look, which makes breaking simple.
struct Glyph {
    uint32_t cp;
    size_t run;
    float advance;
};

void Emit(std::vector<TextLine>& lines, const std::vector<TextRun>& runs, const std::vector<Glyph>& glyphs,
          size_t begin, size_t end) {
    TextLine line;
    for (size_t i = begin; i < end; ++i) {
        const Glyph& g = glyphs[i];
        if (line.segments.empty() || line.segments.back().color != runs[g.run].color ||
            line.segments.back().bold != runs[g.run].bold) {
            line.segments.push_back({"", runs[g.run].color, runs[g.run].bold, line.width, 0});
        }
        Utf8::Append(line.segments.back().text, g.cp);
        line.segments.back().width += g.advance;
        line.width += g.advance;
    }
    lines.push_back(std::move(line));
}

// Marks that close a phrase belong to the character before them, never to a line's start.
bool IsClosing(uint32_t cp) {
    for (uint32_t c : U"，。！？、」』）》：；,.!?:;)")
        if (c != 0 && c == cp)
            return true;
    return false;
}

// Where to break before glyph `at`: one character earlier per closing mark at the break, so
// the mark moves down with the word it closes; at `at` when the line is all marks.
size_t BreakBefore(const std::vector<Glyph>& glyphs, size_t start, size_t at) {
    size_t k = at;
    while (k > start + 1 && IsClosing(glyphs[k].cp))
        --k;
    return IsClosing(glyphs[k].cp) ? at : k;
}
} // namespace

std::vector<TextLine> TextLayout::Lines(const std::vector<TextRun>& runs, float maxWidth,
                                        const Advance& advance) {
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r)
        for (uint32_t cp : Utf8::Decode(runs[r].text))
            glyphs.push_back({cp, r, cp == '\n' ? 0.0f : advance(cp)});

    std::vector<TextLine> lines;
    size_t start = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cp == '\n') {
            Emit(lines, runs, glyphs, start, i);
            start = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (maxWidth > 0 && width + g.advance > maxWidth && i > start && g.cp != ' ') {
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                // Break at the last space; the space itself is dropped.
                Emit(lines, runs, glyphs, start, lastSpace);
                start = lastSpace + 1;
            } else {
                size_t at = BreakBefore(glyphs, start, i);
                Emit(lines, runs, glyphs, start, at);
                start = at;
            }
            width = 0;
            for (size_t k = start; k < i; ++k)
                width += glyphs[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (g.cp == ' ')
            lastSpace = i;
        width += g.advance;
    }
    Emit(lines, runs, glyphs, start, glyphs.size());
    return lines;
}

} // namespace spanfall
