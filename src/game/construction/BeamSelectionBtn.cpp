/*
 * A press goes to the button's group; ActiveStroke(true) also switches the kind to draw, while
 * ActiveStroke(false) leaves that kind as it was.
 */
#include "game/construction/BeamSelectionBtn.h"

#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/DrawControl.h"

namespace spanfall {

void BeamSelectionBtn::OnClick() {
    if (BeamBtnsHandle* group = beamBtnsHandle.Get())
        group->OnClickBtn(this);
}

void BeamSelectionBtn::ActiveStroke(bool value) {
    if (stroke)
        stroke->SetActive(value);
    if (value)
        DrawControl::Instance()->currentBeamType = beamType;
}

} // namespace spanfall
