#pragma once

#include "engine/ui/RichText.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace spanfall {

/// One piece of a laid-out line: a run's text placed at `x` pixels from the line's start.
struct TextSegment {
    std::string text;
    Color color;
    bool bold = false;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
};

/// Breaks runs into lines: at every '\n', and (when maxWidth > 0) before the word or, for
/// Chinese and other text without spaces, the character that would cross maxWidth; a
/// closing mark (，。！？、」』）》 and the like) is never the first of a line.
struct TextLayout {
    using Advance = std::function<float(uint32_t codepoint)>;
    static std::vector<TextLine> Lines(const std::vector<TextRun>& runs, float maxWidth,
                                       const Advance& advance);
};

} // namespace spanfall
