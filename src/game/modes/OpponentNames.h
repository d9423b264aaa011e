#pragma once

#include <array>

namespace spanfall {

inline constexpr int OPPONENT_NAME_COUNT = 97;

/// The first names a battle's opponent is given: our own fixed list, every name different.
const std::array<const char*, OPPONENT_NAME_COUNT>& OpponentNames();

} // namespace spanfall
