#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace spanfall {

class ProfileControl;

/// One palette colour on the profile panel: a press chooses it there, the outline marks the choice.
class ColorBtn : public Component {
public:
    Handle<Image> bg;
    Handle<SceneObject> outlineObj;
    Handle<ProfileControl> profileControl;
    int index = 0;

    void Init(int colorIndex, Color color, ProfileControl* profile);
    void Select();
    void UnSelect();
    void OnClick();
};

} // namespace spanfall
