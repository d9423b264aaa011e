#pragma once

#include <string>
#include <string_view>

namespace spanfall {

/// `text` with every byte that is not part of a well-formed UTF-8 sequence (stray
/// continuation bytes, truncated, overlong or surrogate forms, 0xF8..0xFF) replaced by
/// U+FFFD, so that it can go into a report or a log whatever the file system or the store held.
std::string ValidUtf8(std::string_view text);

/// The longest prefix of `text` of at most `maxBytes` that does not cut a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

} // namespace spanfall
