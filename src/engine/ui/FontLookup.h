#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

/// Asks the fontconfig library for a face that draws Chinese (zh-cn) text. In the browser,
/// which has no fontconfig, it looks among the font files of the game's data instead (the
/// `fonts` folder, or `folders`), for the one that holds the most of `needed`.
struct FontLookup {
    /// Among the fonts fontconfig knows (or, when `folders` is not empty, the fonts in those
    /// folders only), in fontconfig's order of preference for "sans:lang=zh-cn": the first
    /// face whose character set holds every code point in `needed`, else the one that holds
    /// the most. Only first faces of their files count (the atlas loads face 0), and only
    /// files that Fonts::IsChineseFont accepts, so a damaged or Latin-only file never wins.
    /// Empty when there is no such face.
    static std::string FindChinese(const std::vector<uint32_t>& needed,
                                   const std::vector<std::string>& folders = {});
};

} // namespace spanfall
