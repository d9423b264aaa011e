/*
 * Creates each material on first use and hands out the shared pointer by reference, so assigning
 * to it changes the look for later callers while existing holders keep the old material.
 */
#include "game/construction/BeamMaterials.h"

namespace spanfall {

std::shared_ptr<Material>& BeamMaterials::beamNormalMat() {
    static std::shared_ptr<Material> m = std::make_shared<Material>(Color{0.95f, 0.95f, 0.95f, 1});
    return m;
}

std::shared_ptr<Material>& BeamMaterials::beamUnDrawableMat() {
    static std::shared_ptr<Material> m = std::make_shared<Material>(Color{0.35f, 0.35f, 0.35f, 1});
    return m;
}

std::shared_ptr<Material>& BeamMaterials::beamDrawingMat() {
    static std::shared_ptr<Material> m = std::make_shared<Material>(Color{0.55f, 0.8f, 1.0f, 0.7f});
    return m;
}

} // namespace spanfall
