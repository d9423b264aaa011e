/*
 * Keeps the player's name and avatar colour in PrefsStore and runs the panel that edits them. Init
 * copies the stored values into the widgets; SelectColor then changes only lastSelectedIndex, the
 * buttons and the preview. Save checks the name, stores the result and passes it on to the avatar
 * button and the league. Closing without Save leaves the store as it was, and the next OpenProfile
 * runs Init again, which drops the unsaved choice.
 */
#include "game/meta/ProfileControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/WidgetHandles.h"
#include "game/meta/ColorBtn.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/presentation/VisualControl.h"

#include <cctype>

namespace spanfall {

namespace {
// The range ends with the zero-width space, so a name made only of invisible characters of this
// kind counts as blank too.
bool IsSpace(uint32_t cp) {
    // Space, tab, no-break space, the ideographic (full-width) space and the Unicode spaces between.
    return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
}
} // namespace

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

// Works on decoded characters, not bytes, because a space such as the ideographic one takes three
// bytes in UTF-8. Utf8::Next moves i forward, which is why the loop has no step of its own.
std::string ProfileControl::Trimmed(const std::string& nameTxt) {
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < nameTxt.size();)
        cps.push_back(Utf8::Next(nameTxt, i));
    size_t first = 0, last = cps.size();
    // The test against last stops the scan in a name made only of spaces; both ends then meet and
    // the result is empty.
    while (first < last && IsSpace(cps[first]))
        ++first;
    while (last > first && IsSpace(cps[last - 1]))
        --last;
    std::string out;
    for (size_t i = first; i < last; ++i)
        Utf8::Append(out, cps[i]);
    return out;
}

NameCheck ProfileControl::CheckName(const std::string& nameTxt) {
    // Tested on the raw text, because after trimming an untouched input could not be told from one
    // holding only spaces, and Save treats the two differently.
    if (nameTxt.empty())
        return NameCheck::Empty;
    std::string name = Trimmed(nameTxt);
    if (name.empty())
        return NameCheck::Blank;
    // Outer spaces do not count towards the limit: 12 letters with a space on each side are still
    // Ok.
    return Utf8::Length(name) > static_cast<size_t>(NAME_LIMIT) ? NameCheck::TooLong : NameCheck::Ok;
}

void ProfileControl::Start() {
    Init();
}

void ProfileControl::OpenProfile() {
    Init();
    if (SceneObject* panel = profilePanel.Get())
        panel->SetActive(true);
}

void ProfileControl::Init() {
    // Set without notifying, so the input's listener does not run here; the count is refreshed by
    // hand below.
    if (InputField* field = inputField.Get())
        field->SetTextWithoutNotify(GetPlayerName());
    for (size_t i = 0; i < colorBtns.size() && i < colors.size(); ++i)
        if (ColorBtn* button = colorBtns[i].Get())
            button->Init(static_cast<int>(i), colors[i], this);
    int stored = SelectedColorIndex();
    // A stored index outside the palette selects the first button, matching the colour GetColor
    // falls back to: with 8 colours, 9 becomes 0.
    lastSelectedIndex = stored >= 0 && stored < static_cast<int>(colors.size()) ? stored : 0;
    // Each button is set either way, since one may still show a choice that was never saved.
    for (size_t i = 0; i < colorBtns.size(); ++i)
        if (ColorBtn* button = colorBtns[i].Get()) {
            if (static_cast<int>(i) == lastSelectedIndex)
                button->Select();
            else
                button->UnSelect();
        }
    RefreshPreview();
    RefreshCount();
    RefreshAvatar();
}

void ProfileControl::SelectColor(int index) {
    if (index < 0 || index >= static_cast<int>(colorBtns.size()))
        return;
    // The old button is cleared before the new one is marked, so pressing the selected colour
    // again leaves it selected.
    if (lastSelectedIndex >= 0 && lastSelectedIndex < static_cast<int>(colorBtns.size()))
        if (ColorBtn* previous = colorBtns[static_cast<size_t>(lastSelectedIndex)].Get())
            previous->UnSelect();
    if (ColorBtn* chosen = colorBtns[static_cast<size_t>(index)].Get())
        chosen->Select();
    lastSelectedIndex = index;
    RefreshPreview();
}

void ProfileControl::Save() {
    // Without an input field the name counts as empty, so Save still stores the colour and keeps
    // the name.
    std::string typed = inputField ? inputField->text() : "";
    NameCheck check = CheckName(typed);
    // Refused before anything is written, so a bad name does not leave the new colour stored
    // alone. The panel stays open with the text as typed.
    if (check == NameCheck::Blank || check == NameCheck::TooLong) {
        VisualControl::Instance()->ShowErrorVisual(check == NameCheck::Blank ? BLANK_TXT : TOO_LONG_TXT,
                                                   true);
        return;
    }
    SetColorIndex(lastSelectedIndex);
    if (check == NameCheck::Ok)
        SaveName(Trimmed(typed));
    if (SceneObject* panel = profilePanel.Get())
        panel->SetActive(false);
    // Comes after the writes, because RefreshAvatar reads the stored name and colour.
    RefreshAvatar();
    LeaderBoardControl::Instance()->UpdateProfile();
}

void ProfileControl::CloseProfile() {
    if (SceneObject* panel = profilePanel.Get())
        panel->SetActive(false);
}

void ProfileControl::RefreshPreview() {
    // Shows the pending colour, while the letter below comes from the stored name.
    if (Image* icon = previewIcon.Get())
        icon->color = GetColorByIndex(lastSelectedIndex);
    SetText(previewTxt, FirstLetterUpper(GetPlayerName()));
}

void ProfileControl::RefreshAvatar() {
    if (Image* icon = avatarIcon.Get())
        icon->color = GetColor();
    SetText(avatarTxt, FirstLetterUpper(GetPlayerName()));
}

void ProfileControl::RefreshCount() {
    Text* count = countTxt.Get();
    if (!count)
        return;
    InputField* field = inputField.Get();
    // Counts whole characters of the text as typed, before trimming; 13 of them show as "13/12" in
    // red.
    int typed = field ? static_cast<int>(Utf8::Length(field->text())) : 0;
    count->SetText(std::to_string(typed) + "/" + std::to_string(NAME_LIMIT));
    count->color = typed > NAME_LIMIT ? Color{1, 0.35f, 0.3f, 1} : Color{0.8f, 0.82f, 0.88f, 1};
}

std::string FirstLetterUpper(const std::string& name) {
    if (name.empty())
        return "";
    auto lead = static_cast<unsigned char>(name[0]);
    // The first byte tells how many bytes the character has: "你" starts with 0xE4, so three bytes
    // are kept. Cutting after one byte would leave broken UTF-8.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::string first = name.substr(0, length);
    // Only one-byte characters are upper-cased, since toupper works on a single byte; an accented
    // letter of two bytes stays as it is. The unsigned cast above keeps the argument in the range
    // toupper accepts.
    if (length == 1)
        first[0] = static_cast<char>(std::toupper(lead));
    return first;
}

} // namespace spanfall
