/*
 * Keeps one beam button framed as the selected one. Presses, SuperBeamLock and SuperBeamUnlock
 * share OnClickBtn, so the frame and lastBtn move together.
 */
#include "game/construction/BeamBtnsHandle.h"

#include "engine/ui/RectTransform.h"
#include "game/core/A.h"

namespace spanfall {

void BeamBtnsHandle::Start() {
    for (auto* button : {woodenBeam.Get(), ironBeam.Get(), superBeamBtn.Get()})
        if (button && button != lastBtn.Get())
            button->ActiveStroke(false);
    if (BeamSelectionBtn* selected = lastBtn.Get())
        selected->ActiveStroke(true);
}

void BeamBtnsHandle::OnClickBtn(BeamSelectionBtn* beamSelectionBtn) {
    if (!beamSelectionBtn)
        return;
    if (beamSelectionBtn != lastBtn.Get()) {
        if (BeamSelectionBtn* previous = lastBtn.Get())
            previous->ActiveStroke(false);
        lastBtn = beamSelectionBtn;
        beamSelectionBtn->ActiveStroke(true);
        A::Vibrate(A::Vib::Light);
    }
    // Comes last because the listener may call SuperBeamLock, which enters OnClickBtn again;
    // lastBtn already holds the super button by then, so its frame is taken off properly.
    if (beamSelectionBtn->beamType == BeamType::SUPER && superBeamSelected)
        superBeamSelected();
}

void BeamBtnsHandle::SuperBeamLock() {
    OnClickBtn(woodenBeam.Get());
}

void BeamBtnsHandle::SuperBeamUnlock() {
    OnClickBtn(superBeamBtn.Get());
}

// Gives the zero vector when no iron button is wired.
Vector3 BeamBtnsHandle::GetIronBeamPos() const {
    BeamSelectionBtn* iron = ironBeam.Get();
    if (!iron)
        return {};
    Vector2 c = RectTransform::Of(iron->gameObject()).screenRect().center();
    return {c.x, c.y, 0};
}

} // namespace spanfall
