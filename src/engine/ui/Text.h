#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace spanfall {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A label. The text is UTF-8 with the rich-text subset of RichText when richText is on;
/// setting it registers its characters with the font atlas. Long lines wrap at the
/// widget's width unless wrap is off. Texts do not catch touches unless asked to.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return content; }
    void SetText(std::string utf8);

    /// Line height in canvas units.
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    bool wrap = true;
    /// One line that never leaves the widget's width (a name in a row): shrunk down to
    /// `minFitScale` of fontSize, and past that cut with an ellipsis. Wrap is ignored then.
    bool fitWidth = false;
    float minFitScale = 0.7f;
    float lineSpacing = 1;

    void Paint(Painter& painter, const Rect& pixels, Color tint, float pixelsPerUnit) override;

    /// The lines as last painted (for tests and for measuring).
    const std::vector<TextLine>& lines() const { return laidOut; }
    /// What the last painted lines cover inside `pixels` (the widget's rectangle then), by
    /// the alignment; empty before the first paint. It may reach past `pixels`.
    Rect PaintedRect(const Rect& pixels) const;

private:
    /// The top of the laid-out block inside `pixels`, by the vertical alignment.
    float BlockTop(const Rect& pixels) const;
    /// The runs laid out as fitWidth asks; sets laidSize to the size it needed.
    std::vector<TextLine> FitLines(std::vector<TextRun> runs, float sizePx, float width,
                                   const std::function<float(uint32_t, float)>& advance);

    std::string content;
    // Layout cache: recomputed when one of its inputs changes.
    std::vector<TextLine> laidOut;
    std::string laidText;
    Color laidColor{0, 0, 0, -1};
    float laidSize = -1, laidWidth = -1, laidRequest = -1;
    uint64_t laidFonts = 0;
    bool laidRich = false, laidBold = false, laidWrap = false, laidFit = false;
};

} // namespace spanfall
