/*
 * Reads a JSON document through small views, each pairing a pointer to a value with the path that
 * led there. Looking up something absent still gives a view, with a null pointer and its full
 * path, so lookups can be chained and the problem is reported only when a value is demanded. The
 * typed readers first check the kind, then the range, and send complaints to the shared intake.
 * The views point at the document and the intake, so both must outlive them.
 */
#include "engine/platform/JsonField.h"

#include "engine/platform/JsonIntake.h"
#include "engine/platform/ShortestText.h"
#include "engine/platform/Utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace spanfall {

namespace {
using Json = JsonField::Json;

// Builds the path shown in problems: "size" at the root stays "size", and below "grid" it becomes
// "grid.size".
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

bool IsOneOf(const std::string& key, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (key == n)
            return true;
    return false;
}
} // namespace

JsonField::JsonField(JsonIntake& intake, const Json* value, std::string path)
    : intake(&intake), value(value), path(std::move(path)) {}

void JsonField::Problem(const std::string& what) const {
    intake->Problem(path, what);
}

// This and the kind tests below are false for an absent value, so code behind a true result may
// dereference the pointer.
bool JsonField::IsNull() const {
    return value && value->is_null();
}
bool JsonField::IsBool() const {
    return value && value->is_boolean();
}
bool JsonField::IsWhole() const {
    return value && value->is_number_integer();
}
bool JsonField::IsNumber() const {
    return value && value->is_number();
}
bool JsonField::IsString() const {
    return value && value->is_string();
}
bool JsonField::IsList() const {
    return value && value->is_array();
}
bool JsonField::IsObject() const {
    return value && value->is_object();
}

