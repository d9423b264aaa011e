/*
 * Passes a press on to the profile panel as this button's index and shows or hides the outline.
 */
#include "game/meta/ColorBtn.h"

#include "game/meta/ProfileControl.h"

namespace spanfall {

void ColorBtn::Init(int colorIndex, Color color, ProfileControl* profile) {
    index = colorIndex;
    profileControl = profile;
    if (Image* image = bg.Get())
        image->color = color;
}

void ColorBtn::Select() {
    if (SceneObject* outline = outlineObj.Get())
        outline->SetActive(true);
}

void ColorBtn::UnSelect() {
    if (SceneObject* outline = outlineObj.Get())
        outline->SetActive(false);
}

// The outline is not touched here; it changes only through Select and UnSelect.
void ColorBtn::OnClick() {
    if (ProfileControl* profile = profileControl.Get())
        profile->SelectColor(index);
}

} // namespace spanfall
