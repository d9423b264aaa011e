#pragma once

#include "engine/scene/Component.h"
#include "game/construction/BeamSelectionBtn.h"

#include <functional>

namespace spanfall {

/// The group of beam-kind buttons: exactly one is selected, and the selection and the
/// drawing controller's current kind change together.
class BeamBtnsHandle : public Component {
public:
    /// The selected button; its first value is the one selected at start.
    Handle<BeamSelectionBtn> lastBtn;
    Handle<BeamSelectionBtn> superBeamBtn, woodenBeam, ironBeam;
    /// Told each time the super kind is pressed, also when it was already chosen: the stock
    /// of super beams may refuse it (and call SuperBeamLock). Set by the scene wiring.
    std::function<void()> superBeamSelected;

    /// Shows the frame of the button selected at start.
    void Start() override;
    void OnClickBtn(BeamSelectionBtn* beamSelectionBtn);
    void SuperBeamLock();
    void SuperBeamUnlock();
    /// Where the iron button is on screen (pixels, z 0): the iron-beam introduction points there.
    Vector3 GetIronBeamPos() const;
};

} // namespace spanfall
