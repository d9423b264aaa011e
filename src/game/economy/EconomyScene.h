#pragma once

#include "engine/math/Vector.h"

#include <functional>

namespace spanfall {

class Animator;
class LevelCompletePanel;
class SceneObject;
class Text;

/// Builds the economy's part of the main scene and hands the screens what they need from it.
struct EconomyScene {
    /// CoinControl, CoinCreator with the bonus rain's running count on its own canvas, and
    /// the coin components on the pools' coin templates (CoinObj on the physical coin,
    /// CoinImage on the flying picture). Call after ConstructionScene::Build.
    static void Build();
    /// The coin counter of the screens: `coinTxt` shows the balance and `coinIcon` is where
    /// the coins of the rain fly.
    static void UseCoinCounter(Text& coinTxt, SceneObject& coinIcon);
    /// The level complete panel, filling `completeView`, with its flying coins going to
    /// `coinIcon` (may be null: no flight).
    static LevelCompletePanel* BuildCompletePanel(SceneObject& completeView, SceneObject* coinIcon);

    /// The reward multiplier's bar of segments with the arrow that sweeps it and back.
    struct MultiplierBar {
        SceneObject* bar;
        /// Runs the sweep; its speed 0 holds the arrow.
        Animator* arrow;
    };
    /// The bar named "xWithArrow" at `position` below the top of `card`; `changed` hears each
    /// multiplier the arrow moves onto.
    static MultiplierBar BuildMultiplierBar(SceneObject& card, Vector2 position,
                                            std::function<void(int)> changed);
};

} // namespace spanfall
