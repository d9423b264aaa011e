#pragma once

#include "game/construction/LevelData.h"

namespace spanfall {

/// Whether `data` belongs on the main level being set up now: the same level number, past
/// the first two levels (which are never rebuilt), and not a famous building.
bool IsSavedDrawingForCurrentLevel(const LevelData& data);

/// Rebuilds the saved beams on the level just set up, in order: each from its pool, its end
/// points registered under their saved indices, its ends attached to what they hung on,
/// joined to the structure with its cost taken and an undo record. A beam whose own index
/// is taken by another point is skipped (logged): the file does not match this level's
/// points.
void RebuildSavedDrawing(const LevelData& data);

} // namespace spanfall
