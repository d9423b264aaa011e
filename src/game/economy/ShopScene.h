#pragma once

namespace spanfall {

class ViewControl;

/// Builds the shop into the shop screen that `view` holds: the wood and iron rows with their
/// previews, the upgrade buttons and the free-coins button, the affordable-item alert on the
/// menu's shop button, and wires them to the balance and the screens. Call after the
/// screens, the pools and the economy are built.
struct ShopScene {
    static void Build(ViewControl& view);
};

} // namespace spanfall
