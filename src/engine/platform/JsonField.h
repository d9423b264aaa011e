#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spanfall {

class JsonIntake;

/// A place in a document read by JsonIntake: the value there (or none) and its path for
/// messages, "points[2].beams[0].to". Each typed reader gives the value, or none with one
/// problem added to the intake in its uniform words:
///   "missing (required)", "must be a whole number, not a string",
///   "4294967299 is out of range 0..3", "unknown field", "has 5000 elements, at most 1000".
/// Every number comes out range-checked in its C++ type: no wrap, no rounding across a bound.
class JsonField {
public:
    using Json = nlohmann::ordered_json;

    JsonField(JsonIntake& intake, const Json* value, std::string path);

    const std::string& Path() const { return path; }
    /// The same value, named `newPath` in messages.
    JsonField Named(std::string newPath) const { return JsonField(*intake, value, std::move(newPath)); }
    /// Adds a problem about this field.
    void Problem(const std::string& what) const;

    bool Exists() const { return value != nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsWhole() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsList() const;
    bool IsObject() const;
    /// "a whole number", "a string", "an object", ... ("nothing" for a missing field).
    const char* Kind() const;

    /// The member `key`; a missing field when there is none or this is no object.
    JsonField operator[](const std::string& key) const;
    /// The element `index`; a missing field when there is none or this is no list.
    JsonField At(size_t index) const;
    /// Elements of a list or members of an object, 0 for anything else.
    size_t Size() const;
    /// A list's elements, in order (empty for anything else).
    std::vector<JsonField> Elements() const;
    /// An object's members, in file order (empty for anything else).
    std::vector<std::pair<std::string, JsonField>> Members() const;

    /// True for an object whose members are all of `required` plus any of `optional`;
    /// otherwise false with a problem for each missing or unknown member.
    bool Object(std::initializer_list<const char*> required,
                std::initializer_list<const char*> optional = {}) const;
    /// True for a list of at most `maxElements`.
    bool List(size_t maxElements) const;

    std::optional<int> Int(int lo, int hi) const;
    std::optional<int64_t> Int64(int64_t lo, int64_t hi) const;
    /// A finite number (whole or not) within lo..hi.
    std::optional<double> Number(double lo, double hi) const;
    /// A number that, as a float, lies within lo..hi (0.1 is within 0.1f..1).
    std::optional<float> Float(float lo, float hi) const;
    std::optional<bool> Bool() const;
    std::optional<std::string> String() const;

    /// The value as JSON text for a message: valid UTF-8, cut to about `maxBytes`.
    std::string Dump(size_t maxBytes = 80) const;
    /// The value itself (null for a missing field), for callers that keep it as data.
    const Json& Raw() const;

private:
    /// False, with "missing (required)" or "must be WANT, not KIND", unless `good`.
    bool Want(bool good, const char* want) const;

    JsonIntake* intake;
    const Json* value;
    std::string path;
};

} // namespace spanfall
