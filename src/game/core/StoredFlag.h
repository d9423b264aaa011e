#pragma once

#include <string>

namespace spanfall {

/// The game's numbered flags in the store: an int under "{stem}_{number}", 1 when set,
/// 0 (or missing) when not. Any other value reads as not set.
struct StoredFlag {
    static std::string Key(const std::string& stem, int number);
    static bool IsSet(const std::string& stem, int number);
    static void Set(const std::string& stem, int number);
};

} // namespace spanfall
