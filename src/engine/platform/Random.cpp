#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace spanfall {

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(Random::DEFAULT_SEED);
    return engine;
}

// One draw as a double in [0, 1], both ends reachable.
double UnitDraw() {
    return static_cast<double>(Engine()()) / 4294967295.0;
}
} // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below 2^32 mod span would make the low values slightly likelier: draw again.
    uint32_t threshold = (0u - span) % span;
    uint32_t x = Engine()();
    while (x < threshold)
        x = Engine()();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + x % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    double a = minInclusive;
    double b = maxInclusive;
    double value = a + (b - a) * UnitDraw();
    return static_cast<float>(std::clamp(value, std::min(a, b), std::max(a, b)));
}

float Random::Value() {
    return static_cast<float>(UnitDraw());
}

} // namespace spanfall
