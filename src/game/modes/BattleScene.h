#pragma once

namespace spanfall {

class ViewControl;

/// Builds the battles into the screens made by ViewScene: the battle button on the main
/// screen (hidden until the cohort offers battles), the unlock card, the search, the battle's
/// own play screen with its turn markers, countdown and swap, and the win and lose cards,
/// all wired to one BattleControl.
struct BattleScene {
    static void Build(ViewControl& view);
};

} // namespace spanfall
