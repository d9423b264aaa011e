/*
 * Settles on one font file path for Chinese text by scoring candidates on how many needed code
 * points they hold. The browser build walks folders and opens the files it finds there; the other
 * build lets fontconfig sort the candidates, counts from its character sets and opens just the
 * files that would become the new best. Both keep a running best that is replaced only by a
 * strictly higher count, so the earlier candidate wins a tie, and both return an empty string when
 * nothing qualifies.
 */
#include "engine/ui/FontLookup.h"

#include "engine/platform/Log.h"
#include "engine/ui/Fonts.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/AssetFolder.h"
#include "engine/ui/FontFile.h"

#include <filesystem>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <memory>

namespace spanfall {

#if defined(__EMSCRIPTEN__)

// The browser has no fontconfig: the font ships with the game's data, in its fonts folder.
std::string FontLookup::FindChinese(const std::vector<uint32_t>& needed,
                                    const std::vector<std::string>& folders) {
    std::vector<std::string> searched = folders;
    if (searched.empty())
        searched.push_back(AssetFolder::Path("fonts"));
    std::string best;
    size_t bestCovered = 0;
    for (const std::string& folder : searched) {
        // With an error code passed in, a folder that cannot be opened gives an empty range
        // instead of an exception, so the search moves on.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string file = entry.path().string();
            if (!Fonts::IsChineseFont(file))
                continue;
            FontFile font = FontFile::Read(file);
            size_t covered = 0;
            for (uint32_t cp : needed)
                covered += font.HasGlyph(cp) ? 1 : 0;
            // The empty check lets the first accepted file in even when it covers nothing; after
            // that, counts of 40, 55 and 55 leave the second file as best.
            if (best.empty() || covered > bestCovered) {
                best = file;
                bestCovered = covered;
            }
        }
    }
    if (best.empty())
        Log::Warning("fonts: no Chinese font in the game's fonts folder");
    return best;
}

#else

namespace {
struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The system's configuration, or one that knows only the fonts in `folders`.
std::unique_ptr<FcConfig, ConfigFree> Config(const std::vector<std::string>& folders) {
    // The caller owns the configuration returned here, so the same deleter suits both branches.
    if (folders.empty())
        return std::unique_ptr<FcConfig, ConfigFree>(FcInitLoadConfigAndFonts());
    std::unique_ptr<FcConfig, ConfigFree> config(FcConfigCreate());
    for (const std::string& folder : folders)
        if (config && !FcConfigAppFontAddDir(config.get(), reinterpret_cast<const FcChar8*>(folder.c_str())))
            Log::Warning("fonts: fontconfig cannot read the folder " + folder);
    return config;
}

size_t Covered(FcPattern* font, const std::vector<uint32_t>& needed) {
    // The set still belongs to the pattern, so it must not be destroyed here. A font without one
    // counts as covering nothing.
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return 0;
    size_t n = 0;
    for (uint32_t cp : needed)
        n += FcCharSetHasChar(chars, cp) ? 1 : 0;
    return n;
}
} // namespace

std::string FontLookup::FindChinese(const std::vector<uint32_t>& needed,
                                    const std::vector<std::string>& folders) {
    auto config = Config(folders);
    if (!config) {
        Log::Warning("fonts: fontconfig could not be set up");
        return {};
    }
    // Both substitutions must run before the sort: they fill in the configured rules and the
    // default values that fontconfig matches against.
    std::unique_ptr<FcPattern, PatternFree> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("sans:lang=zh-cn")));
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. With trimming, if one font held half of the characters and a
    // second the other half, a third font holding all of them would be dropped for adding nothing
    // new.
    std::unique_ptr<FcFontSet, FontSetFree> fonts(
        FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
    std::string best;
    size_t bestCovered = 0;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        int index = 0;
        // A pattern that states no index is taken as face 0.
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0))
            continue;
        size_t covered = Covered(font, needed);
        // The count is compared first because IsChineseFont reads the whole file.
        if ((best.empty() || covered > bestCovered) &&
            Fonts::IsChineseFont(reinterpret_cast<const char*>(file))) {
            // Copied into a string, since the font set that owns the path is freed on return.
            best = reinterpret_cast<const char*>(file);
            bestCovered = covered;
            if (covered == needed.size())
                break;
        }
    }
    return best;
}

#endif

} // namespace spanfall
