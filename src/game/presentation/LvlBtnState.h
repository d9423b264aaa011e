#pragma once

namespace spanfall {

/// How a level button of the level selection looks: locked, playable, or completed.
enum class LvlBtnState : int { LOCK = 0, PLAY = 1, CORRECT = 2 };

} // namespace spanfall
