#pragma once

#include "engine/render/Material.h"

#include <memory>

namespace spanfall {

/// The shared looks of beams while they are built: the end-point knob when it can be drawn
/// from and when it cannot, and the body while it is being drawn. Filled from
/// data/beams/looks.json when the construction room is set up; plain colours until then.
struct BeamMaterials {
    static std::shared_ptr<Material>& beamNormalMat();
    static std::shared_ptr<Material>& beamUnDrawableMat();
    static std::shared_ptr<Material>& beamDrawingMat();
};

} // namespace spanfall
