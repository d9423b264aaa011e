/*
 * Moves one camera along a list of objects in a timed routine, keeping the offset measured before
 * the first shot.
 */
#include "game/presentation/IconPictureCamera.h"

#include "game/core/A.h"

namespace spanfall {

void IconPictureCamera::Capture() {
    if (beams.empty() || !beams[0] || !cameraTrans)
        return;
    firstOffset = cameraTrans->transform().position() - beams[0]->transform().position();
    StartRoutine(CaptureAll());
}

Routine IconPictureCamera::CaptureAll() {
    for (size_t i = 0; i < beams.size(); ++i) {
        // Checked again on each pass, since objects may vanish during the waits. A missing one is
        // skipped but keeps its number, so file names still match list positions.
        if (beams[i] && cameraTrans) {
            cameraTrans->transform().SetPosition(beams[i]->transform().position() + firstOffset);
            A::ScreenShotCamera("Screenshots/", beamName + "_" + std::to_string(i));
        }
        co_await WaitSeconds(INTERVAL_SECONDS);
    }
    if (beams[0] && cameraTrans)
        cameraTrans->transform().SetPosition(beams[0]->transform().position() + firstOffset);
}

} // namespace spanfall
