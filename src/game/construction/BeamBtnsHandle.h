#pragma once

#include "engine/scene/Component.h"
#include "game/construction/BeamSelectionBtn.h"

namespace spanfall {

/// The group of beam-kind buttons: exactly one is selected, and the selection and the
/// drawing controller's current kind change together.
class BeamBtnsHandle : public Component {
public:
    /// The selected button; its first value is the one selected at start.
    Handle<BeamSelectionBtn> lastBtn;
    Handle<BeamSelectionBtn> superBeamBtn, woodenBeam, ironBeam;

    /// Shows the frame of the button selected at start.
    void Start() override;
    void OnClickBtn(BeamSelectionBtn* beamSelectionBtn);
    void SuperBeamLock();
    void SuperBeamUnlock();
    /// Where the iron button is on screen (pixels, z 0): the iron-beam introduction points there.
    Vector3 GetIronBeamPos() const;
};

} // namespace spanfall
