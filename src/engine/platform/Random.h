#pragma once

#include <cstdint>

namespace spanfall {

/// The game's one random generator, process-wide (main thread only). It is std::mt19937, whose
/// output the C++ standard fixes, with our own mapping onto ranges (the standard library's
/// distributions differ between implementations), so a seed gives the same draws everywhere.
/// Until InitState is called the generator runs from DEFAULT_SEED.
class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 5489u;

    /// Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);

    /// A whole number in [minInclusive, maxExclusive), every value equally likely;
    /// `minInclusive` when the range is empty (maxExclusive <= minInclusive).
    static int Range(int minInclusive, int maxExclusive);
    /// A float between the two ends, both included; the ends may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    static float Value();
};

} // namespace spanfall
