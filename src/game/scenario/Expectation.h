#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace spanfall {

/// One field of an expect step compared with the state. A field is a path into the state:
/// names separated by dots, where a whole number indexes a list (-1 is the last element)
/// and "length" on a list is its size ("beams.0.start", "toasts.-1", "sounds.length",
/// "store.关卡"). The expected value is matched exactly (numbers to within 1e-4 of their
/// size), or, when it is an object made only of the operators "min", "max", "contains"
/// and "not", by every operator it names.
class Expectation {
public:
    using Json = nlohmann::ordered_json;

    struct Mismatch {
        std::string field;
        Json expected;
        /// Null when the state has no such field.
        Json actual;
        bool present = true;
    };

    /// Empty when `field` names a state field and `expected` is a well-formed value;
    /// otherwise what is wrong, for the scenario file's problem list.
    static std::string CheckField(const std::string& field, const Json& expected);
    /// Null when the state holds the expected value.
    static std::optional<Mismatch> Compare(const Json& state, const std::string& field, const Json& expected);
    /// The value at `field`, or none when the path leads nowhere.
    static std::optional<Json> Lookup(const Json& state, const std::string& field);
};

} // namespace spanfall
