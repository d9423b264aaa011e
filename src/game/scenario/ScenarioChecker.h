#pragma once

#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// Collects the problems of one scenario file while it is read, one line each in the form
/// "FILE: WHERE: what is wrong", and reads the small values that many fields share.
class ScenarioChecker {
public:
    using Json = nlohmann::ordered_json;

    explicit ScenarioChecker(std::string filePath) : path(std::move(filePath)) {}

    void Problem(const std::string& where, const std::string& what);

    /// Each reader returns the value, or none with a problem added.
    std::optional<double> Seconds(const std::string& where, const Json& v);
    std::optional<int> Index(const std::string& where, const Json& v);
    std::optional<Vector2> Position(const std::string& where, const Json& v);
    /// The object's members must be exactly `required` plus any of `optional`; false, with
    /// a problem for each missing or unknown one, otherwise.
    bool Members(const std::string& where, const Json& v, std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional = {});

    std::string path;
    std::vector<std::string> problems;
};

} // namespace spanfall
