#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace spanfall {

/// A flying coin picture from the coin-image pool: it flies in a straight line to a screen
/// target (the coin counter) in 1 / SPEED seconds, following the target if it moves, and
/// then goes back to its pool. Purely decoration: the balance changes elsewhere.
///
/// Its transform position is its screen position in pixels from the bottom left (the pool
/// places it there); the widget is kept centred on that point on its canvas.
class CoinImage : public Component {
public:
    static constexpr float SPEED = 2.0f;

    /// The target of the flight.
    Handle<SceneObject> rootCoinTrans;

    /// Centres the widget on the screen position the pool gave it.
    void OnEnable() override;
    /// Stores the target and starts the flight; without a target the image goes back at once.
    void SetCoinRootTrans(SceneObject* rootCoin);
    /// Moves the picture to `pixels` on screen.
    void MoveTo(Vector2 pixels);

    /// Where an object shows on screen, in pixels from the bottom left: a widget's centre as
    /// last laid out, else its transform position's x and y.
    static Vector2 ScreenPosition(const SceneObject& object);

private:
    Routine ToTransEnu();
};

} // namespace spanfall
