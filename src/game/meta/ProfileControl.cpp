#include "game/meta/ProfileControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"

#include <cctype>

namespace spanfall {

std::string ProfileControl::GetPlayerName() {
    return PrefsStore::GetString(P_P_NAME, DEFAULT_NAME);
}

void ProfileControl::SaveName(const std::string& nameTxt) {
    PrefsStore::SetString(P_P_NAME, nameTxt);
}

int ProfileControl::SelectedColorIndex() {
    return PrefsStore::GetInt(P_SEL_COL, 0);
}

void ProfileControl::SetColorIndex(int index) {
    PrefsStore::SetInt(P_SEL_COL, index);
}

Color ProfileControl::GetColor() const {
    return GetColorByIndex(SelectedColorIndex());
}

Color ProfileControl::GetColorByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        Log::Warning("ProfileControl: colour index " + std::to_string(index) + " is outside the palette of " +
                     std::to_string(colors.size()) + "; the first colour is used");
        return colors.front();
    }
    return colors[static_cast<size_t>(index)];
}

int ProfileControl::GetRandomColorIndex() const {
    return Random::Range(0, static_cast<int>(colors.size()));
}

std::string FirstLetterUpper(const std::string& name) {
    if (name.empty())
        return "";
    auto lead = static_cast<unsigned char>(name[0]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::string first = name.substr(0, length);
    if (length == 1)
        first[0] = static_cast<char>(std::toupper(lead));
    return first;
}

} // namespace spanfall
