#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

/// A stretch of text with one look.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
};

/// The rich-text subset of our texts: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> and
/// <b> ... </b>, nestable. Anything else that looks like a tag (or a tag with a bad colour)
/// is kept as plain text, so a stray '<' in a message never disappears.
struct RichText {
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool baseBold);
    /// `#RRGGBB` or `#RRGGBBAA`; false for anything else.
    static bool ParseHexColor(std::string_view hex, Color& outColor);
};

} // namespace spanfall
