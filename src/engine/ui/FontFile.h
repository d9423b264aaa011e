#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

/// A font file read into memory and checked before any rasteriser touches it: the table
/// directory must lie inside the file, so a truncated or damaged file is refused instead of
/// being read past its end.
struct FontFile {
    std::vector<unsigned char> bytes;
    /// Why the file was refused; empty when it is usable.
    std::string problem;

    static FontFile Read(const std::string& path);
    bool ok() const { return problem.empty(); }
    /// Whether the first face has a glyph for `codepoint`.
    bool HasGlyph(uint32_t codepoint) const;
};

} // namespace spanfall
