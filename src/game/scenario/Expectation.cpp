/*
 * Vets dotted field paths with their expected values, and compares them with a JSON snapshot of
 * the game state. CheckField tests a path's first name against StateReport and the operands of the
 * bounds; Compare later walks the path with Lookup and hands the value found to Holds. Holds and
 * Equal call each other, which lets operators sit inside expected lists and objects. Holds reads
 * the bounds as numbers without testing them, so CheckField has to accept an expected value before
 * Compare sees it.
 */
#include "game/scenario/Expectation.h"

#include "game/scenario/StateReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace spanfall {

namespace {
using Json = Expectation::Json;

const char* const OPERATORS[] = {"min", "max", "contains", "not"};

bool IsOperatorObject(const Json& v) {
    // An empty object is a plain value here, so expected {} matches an empty object. One foreign
    // key has the same effect: {"min": 1, "size": 2} is compared member by member.
    if (!v.is_object() || v.empty())
        return false;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (std::none_of(std::begin(OPERATORS), std::end(OPERATORS),
                         [&](const char* op) { return it.key() == op; }))
            return false;
    return true;
}

bool SameNumber(double a, double b) {
    // The margin grows with the expected number but does not fall under 1e-4: 2000 allows about
    // 0.2 either way, 0.5 allows 0.0001.
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

bool Holds(const Json& actual, const Json& expected);

bool Equal(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number())
        return SameNumber(actual.get<double>(), expected.get<double>());
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size())
            return false;
        // Elements go back through Holds, so [1, {"min": 2}] matches [1, 5].
        for (size_t i = 0; i < actual.size(); ++i)
            if (!Holds(actual[i], expected[i]))
                return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // Equal sizes plus every expected key being found mean the key sets are the same, in
        // whatever order. An extra member in the state is therefore a mismatch.
        if (actual.size() != expected.size())
            return false;
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !Holds(actual[key], value))
                return false;
        return true;
    }
    return actual == expected;
}

// Text is searched for a substring, a list for an element that Equal accepts, an object for a key.
// Other pairings, such as a number with anything, give false.
bool Contains(const Json& actual, const Json& part) {
    if (actual.is_string() && part.is_string())
        return actual.get<std::string>().find(part.get<std::string>()) != std::string::npos;
    if (actual.is_array())
        return std::any_of(actual.begin(), actual.end(), [&](const Json& e) { return Equal(e, part); });
    if (actual.is_object() && part.is_string())
        return actual.contains(part.get<std::string>());
    return false;
}

bool Holds(const Json& actual, const Json& expected) {
    if (!IsOperatorObject(expected))
        return Equal(actual, expected);
    // The operators add up: {"min": 2, "max": 5} accepts 2, 3.5 and 5. A value that is not a
    // number fails a bound instead of reaching get<double>, which would throw.
    if (expected.contains("min") &&
        !(actual.is_number() && actual.get<double>() >= expected["min"].get<double>()))
        return false;
    if (expected.contains("max") &&
        !(actual.is_number() && actual.get<double>() <= expected["max"].get<double>()))
        return false;
    if (expected.contains("contains") && !Contains(actual, expected["contains"]))
        return false;
    if (expected.contains("not") && Equal(actual, expected["not"]))
        return false;
    return true;
}

/// Operators may sit anywhere inside an expected list or object, so every bound is checked.
std::string CheckOperators(const std::string& field, const Json& expected) {
    if (IsOperatorObject(expected))
        for (const char* bound : {"min", "max"})
            if (expected.contains(bound) && !expected[bound].is_number())
                return "\"" + field + "\": \"" + bound + "\" wants a number, not " +
                       expected[bound].dump(-1, ' ', false, Json::error_handler_t::replace);
    if (expected.is_array() || expected.is_object())
        for (const auto& element : expected)
            if (std::string problem = CheckOperators(field, element); !problem.empty())
                return problem;
    return "";
}

// Returns at least one part, which lets CheckField read parts[0] untested. Empty parts are kept:
// "a..b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& field) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = field.find('.', start);
        parts.push_back(field.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

std::optional<long> WholeNumber(const std::string& text) {
    long n = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so the end pointer is compared too:
    // "12x" is no number. Empty and overflowing text give an error code.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return n;
}
} // namespace

std::string Expectation::CheckField(const std::string& field, const Json& expected) {
    std::vector<std::string> parts = Split(field);
    const auto& names = StateReport::FieldNames();
    if (std::find(names.begin(), names.end(), parts[0]) == names.end()) {
        std::string known;
        for (const std::string& n : names)
            known += (known.empty() ? "" : ", ") + n;
        return "unknown state field \"" + parts[0] + "\" (known: " + known + ")";
    }
    for (const std::string& p : parts)
        if (p.empty())
            return "the field \"" + field + "\" has an empty part";
    return CheckOperators(field, expected);
}

std::optional<Json> Expectation::Lookup(const Json& state, const std::string& field) {
    const Json* at = &state;
    // Lives outside the loop because at may point to it until the final copy. A part after
    // "length" meets a number and ends in none.
    Json computed;
    for (const std::string& part : Split(field)) {
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end())
                return std::nullopt;
            at = &*it;
        } else if (at->is_array()) {
            if (part == "length") {
                computed = at->size();
                at = &computed;
                continue;
            }
            std::optional<long> index = WholeNumber(part);
            // The size is made signed so that it can be compared with negative indices. With 3
            // elements, -3 to 2 are accepted and -1 becomes 3 - 1 = 2.
            long size = static_cast<long>(at->size());
            if (!index || *index >= size || *index < -size)
                return std::nullopt;
            at = &(*at)[static_cast<size_t>(*index < 0 ? size + *index : *index)];
        } else {
            return std::nullopt;
        }
    }
    return *at;
}

std::optional<Expectation::Mismatch> Expectation::Compare(const Json& state, const std::string& field,
                                                          const Json& expected) {
    std::optional<Json> actual = Lookup(state, field);
    // A missing field is a mismatch whatever was expected, even {"not": 5}.
    if (!actual)
        return Mismatch{field, expected, nullptr, false};
    if (Holds(*actual, expected))
        return std::nullopt;
    return Mismatch{field, expected, *actual, true};
}

} // namespace spanfall
