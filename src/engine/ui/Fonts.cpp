/*
 * Keeps one process-wide record of the characters the UI needs, a revision number and an optional
 * font path. Registering text or choosing a file raises the revision, which lets a caller notice
 * by comparison that an atlas built earlier is out of date. Locating the font reads the same
 * record, so characters registered before the first search influence which file is found.
 */
#include "engine/ui/Fonts.h"

#include "engine/platform/Utf8.h"
#include "engine/ui/FontFile.h"
#include "engine/ui/FontLookup.h"

#include <filesystem>
#include <set>

namespace spanfall {

namespace {
struct Registry {
    std::set<uint32_t> registered;
    uint64_t revision = 1;
    std::string chosenFile;
};

Registry& State() {
    static Registry registry;
    return registry;
}

bool InBaseSet(uint32_t cp) {
    return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0xFF) || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xFF01 && cp <= 0xFF5E) || cp == 0x2026 || cp == 0x2014 || cp == 0x201C || cp == 0x201D ||
           cp == 0x00D7 || cp == 0xFFFD;
}

} // namespace

void Fonts::AddGlyphs(std::string_view utf8) {
    Registry& r = State();
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, i);
        // Base-set characters and repeats leave the revision alone, so setting the same text again
        // does not make the atlas look stale. Control characters and code points above 0xFFFF are
        // dropped.
        if (cp >= 0x20 && cp <= 0xFFFF && !InBaseSet(cp) && r.registered.insert(cp).second)
            ++r.revision;
    }
}

bool Fonts::Has(uint32_t cp) {
    return InBaseSet(cp) || State().registered.count(cp) > 0;
}

std::vector<uint32_t> Fonts::Codepoints() {
    std::set<uint32_t> all = State().registered;
    for (uint32_t cp = 0x20; cp <= 0xFFFF; ++cp)
        if (InBaseSet(cp))
            all.insert(cp);
    return {all.begin(), all.end()};
}

uint64_t Fonts::revision() {
    return State().revision;
}

// Raises the revision although no character changed, so that the new file is noticed too.
void Fonts::SetFontFile(std::string path) {
    State().chosenFile = std::move(path);
    ++State().revision;
}

bool Fonts::IsChineseFont(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return false;
    FontFile file = FontFile::Read(path);
    return file.ok() && file.HasGlyph(0x5173) && file.HasGlyph(0x5361); // 关 and 卡
}

std::string Fonts::Locate() {
    // A chosen path is returned unchecked and skips the search, which first runs on the first call
    // made without one.
    if (!State().chosenFile.empty())
        return State().chosenFile;
    // Searched once per process: fonts are not installed while the game runs. The characters
    // the game has registered by then are the ones the face must hold.
    static const std::string found =
        FontLookup::FindChinese({State().registered.begin(), State().registered.end()});
    return found;
}

} // namespace spanfall
