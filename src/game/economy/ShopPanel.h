#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Sits on the shop's screen: each time the shop opens, the affordable-item alert has done
/// its work and hides, and the upgrade buttons show their current offers.
class ShopPanel : public Component {
public:
    void OnEnable() override;
};

} // namespace spanfall
