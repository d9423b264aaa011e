/*
 * Reaches the alert through ShopControl and refreshes the upgrades by the same CoinChanged call a
 * balance change makes.
 */
#include "game/economy/ShopPanel.h"

#include "game/economy/IncrementalSystem.h"
#include "game/economy/ShopControl.h"

namespace spanfall {

void ShopPanel::OnEnable() {
    if (SceneObject* alert = ShopControl::Instance()->unlockedAlertObj.Get())
        alert->SetActive(false);
    IncrementalSystem::Instance()->CoinChanged();
}

} // namespace spanfall
