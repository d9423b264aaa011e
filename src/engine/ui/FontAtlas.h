#pragma once

#include "engine/ui/FontFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace spanfall {

/// Keeps a Dear ImGui font atlas in step with the Fonts registry: the located CJK font with
/// every needed character, or, when no usable font exists, ImGui's built-in Latin font
/// after one clear log line. Never fails: some font is always there after Refresh.
class FontAtlas {
public:
    /// Glyphs are rasterised at this size and scaled when drawn.
    static constexpr float PIXEL_SIZE = 48;

    /// Rebuilds `atlas` if the registry changed since the last build; true when it did.
    bool Refresh(ImFontAtlas& atlas);
    ImFont* font() const { return loaded; }
    bool usingFallback() const { return fallback; }
    int builds() const { return buildCount; }

private:
    void LoadFallback(ImFontAtlas& atlas);

    uint64_t builtRevision = 0;
    ImFont* loaded = nullptr;
    bool fallback = false;
    int buildCount = 0;
    std::string lastProblem;
    // The font file as last read: a rebuild for new characters reads nothing from disk.
    std::string filePath;
    FontFile file;
    std::vector<uint16_t> ranges;
};

} // namespace spanfall
