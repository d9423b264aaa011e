#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

/// Which characters the UI font atlas must hold, and which font file to take them from.
/// Rasterising every Chinese character would make start-up slow, so the atlas holds a base
/// set (ASCII, Latin-1, CJK punctuation, full-width forms) plus every character registered
/// here: the game registers its strings at start-up, and every text set on a Text widget is
/// registered too. The UI rebuilds its atlas (at most once a frame) when new ones appear.
/// Main thread only; the registry lives as long as the process.
class Fonts {
public:
    static void AddGlyphs(std::string_view utf8);
    static bool Has(uint32_t codepoint);
    /// The base set plus every registered character, sorted.
    static std::vector<uint32_t> Codepoints();
    /// Grows each time a character new to the registry arrives.
    static uint64_t revision();

    /// Uses this font file instead of searching (a test, a command-line choice); an empty
    /// path searches again. Takes effect at the next atlas build.
    static void SetFontFile(std::string path);
    /// The font file the next atlas build loads: the chosen one, else the Chinese face that
    /// fontconfig offers for the registered characters (FontLookup, searched once per
    /// process); empty when there is none.
    static std::string Locate();
    /// Whether `path` is a readable font file (TrueType, OpenType or a collection) that has
    /// Chinese characters; false for a missing, damaged or Latin-only file.
    static bool IsChineseFont(const std::string& path);
};

} // namespace spanfall
