#include "game/scenario/ScenarioValues.h"

#include <limits>

namespace spanfall {

namespace {
/// Far outside any screen, yet every value in it is a whole pixel apart as a float.
constexpr float MAX_PIXELS = 1e6f;
} // namespace

std::optional<double> ReadSeconds(const JsonField& field) {
    return field.Number(0, MAX_STEP_SECONDS);
}

std::optional<int> ReadPointIndex(const JsonField& field) {
    return field.Int(0, std::numeric_limits<int>::max());
}

std::optional<Vector2> ReadPosition(const JsonField& field) {
    if (!field.IsList() || field.Size() != 2) {
        field.Problem("wants a screen position [x, y] in pixels, not " + field.Dump());
        return std::nullopt;
    }
    std::optional<float> x = field.At(0).Float(-MAX_PIXELS, MAX_PIXELS);
    std::optional<float> y = field.At(1).Float(-MAX_PIXELS, MAX_PIXELS);
    if (!x || !y)
        return std::nullopt;
    return Vector2{*x, *y};
}

} // namespace spanfall
