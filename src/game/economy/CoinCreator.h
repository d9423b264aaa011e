#pragma once

#include "engine/scene/Singleton.h"

#include <vector>

namespace spanfall {

class Camera;
class Text;

/// The coin rain of bonus levels. From Go it drops real coins (rigid bodies from the coin
/// pool) from a random point of the level's coin spot onto the player's structure, one at
/// once and then one every 0.1 to 0.3 s, each worth COIN_VALUE, until the level completes
/// or the game controller stops it. Afterwards it flies the coins home to the coin counter
/// as coin images, one image for every two coins. Idle outside bonus levels.
class CoinCreator : public Singleton<CoinCreator> {
public:
    static constexpr int COIN_VALUE = 6;

    /// The running count of the rain; may be unset.
    Handle<Text> coinCountTxt;
    /// Turns a coin's world position into a screen position; unset: the main camera.
    Handle<Camera> mainCamera;
    /// Where the coin images fly (the coin counter).
    Handle<SceneObject> coinRootImageTrans;
    /// Coins earned by the rain so far.
    int createdCoinCount = 0;
    /// The current level's coin spot, taken when the rain starts.
    Handle<SceneObject> createTransform;
    /// The coins dropped and not yet flown home, in drop order.
    std::vector<Handle<SceneObject>> coins;

    /// Restarts the count and the rain from the current level's coin spot (a sphere volume
    /// whose radius bounds the drop points). A level without a coin spot is logged and
    /// rains nothing.
    void StartCreate();
    /// Stops the rain and a running fly-home.
    void StopCreating();
    /// Starts the fly-home; it changes no count.
    void CoinsToRootCoinImage();
    /// Back to idle: count and text cleared, routines stopped, every coin back in its pool.
    void Reset();
    int GetCoinCount() const { return createdCoinCount; }
    int GetCreatedCoinsCount() const { return createdCoinCount; }

private:
    Routine Create(float radius);
    Routine ToRootCoinImae();
    void FlyHomeImage(SceneObject& coinObject);
};

} // namespace spanfall
