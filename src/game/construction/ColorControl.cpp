/*
 * Hands out button colours from its own fields and beam materials from BeamMaterials, which each
 * material getter asks afresh, so no material is held here that could differ from the one the
 * beams were given.
 */
#include "game/construction/ColorControl.h"

#include "game/construction/BeamMaterials.h"

namespace spanfall {

Color ColorControl::GetLvlBtnColorByState(LvlBtnState state) const {
    switch (state) {
    case LvlBtnState::PLAY:
        return lvlBtnPlay;
    case LvlBtnState::CORRECT:
        return lvlBtnCorrect;
    default:
        return lvlBtnLock;
    }
}

std::shared_ptr<Material> ColorControl::GetBeamNormalMaterial() const {
    return BeamMaterials::beamNormalMat();
}
std::shared_ptr<Material> ColorControl::GetUnDrawAbleMat() const {
    return BeamMaterials::beamUnDrawableMat();
}
std::shared_ptr<Material> ColorControl::GetDrawingMaterial() const {
    return BeamMaterials::beamDrawingMat();
}

} // namespace spanfall
