/*
 * Edits one line of text while focused. Each Update adds the frame's typed text to a copy of the
 * value, applies Backspace and hands the result to SetText, which filters it, stores it and
 * reports a change. Refresh then rebuilds the shown text from the value, the composition and the
 * caret, so these extras never enter the value itself.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/platform/Utf8.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace spanfall {

namespace {
constexpr float CARET_BLINK_SECONDS = 0.5f;
}

// The limit counts code points, not bytes: a limit of 3 cuts 关卡12 to 关卡1. Skipped control
// characters do not count towards it.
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
    // Update calls this every focused frame, so the early return keeps listeners from hearing
    // about unchanged text.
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

void InputField::RequestTextInput() {
    auto* rt = GetComponent<RectTransform>();
    // Without a RectTransform the request goes out with an empty area.
    Rect area = rt ? rt->screenRect() : Rect{};
    Input::RequestTextInput(true, {area.x, area.y}, {area.width, area.height});
}

void InputField::OnSelect() {
    if (!IsInteractable())
        return;
    focused = true;
    // Restarting the blink shows the caret at once.
    caretClock = 0;
    RequestTextInput();
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused)
        return;
    // Cleared before the listeners run, so they see an unfocused field and a second call does
    // nothing.
    focused = false;
    Input::RequestTextInput(false);
    Refresh();
    onEndEdit.Invoke(value);
}

void InputField::OnDisable() {
    if (!focused)
        return;
    // A panel closed under the caret: the selection would otherwise hold the touches.
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    else
        OnDeselect();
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
    bool composing = !Input::compositionString().empty();
    if (!composing && Input::GetKeyDown(Key::Backspace))
        edited = Utf8::DropLast(edited);
    // Applied before Return is checked, so text that arrives in the same frame is part of the
    // finished edit.
    SetText(edited);
    if (!composing && Input::GetKeyDown(Key::Return)) {
        EventSystem::SetSelectedGameObject(nullptr);
        return;
    }
    // The field may have moved (a panel sliding in): the candidates follow it.
    RequestTextInput();
    caretClock += Time::unscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    // The caret shows for the first half of each second: a clock of 1.3 leaves 0.3 and shows it,
    // 0.7 hides it.
    bool caretOn = focused && std::fmod(caretClock, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
    std::string composing = focused ? Input::compositionString() : "";
    if (Text* shown = textComponent.Get())
        shown->SetText(value + composing + (caretOn ? "|" : ""));
    if (Text* hint = placeholder.Get())
        hint->gameObject().SetActive(value.empty() && !focused);
}

} // namespace spanfall
