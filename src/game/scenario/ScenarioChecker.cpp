/*
 * Checks JSON values from a scenario and turns them into typed ones, gathering a line in problems
 * for what it refuses. The readers return none after adding a problem, so a caller can carry on
 * and collect the rest. The kind of a value is tested before it is read, because get throws on a
 * mismatched kind.
 */
#include "game/scenario/ScenarioChecker.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace spanfall {

void ScenarioChecker::Problem(const std::string& where, const std::string& what) {
    problems.push_back(path + ": " + where + ": " + what);
}

std::optional<double> ScenarioChecker::Seconds(const std::string& where, const Json& v) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
        Problem(where, "wants a number of seconds >= 0, not " + v.dump());
        return std::nullopt;
    }
    return v.get<double>();
}

std::optional<int> ScenarioChecker::Index(const std::string& where, const Json& v) {
    // Read as 64 bits so that 2147483648 is refused rather than wrapped by the cast to int. A
    // number written as 3.0 is not an integer to the JSON library and is refused too.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
        v.get<int64_t>() > std::numeric_limits<int>::max()) {
        Problem(where, "wants a build point index (a whole number >= 0), not " + v.dump());
        return std::nullopt;
    }
    return static_cast<int>(v.get<int64_t>());
}

std::optional<Vector2> ScenarioChecker::Position(const std::string& where, const Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
        Problem(where, "wants a screen position [x, y] in pixels, not " + v.dump());
        return std::nullopt;
    }
    return Vector2{v[0].get<float>(), v[1].get<float>()};
}

bool ScenarioChecker::Members(const std::string& where, const Json& v,
                              std::initializer_list<const char*> required,
                              std::initializer_list<const char*> optional) {
    if (!v.is_object()) {
        Problem(where, "wants an object, not " + v.dump());
        return false;
    }
    // Both loops run to their end, so one call reports all missing and unknown names. With "from"
    // required, {"form": 1} gives two problems.
    bool good = true;
    for (const char* name : required)
        if (!v.contains(name)) {
            Problem(where, "\"" + std::string(name) + "\" is missing");
            good = false;
        }
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (auto list : {required, optional})
            for (const char* name : list)
                known = known || key == name;
        if (!known) {
            Problem(where, "unknown field \"" + key + "\"");
            good = false;
        }
    }
    return good;
}

} // namespace spanfall
