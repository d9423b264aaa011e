#pragma once

namespace spanfall {

/// How a level button of the level selection looks: locked, completed, or playable.
enum class LvlBtnState : int { LOCK = 0, CORRECT = 1, PLAY = 2 };

} // namespace spanfall
