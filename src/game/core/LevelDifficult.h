#pragma once

#include <cstdint>

namespace spanfall {

/// The difficulty shown for a main level; the player sees the enumeration names themselves.
enum class LevelDifficult : int32_t { EASY = 0, MEDIUM = 1, HARD = 2 };

inline const char* ToString(LevelDifficult d) {
    switch (d) {
    case LevelDifficult::EASY:
        return "EASY";
    case LevelDifficult::MEDIUM:
        return "MEDIUM";
    case LevelDifficult::HARD:
        return "HARD";
    }
    return "EASY";
}

} // namespace spanfall
