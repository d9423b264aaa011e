#pragma once

#include "engine/scene/Component.h"
#include "game/levels/WaterProperties.h"

namespace spanfall {

/// A water volume; presentation reads its surface's material settings, read-only.
class WaterArea : public Component {
public:
    Handle<WaterProperties> waterProperties;

    /// The surface's settings; null while no surface is set.
    const Material* WaterPropertyBlock() const {
        WaterProperties* p = waterProperties.Get();
        return p ? p->block.get() : nullptr;
    }
};

} // namespace spanfall
