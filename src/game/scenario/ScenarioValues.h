#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/JsonField.h"

#include <optional>

namespace spanfall {

/// The most game time one step (or a run's --seconds) may take: an hour, 216,000 frames.
inline constexpr double MAX_STEP_SECONDS = 3600;
/// The most steps one scenario file may hold.
inline constexpr size_t MAX_STEPS = 10000;

/// Small values that many scenario fields share. Each gives the value, or none with one
/// problem added to the field's intake.
std::optional<double> ReadSeconds(const JsonField& field);
std::optional<int> ReadPointIndex(const JsonField& field);
/// A screen position [x, y] in pixels.
std::optional<Vector2> ReadPosition(const JsonField& field);

} // namespace spanfall
