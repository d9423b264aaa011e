/*
 * Ties one stage button to its number and passes presses on to the selection panel. FindParts has
 * to run first, because Init, SetUnlocked and SetDone write through the handles it fills and skip
 * those that are empty.
 */
#include "game/modes/FallModeButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/FallModeSelectionPanel.h"

#include <string>

namespace spanfall {

namespace {
// Searches direct children without descending further; returns the first match, or null when no
// child has the name.
SceneObject* Child(SceneObject& parent, const std::string& name) {
    for (Transform* child : parent.transform().children())
        if (child->gameObject().name == name)
            return &child->gameObject();
    return nullptr;
}
} // namespace

void FallModeButton::FindParts() {
    if (SceneObject* number = Child(gameObject(), "lvlTxt"))
        lvlTxt = number->GetComponent<Text>();
    doneObj = Child(gameObject(), "doneObj");
    button = gameObject().GetComponent<Button>();
    Handle<FallModeButton> self(this);
    if (Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (self)
                self->OnClick();
        });
}

void FallModeButton::Init(int lvl) {
    // Kept even when there is no label, because OnClick passes this number on as the stage to
    // start.
    lvlIndex = lvl;
    if (Text* t = lvlTxt.Get())
        t->SetText(std::to_string(lvl));
}

void FallModeButton::SetUnlocked(bool isUnlock) {
    // Blocking the press does not depend on the Image below, so a button without one still locks.
    if (Button* b = button.Get())
        b->interactable = isUnlock;
    if (Image* face = gameObject().GetComponent<Image>())
        face->color = isUnlock ? UNLOCKED : LOCKED;
}

void FallModeButton::SetDone(bool isDone) {
    if (doneObj)
        doneObj->SetActive(isDone);
}

void FallModeButton::OnClick() {
    FallModeSelectionPanel::Instance()->OnBtnClicked(lvlIndex);
}

} // namespace spanfall
