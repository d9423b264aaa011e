/*
 * Rebuilds a Dear ImGui atlas whenever the font registry's revision changes. Refresh locates a
 * font, reads it if needed, turns the needed characters into ranges and rasterises them, and a
 * failure on the way ends in LoadFallback. Each rebuild clears the atlas, so a pointer taken from
 * font() earlier must not be kept across a Refresh that returns true.
 */
#include "engine/ui/FontAtlas.h"

#include "engine/platform/Log.h"
#include "engine/ui/Fonts.h"

#include <imgui.h>

#include <cstring>

namespace spanfall {

namespace {
// Refresh passes the 16-bit range list to ImGui through a cast, which would be misread if ImWchar
// had another size.
static_assert(sizeof(ImWchar) == sizeof(uint16_t), "the atlas ranges are built as 16-bit code points");
}

void FontAtlas::LoadFallback(ImFontAtlas& atlas) {
    atlas.Clear();
    loaded = atlas.AddFontDefault();
    fallback = true;
    atlas.Build();
}

bool FontAtlas::Refresh(ImFontAtlas& atlas) {
    if (loaded && builtRevision == Fonts::revision())
        return false;
    // Recorded before the outcome is known, so a failing font is not tried again until the
    // registry changes.
    builtRevision = Fonts::revision();
    ++buildCount;

    std::string path = Fonts::Locate();
    std::string problem;
    if (path.empty()) {
        problem = "no Chinese-capable font was found (install fonts-wqy-microhei or fonts-noto-cjk)";
    } else {
        if (path != filePath || !file.ok()) {
            file = FontFile::Read(path);
            filePath = path;
        }
        if (!file.ok())
            problem = "the font " + path + " is unusable: " + file.problem;
    }
    if (!problem.empty()) {
        // The same problem is logged once, not at every rebuild.
        if (problem != lastProblem)
            Log::Warning(problem + "; using the built-in Latin font, Chinese text will not show");
        lastProblem = problem;
        LoadFallback(atlas);
        return true;
    }
    lastProblem.clear();

    // Consecutive code points become one range: the atlas wants [first, last] pairs ending in 0.
    ranges.clear();
    // Code points 65, 66, 67 and 70 become 65, 67, 70, 70 and the closing 0.
    for (uint32_t cp : Fonts::Codepoints()) {
        if (!ranges.empty() && static_cast<uint32_t>(ranges.back()) + 1 == cp)
            ranges.back() = static_cast<uint16_t>(cp);
        else {
            ranges.push_back(static_cast<uint16_t>(cp));
            ranges.push_back(static_cast<uint16_t>(cp));
        }
    }
    ranges.push_back(0);

    atlas.Clear();
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    config.FontDataOwnedByAtlas = true;
    // The atlas frees this copy with ImGui's own allocator, so it must come from IM_ALLOC; the
    // file's bytes stay available for the next rebuild.
    void* data = IM_ALLOC(file.bytes.size());
    std::memcpy(data, file.bytes.data(), file.bytes.size());
    loaded = atlas.AddFontFromMemoryTTF(data, static_cast<int>(file.bytes.size()), PIXEL_SIZE, &config,
                                        reinterpret_cast<const ImWchar*>(ranges.data()));
    fallback = false;
    if (!loaded || !atlas.Build()) {
        Log::Warning("the font " + path + " could not be rasterised; using the built-in Latin font");
        LoadFallback(atlas);
    }
    return true;
}

} // namespace spanfall
