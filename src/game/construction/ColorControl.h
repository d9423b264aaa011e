#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Singleton.h"
#include "game/presentation/LvlBtnState.h"

#include <memory>

namespace spanfall {

/// The few shared looks that beams, points and level buttons use. The three beam materials
/// are the ones BeamMaterials keeps (loaded with the beam data), so there is one source.
class ColorControl : public Singleton<ColorControl> {
public:
    Color lvlBtnLock{0.55f, 0.57f, 0.62f, 1};
    Color lvlBtnPlay{1, 0.72f, 0.2f, 1};
    Color lvlBtnCorrect{0.35f, 0.8f, 0.4f, 1};

    /// `lvlBtnPlay` for PLAY, `lvlBtnCorrect` for CORRECT, `lvlBtnLock` for anything else.
    Color GetLvlBtnColorByState(LvlBtnState state) const;
    std::shared_ptr<Material> GetBeamNormalMaterial() const;
    std::shared_ptr<Material> GetUnDrawAbleMat() const;
    std::shared_ptr<Material> GetDrawingMaterial() const;
};

} // namespace spanfall
