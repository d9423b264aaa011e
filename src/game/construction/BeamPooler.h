#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <memory>
#include <vector>

namespace spanfall {

class BridgeBeam;

/// The pool of one beam kind in one drawing mode. A beam is free when it is inactive and
/// the undo history does not hold it.
class BeamPooler : public Component {
public:
    std::vector<Handle<BridgeBeam>> pooled;
    Template _template;
    /// What every beam handed out gets (the kind's chosen shop material).
    std::shared_ptr<Material> instMaterial;

    /// The first free beam, else a new one at the top of the scene; at `pos`, identity
    /// rotation, active, with `instMaterial`.
    BridgeBeam* GetPooled(Vector3 pos);
    /// Repaints every beam of the pool at once and every later one.
    void ChangeMaterial(std::shared_ptr<Material> material);
    /// Gives the strength bonus to the active beams; inactive ones get it when handed out.
    void ChangePower(int power);
    /// Deactivates the active beams and clears their undo flag.
    void DisableAll();
};

} // namespace spanfall
