#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

/// UTF-8 helpers for text widgets. A malformed byte decodes as U+FFFD and decoding goes on
/// with the next byte, so damaged text shows a mark instead of stopping. Malformed includes
/// overlong forms (C0 80), UTF-16 surrogates (ED A0 80) and code points past U+10FFFF.
struct Utf8 {
    static std::vector<uint32_t> Decode(std::string_view text);
    /// Decodes the code point at `offset` and moves `offset` past it.
    static uint32_t Next(std::string_view text, size_t& offset);
    static void Append(std::string& out, uint32_t codepoint);
    /// `text` without its last code point (for backspace).
    static std::string DropLast(std::string_view text);
    static size_t Length(std::string_view text);
};

/// `text` with every byte that is not part of a well-formed UTF-8 sequence (stray
/// continuation bytes, truncated, overlong or surrogate forms, 0xF8..0xFF) replaced by
/// U+FFFD, so that it can go into a report or a log whatever the file system or the store held.
std::string ValidUtf8(std::string_view text);

/// The longest prefix of `text` of at most `maxBytes` that does not cut a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

} // namespace spanfall
