/*
 * Splits marked-up text into runs of one look in a single pass from left to right. Characters
 * gather in `pending`; a recognised tag first flushes them with the look in force, then changes
 * the colour stack or the bold depth. The two are tracked apart, so bold and colour tags may close
 * in either order.
 */
#include "engine/ui/RichText.h"

namespace spanfall {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool RichText::ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9)
        return false;
    if (hex[0] != '#')
        return false;
    float channels[4] = {1, 1, 1, 1};
    // Each step reads the two digits after position i: "#FF8000" gives 1, 128 / 255 and 0, and
    // alpha keeps its preset 1. `out` is written only after every digit has passed.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = HexDigit(hex[i + 1]), lo = i + 2 < hex.size() ? HexDigit(hex[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom of the stack: a closing colour tag with no opener is not
    // taken as a tag and remains as text.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        bool bold = baseBold || boldDepth > 0;
        // Joining equal looks means that tags around nothing do not split the text into needless
        // runs.
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().bold == bold)
            runs.back().text += pending;
        else
            runs.push_back({pending, colors.back(), bold});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                bool known = true;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only the '<' is taken here, so a real tag that starts before the same
        // '>' is still found.
        pending += text[i++];
    }
    flush();
    return runs;
}

} // namespace spanfall
