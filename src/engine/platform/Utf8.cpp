/*
 * Decodes, encodes and cuts UTF-8 text. Next is the shared decoder: Decode, DropLast, Length and
 * ValidUtf8 step through the text with it, so they agree on where each code point ends. Every call
 * moves the offset forward by at least one byte, which is what ends their loops. Utf8Prefix
 * decodes nothing and looks only at byte classes near the cut.
 */
#include "engine/platform/Utf8.h"

namespace spanfall {

namespace {
constexpr uint32_t REPLACEMENT = 0xFFFD;
}

// The offset must be below text.size(), because the lead byte is read before any length check.
uint32_t Utf8::Next(std::string_view text, size_t& offset) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(offset);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // Every byte of a malformed sequence is one mark; decoding goes on with the next byte.
    const size_t start = offset++;
    if (extra == 0)
        return lead;
    // A stray continuation byte, or a sequence cut short by the end of the text.
    if (extra < 0 || start + static_cast<size_t>(extra) >= text.size())
        return REPLACEMENT;
    // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, leaving 2; the loop then
    // gives 0x82 and 0x20AC.
    uint32_t cp = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(start + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80)
            return REPLACEMENT;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The shortest form only (C0 80 is not U+0000), no UTF-16 surrogates, nothing past U+10FFFF.
    static constexpr uint32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    if (cp < SMALLEST[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return REPLACEMENT;
    // Only a valid sequence is skipped whole; the failure returns above leave the offset one past
    // the lead.
    offset = start + static_cast<size_t>(extra) + 1;
    return cp;
}

std::vector<uint32_t> Utf8::Decode(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::DropLast(std::string_view text) {
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        last = i;
        Next(text, i);
    }
    return std::string(text.substr(0, last));
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n)
        Next(text, i);
    return n;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    // A malformed byte grows into a three-byte mark, so the result may outgrow this reserve.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        Utf8::Append(out, Utf8::Next(text, i));
    return out;
}

std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // text[end] is the first byte left out; a continuation byte there means the cut splits a
    // sequence. E2 82 AC with maxBytes 2 backs up to 0, giving an empty prefix.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace spanfall
