#pragma once

#include "engine/scene/Component.h"
#include "game/core/BeamType.h"

namespace spanfall {

class BeamBtnsHandle;

/// One beam-kind button of the play screen. Pressing it selects its kind through its group;
/// while selected its highlight frame shows.
class BeamSelectionBtn : public Component {
public:
    BeamType beamType = BeamType::WOOD;
    Handle<BeamBtnsHandle> beamBtnsHandle;
    Handle<SceneObject> stroke;

    void OnClick();
    /// Shows or hides the frame; selecting also makes new beams of this kind.
    void ActiveStroke(bool value);
};

} // namespace spanfall
