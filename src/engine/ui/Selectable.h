#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace spanfall {

/// A widget that takes presses (Button, InputField). It is interactable when its flag is
/// set, it is active and enabled, and no CanvasGroup above it says otherwise; a widget
/// that is not interactable shows its disabled colour and ignores presses but still
/// catches touches, so a touch on a greyed-out button never reaches the play field.
class Selectable : public Component {
public:
    bool interactable = true;
    /// The graphic tinted by the state colours; the object's own Graphic unless set.
    Handle<Graphic> targetGraphic;
    Graphic* TargetGraphic() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    /// The tint for the current state (normal, pressed or disabled).
    Color CurrentTint() const;
    bool isPressed() const { return pressed; }

    void Awake() override;

    /// From the event system: a finger went down on this widget, or left it again.
    void SetPressed(bool value) { pressed = value; }
    /// From the event system: a finger pressed and released on this widget.
    virtual void OnPointerClick() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    bool pressed = false;
};

} // namespace spanfall
