#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace spanfall {

/// The settings of a water surface: the material block its renderer draws with.
class WaterProperties : public Component {
public:
    std::shared_ptr<Material> block = std::make_shared<Material>();
};

} // namespace spanfall