const char* JsonField::Kind() const {
    if (!value)
        return "nothing";
    switch (value->type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    // The library stores signed and unsigned whole numbers as separate types; users see one name
    // for both.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "a whole number";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

// On anything but an object the member counts as absent, so a["b"]["c"] is valid even when "b" is
// missing, and a later complaint names "a.b.c" if that first view's path is "a".
JsonField JsonField::operator[](const std::string& key) const {
    const Json* member = nullptr;
    if (IsObject())
        if (auto it = value->find(key); it != value->end())
            member = &*it;
    return JsonField(*intake, member, Join(path, key));
}

JsonField JsonField::At(size_t index) const {
    // The index is tested before the access, since the library's operator[] on a const array does
    // not check it. Element 3 of "rows" gets the path "rows[3]".
    const Json* element = IsList() && index < value->size() ? &(*value)[index] : nullptr;
    return JsonField(*intake, element, path + "[" + std::to_string(index) + "]");
}

size_t JsonField::Size() const {
    return IsList() || IsObject() ? value->size() : 0;
}

std::vector<JsonField> JsonField::Elements() const {
    std::vector<JsonField> out;
    // Size also counts the members of an object, so the list test is needed to give an empty
    // result for one.
    for (size_t i = 0; i < Size() && IsList(); ++i)
        out.push_back(At(i));
    return out;
}

std::vector<std::pair<std::string, JsonField>> JsonField::Members() const {
    std::vector<std::pair<std::string, JsonField>> out;
    if (IsObject())
        for (auto it = value->begin(); it != value->end(); ++it)
            out.emplace_back(it.key(), JsonField(*intake, &*it, Join(path, it.key())));
    return out;
}

// The shared gate of the typed readers: it reports either a wrong kind or a missing value, and a
// true result means the pointer is not null.
bool JsonField::Want(bool good, const char* want) const {
    if (good)
        return true;
    Problem(value ? std::string("must be ") + want + ", not " + Kind() : "missing (required)");
    return false;
}

bool JsonField::Object(std::initializer_list<const char*> required,
                       std::initializer_list<const char*> optional) const {
    if (!Want(IsObject(), "an object"))
        return false;
    // Both loops run to the end so that one pass reports every missing and unknown field. A
    // required field that is present but null passes here; its own reader has to refuse it.
    bool good = true;
    for (const char* name : required)
        if (!value->contains(name)) {
            intake->Problem(Join(path, name), "missing (required)");
            good = false;
        }
    for (auto it = value->begin(); it != value->end(); ++it)
        if (!IsOneOf(it.key(), required) && !IsOneOf(it.key(), optional)) {
            intake->Problem(Join(path, it.key()), "unknown field");
            good = false;
        }
    return good;
}

bool JsonField::List(size_t maxElements) const {
    if (!Want(IsList(), "a list"))
        return false;
    if (value->size() <= maxElements)
        return true;
    // The count is reported without touching the elements, so an oversized list is turned down
    // before a caller walks it.
    Problem("has " + std::to_string(value->size()) + " elements, at most " + std::to_string(maxElements));
    return false;
}

std::optional<int64_t> JsonField::Int64(int64_t lo, int64_t hi) const {
    if (!Want(IsWhole(), "a whole number"))
        return std::nullopt;
    bool inRange;
    std::string text;
    if (value->is_number_unsigned()) {
        uint64_t v = value->get<uint64_t>();
        // Compared as unsigned, because a value above the int64 maximum would not survive a cast.
        // The signs of the bounds are tested first: with lo = -5, casting it would give a huge
        // number and wrongly refuse 7.
        inRange = hi >= 0 && v <= static_cast<uint64_t>(hi) && (lo <= 0 || v >= static_cast<uint64_t>(lo));
        text = std::to_string(v);
    } else {
        int64_t v = value->get<int64_t>();
        inRange = v >= lo && v <= hi;
        text = std::to_string(v);
    }
    if (!inRange) {
        Problem(text + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return std::nullopt;
    }
    // The cast cannot lose anything, as the value is already known to be at most hi.
    return value->is_number_unsigned() ? static_cast<int64_t>(value->get<uint64_t>()) : value->get<int64_t>();
}

std::optional<int> JsonField::Int(int lo, int hi) const {
    std::optional<int64_t> v = Int64(lo, hi);
    if (!v)
        return std::nullopt;
    // Both bounds came in as int, so a value between them fits.
    return static_cast<int>(*v);
}

std::optional<double> JsonField::Number(double lo, double hi) const {
    if (!Want(IsNumber(), "a number"))
        return std::nullopt;
    double v = value->get<double>();
    // NaN compares false with both bounds and would slip through without the finite test. Whole
    // numbers are accepted too, since is_number covers them.
    if (!std::isfinite(v) || v < lo || v > hi) {
        Problem(ShortestText(v) + " is out of range " + ShortestText(lo) + ".." + ShortestText(hi));
        return std::nullopt;
    }
    return v;
}

std::optional<float> JsonField::Float(float lo, float hi) const {
    if (!Want(IsNumber(), "a number"))
        return std::nullopt;
    double v = value->get<double>();
    // Compared as the float it becomes, so that the bound written in the file is within itself.
    bool fits = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
    // Converted only when it fits, because casting a double beyond the float range is undefined;
    // the 0 is never returned. With lo = 0.1f, a written 0.1 is slightly below the bound as a
    // double but equal to it as a float.
    float f = fits ? static_cast<float>(v) : 0;
    if (!fits || f < lo || f > hi) {
        Problem(ShortestText(v) + " is out of range " + ShortestText(lo) + ".." + ShortestText(hi));
        return std::nullopt;
    }
    return f;
}

std::optional<bool> JsonField::Bool() const {
    if (!Want(IsBool(), "true or false"))
        return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> JsonField::String() const {
    if (!Want(IsString(), "a string"))
        return std::nullopt;
    return value->get<std::string>();
}

std::string JsonField::Dump(size_t maxBytes) const {
    if (!value)
        return "nothing";
    // The replace handler matters: the default one throws on invalid UTF-8 in a string. An indent
    // of -1 keeps the dump on one line.
    std::string text = ValidUtf8(value->dump(-1, ' ', false, Json::error_handler_t::replace));
    if (text.size() <= maxBytes)
        return text;
    // The dots are added after the cut, so the result can be three bytes longer than maxBytes.
    return std::string(Utf8Prefix(text, maxBytes)) + "...";
}

const JsonField::Json& JsonField::Raw() const {
    // A static null value, so the returned reference stays valid when there is nothing to point
    // at.
    static const Json NONE;
    return value ? *value : NONE;
}

} // namespace spanfall
