/*
 * Loads a font file into memory and decides whether it can be used, reporting failure as text in
 * the problem field. Read checks the size, then the table directory of each face, and asks
 * stb_truetype to open the font only when those checks pass. That order matters because
 * stb_truetype does no bounds checking of its own on the data.
 */
#include "engine/ui/FontFile.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>

namespace spanfall {

namespace {
// Font files store numbers with the highest byte first. The caller must make sure that four bytes
// exist at the position.
uint32_t Read32(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}
uint16_t Read16(const std::vector<unsigned char>& b, size_t at) {
    return uint16_t((b[at] << 8) | b[at + 1]);
}

// Checks one face's table directory at `offset`; returns a problem or empty.
std::string CheckFace(const std::vector<unsigned char>& b, size_t offset) {
    if (offset + 12 > b.size())
        return "face header past the end of the file";
    uint32_t version = Read32(b, offset);
    if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */)
        return "not a TrueType or OpenType font";
    size_t tables = Read16(b, offset + 4);
    // Each table record takes 16 bytes after the 12-byte header, so 10 tables at offset 0 need 172
    // bytes.
    if (tables == 0 || offset + 12 + 16 * tables > b.size())
        return "table directory past the end of the file";
    for (size_t i = 0; i < tables; ++i) {
        size_t record = offset + 12 + 16 * i;
        // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and slip past the
        // check.
        uint64_t start = Read32(b, record + 8), length = Read32(b, record + 12);
        if (start + length > b.size())
            return "a font table lies past the end of the file (truncated?)";
    }
    return {};
}
} // namespace

FontFile FontFile::Read(const std::string& path) {
    FontFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.problem = "cannot be opened";
        return file;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        file.bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(file.bytes.data()), size);
        // Trimmed to the bytes actually read, so that a short read is not padded with zeros.
        file.bytes.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.gcount())));
    }
    const auto& b = file.bytes;
    if (b.size() < 12) {
        file.problem = "too short to be a font";
        return file;
    }
    if (Read32(b, 0) == 0x74746366 /* ttcf */) {
        size_t faces = Read32(b, 8);
        // Each face has a 4-byte offset after the 12-byte header, so two faces need 20 bytes.
        if (faces == 0 || 12 + 4 * faces > b.size()) {
            file.problem = "damaged font collection header";
            return file;
        }
        // Stops at the first bad face, which rejects the whole collection.
        for (size_t i = 0; i < faces && file.problem.empty(); ++i)
            file.problem = CheckFace(b, Read32(b, 12 + 4 * i));
    } else {
        file.problem = CheckFace(b, 0);
    }
    if (file.ok()) {
        stbtt_fontinfo info;
        int offset = stbtt_GetFontOffsetForIndex(b.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, b.data(), offset))
            file.problem = "the rasteriser cannot read it";
    }
    return file;
}

// Looks only at the first face and sets up the font anew on each call. Glyph index 0 stands for a
// missing character, so it counts as not found.
bool FontFile::HasGlyph(uint32_t codepoint) const {
    if (!ok())
        return false;
    stbtt_fontinfo info;
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset))
        return false;
    return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0;
}

} // namespace spanfall
