#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/platform/Utf8.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace spanfall {

namespace {
constexpr float CARET_BLINK_SECONDS = 0.5f;
}

std::string InputField::Limited(std::string utf8) const {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = Utf8::Next(utf8, i);
        if (cp < 0x20 || cp == 0x7F)
            continue; // one line: no control characters
        if (characterLimit > 0 && count == static_cast<size_t>(characterLimit))
            break;
        Utf8::Append(out, cp);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string utf8) {
    std::string limited = Limited(std::move(utf8));
    if (limited == value)
        return;
    value = std::move(limited);
    Refresh();
    onValueChanged.Invoke(value);
}

void InputField::SetTextWithoutNotify(std::string utf8) {
    value = Limited(std::move(utf8));
    Refresh();
}

void InputField::OnSelect() {
    if (!IsInteractable())
        return;
    focused = true;
    caretClock = 0;
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused)
        return;
    focused = false;
    Refresh();
    onEndEdit.Invoke(value);
}

void InputField::Update() {
    if (!focused)
        return;
    if (!IsInteractable()) {
        OnDeselect();
        return;
    }
    std::string edited = value;
    if (!Input::inputString().empty())
        edited += Input::inputString();
    if (Input::GetKeyDown(Key::Backspace))
        edited = Utf8::DropLast(edited);
    SetText(edited);
    if (Input::GetKeyDown(Key::Return)) {
        EventSystem::SetSelectedGameObject(nullptr);
        return;
    }
    caretClock += Time::unscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    bool caretOn = focused && std::fmod(caretClock, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
    if (Text* shown = textComponent.Get())
        shown->SetText(caretOn ? value + "|" : value);
    if (Text* hint = placeholder.Get())
        hint->gameObject().SetActive(value.empty() && !focused);
}

} // namespace spanfall
