#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace spanfall {

/// A one-line text entry. A press focuses it (it becomes the current selection); while
/// focused it asks the platform for text input (so an input method can compose Chinese),
/// takes the frame's committed text, Backspace removes the last character and Return ends
/// the edit; while the input method composes, those keys are its own. It shows its text in
/// `textComponent` (then what is being composed, then a blinking caret while focused) and
/// `placeholder` while empty and unfocused. Hidden while focused, it lets the focus go.
class InputField : public Selectable {
public:
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    /// Characters allowed at most (0: no limit).
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    /// Sets the text (cut to the limit); fires onValueChanged when it changed.
    void SetText(std::string utf8);
    void SetTextWithoutNotify(std::string utf8);
    bool isFocused() const { return focused; }

    void Update() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;

private:
    std::string Limited(std::string utf8) const;
    void Refresh();
    void RequestTextInput();

    std::string value;
    bool focused = false;
    float caretClock = 0;
};

} // namespace spanfall
