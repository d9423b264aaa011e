/*
 * Turns the JSON of a level or environment into its plain record, or into a list of problems that
 * name the file and the field. ReadLevel and ReadEnvironment get the document from ParseJson, then
 * run its fields through a Reader, which adds a line to the shared problem list for a bad one.
 * Reading goes on after a problem, so one load can report many. Values are copied into the record
 * only while that list is empty; a level must then also pass CheckLevelConsistency, which holds
 * the rules that span fields. JsonIntake owns the parsed document and has to outlive the pointers
 * the readers pass around.
 */
#include "game/levels/LevelFileLoader.h"

#include "engine/audio/SoundBank.h"
#include "engine/platform/JsonIntake.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>

namespace spanfall {

namespace {
using json = nlohmann::ordered_json;

// Paths grow as the readers go down: Index on "points" and 3 gives points[3], and Join with
// "beams" makes that points[3].beams. An empty path means the top level, where the key stands
// alone.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// The words complete messages of the form "must be an object, not ...", so a new one needs its
// article where English wants it.
const char* KindOf(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "a whole number";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

/// Reads fields with their path and collects one line per problem; a field with a problem
/// reads as none, and the caller's record is then thrown away.
class Reader {
public:
    // Keeps a reference to the caller's list, not a copy: the list must outlive the Reader, and
    // the caller decides success by testing that same list for being empty.
    Reader(std::string file, std::vector<std::string>& problems)
        : file(std::move(file)), problems(problems) {}

    // A missing camera limit in a.json reads "a.json: camera.up: missing (required)"; an empty
    // field name stands for the document itself.
    void Problem(const std::string& field, const std::string& what) {
        problems.push_back(file + ": " + (field.empty() ? "(top level)" : field) + ": " + what);
    }

    /// Refuses fields not in `allowed`.
    void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
        // The ordered JSON type keeps the keys in the order of the file, so unknown fields are
        // reported in that order too.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* a : allowed)
                known = known || it.key() == a;
            if (!known)
                Problem(Join(path, it.key()), "unknown field");
        }
    }

    /// The field, or none with a problem when it is missing (and not `optional`).
    const json* Field(const json& obj, const std::string& path, const char* key, bool optional = false) {
        // On a value that is not an object, find gives the end, and each required field would then
        // be reported as missing. Callers therefore test for an object before they read fields.
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (!optional)
                Problem(Join(path, key), "missing (required)");
            return nullptr;
        }
        // Points into the parsed document, so it is valid only as long as the JsonIntake that
        // holds it.
        return &*it;
    }

    bool IsObject(const json& j, const std::string& path) {
        if (j.is_object())
            return true;
        Problem(path, std::string("must be an object, not ") + KindOf(j));
        return false;
    }

    // None has two meanings here: a problem was added, or the field is optional and absent.
    // Callers that must tell them apart ask whether the object contains the key.
    std::optional<int> Int(const json& obj, const std::string& path, const char* key, int lo, int hi,
                           bool optional = false) {
        const json* j = Field(obj, path, key, optional);
        if (!j)
            return std::nullopt;
        return IntValue(*j, Join(path, key), lo, hi);
    }

    std::optional<int> IntValue(const json& j, const std::string& field, int lo, int hi) {
        // True for signed and unsigned whole numbers alike. A value written as 3.0 is stored as a
        // floating-point number and is refused, even though it has no fraction.
        if (!j.is_number_integer()) {
            Problem(field, std::string("must be a whole number, not ") + KindOf(j));
            return std::nullopt;
        }
        // An unsigned value above the range of long long would turn negative in the cast and could
        // slip past a negative lower bound: the largest 64-bit one would become -1. Capping at
        // 2^40 first keeps it positive and still far above any int, so the range test refuses it.
        // The message then shows the capped number.
        long long v = j.is_number_unsigned()
                          ? static_cast<long long>(std::min<uint64_t>(j.get<uint64_t>(), 1ull << 40))
                          : j.get<long long>();
        if (v < lo || v > hi) {
            Problem(field,
                    std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
            return std::nullopt;
        }
        return static_cast<int>(v);
    }

    std::optional<float> Float(const json& obj, const std::string& path, const char* key, float lo, float hi,
                               bool optional = false) {
        const json* j = Field(obj, path, key, optional);
        if (!j)
            return std::nullopt;
        return FloatValue(*j, Join(path, key), lo, hi);
    }

    // Whole numbers pass as well, so a file may write 5 for 5.0. The bounds are inclusive.
    std::optional<float> FloatValue(const json& j, const std::string& field, float lo, float hi) {
        if (!j.is_number()) {
            Problem(field, std::string("must be a number, not ") + KindOf(j));
            return std::nullopt;
        }
        double v = j.get<double>();
        // Compared as the float it becomes, so that a bound written in the file is within itself.
        bool fits = std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
        // Casting a double beyond the range of float is undefined, so such a value becomes 0 here
        // and is refused through fits. As for the bounds, a written 0.1 is a double slightly below
        // 0.1f; compared as a double it would fail a lower bound of 0.1f, but as a float it is
        // equal and passes.
        float f = fits ? static_cast<float>(v) : 0;
        if (!fits || f < lo || f > hi) {
            Problem(field,
                    FormatNumber(v) + " is out of range " + FormatNumber(lo) + ".." + FormatNumber(hi));
            return std::nullopt;
        }
        return f;
    }

    std::optional<bool> Bool(const json& obj, const std::string& path, const char* key,
                             bool optional = false) {
        const json* j = Field(obj, path, key, optional);
        if (!j)
            return std::nullopt;
        if (!j->is_boolean()) {
            Problem(Join(path, key), std::string("must be true or false, not ") + KindOf(*j));
            return std::nullopt;
        }
        return j->get<bool>();
    }

    std::optional<std::string> String(const json& obj, const std::string& path, const char* key,
                                      bool optional = false) {
        const json* j = Field(obj, path, key, optional);
        if (!j)
            return std::nullopt;
        if (!j->is_string()) {
            Problem(Join(path, key), std::string("must be a string, not ") + KindOf(*j));
            return std::nullopt;
        }
        return j->get<std::string>();
    }

    /// A list of `count` numbers within the world's bounds.
    std::optional<std::vector<float>> Numbers(const json& j, const std::string& field, size_t count, float lo,
                                              float hi) {
        if (!j.is_array() || j.size() != count) {
            Problem(field, "must be a list of " + std::to_string(count) + " numbers");
            return std::nullopt;
        }
        std::vector<float> out;
        // Stops at the first bad element, so a list of numbers adds one problem at most, with the
        // index in its path, such as camera.start[1].
        for (size_t i = 0; i < count; ++i) {
            auto v = FloatValue(j[i], Index(field, i), lo, hi);
            if (!v)
                return std::nullopt;
            out.push_back(*v);
        }
        return out;
    }

    // The same two bounds apply to all three components. Without explicit bounds the vector is a
    // place in the world, up to 1000 from the origin along each axis.
    std::optional<Vector3> Vec3(const json& obj, const std::string& path, const char* key, float lo = -WORLD,
                                float hi = WORLD, bool optional = false) {
        const json* j = Field(obj, path, key, optional);
        if (!j)
            return std::nullopt;
        auto n = Numbers(*j, Join(path, key), 3, lo, hi);
        if (!n)
            return std::nullopt;
        return Vector3{(*n)[0], (*n)[1], (*n)[2]};
    }

    // A missing colour is not a problem and gives white; a caller that requires one has to test
    // for the field itself, as ReadEnvironment does for the sky. Three numbers give an opaque
    // colour, as alpha then defaults to 1.
    std::optional<Color> Colour(const json& obj, const std::string& path, const char* key) {
        const json* j = Field(obj, path, key, true);
        if (!j)
            return Color::White();
        const std::string field = Join(path, key);
        if (!j->is_array() || (j->size() != 3 && j->size() != 4)) {
            Problem(field, "must be a list of 3 or 4 numbers from 0 to 1");
            return std::nullopt;
        }
        auto n = Numbers(*j, field, j->size(), 0, 1);
        if (!n)
            return std::nullopt;
        return Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f};
    }

    /// The field as a list (empty when optional and missing).
    const json* List(const json& obj, const std::string& path, const char* key, bool optional = false) {
        const json* j = Field(obj, path, key, optional);
        // A missing optional list comes back as an empty one, so callers loop over it without a
        // special case, and null is left to mean that a problem was added.
        if (!j)
            return optional ? &EmptyList() : nullptr;
        if (!j->is_array()) {
            Problem(Join(path, key), std::string("must be a list, not ") + KindOf(*j));
            return nullptr;
        }
        return j;
    }

    // The limit for positions and camera heights, applied in both directions.
    static constexpr float WORLD = 1000;
    const std::string file;

private:
    // List hands out a pointer to this value, so it has to be static: a local one would be gone
    // when the caller reads it.
    static const json& EmptyList() {
        static const json empty = json::array();
        return empty;
    }
    // std::to_string writes six decimals, which are trimmed for the messages: 0.5 comes as
    // "0.500000" and leaves as "0.5", 1000 comes as "1000.000000" and leaves as "1000". The dot
    // goes after the zeros, so it stops the loop before the zeros of the whole part.
    static std::string FormatNumber(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    std::vector<std::string>& problems;
};

// ReadLook repeats these names in its message, so a new texture has to be added in both places.
const char* const KNOWN_TEXTURES[] = {"wood", "iron", "ground", "water", "white"};

// A texture of the wrong type reads as none and the look is still returned without it. The problem
// is already on the list, though, and that alone keeps the whole file from loading.
std::optional<LookDef> ReadLook(Reader& r, const json& obj, const std::string& path) {
    LookDef look;
    auto colour = r.Colour(obj, path, "color");
    auto texture = r.String(obj, path, "texture", true);
    if (!colour)
        return std::nullopt;
    look.color = *colour;
    if (texture) {
        bool known = false;
        for (const char* t : KNOWN_TEXTURES)
            known = known || *texture == t;
        if (!known) {
            r.Problem(Join(path, "texture"),
                      "\"" + *texture + "\" is not a texture (wood, iron, ground, water, white)");
            return std::nullopt;
        }
        look.texture = *texture;
    }
    return look;
}

/// A shape with a pose. Extra keys are the caller's (`extraKeys`).
std::optional<BodyDef> ReadBody(Reader& r, const json& j, const std::string& path,
                                std::initializer_list<const char*> extraKeys = {}) {
    if (!r.IsObject(j, path))
        return std::nullopt;
    // The caller's keys are known only at run time, and OnlyKeys takes a fixed initializer list,
    // so the allowed keys are joined in a vector and checked by a loop of the same kind.
    std::vector<const char*> keys{"name", "shape", "size", "position", "rotation", "color", "texture"};
    keys.insert(keys.end(), extraKeys.begin(), extraKeys.end());
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known)
            r.Problem(Join(path, it.key()), "unknown field");
    }
    BodyDef body;
    // All fields are read before any is judged, so one body can report several problems. The name
    // is left out of the test below: when absent it becomes empty, and one of the wrong type has
    // already added a problem.
    auto name = r.String(j, path, "name", true);
    auto shape = r.String(j, path, "shape");
    // The bounds hold for all three extents, so a sphere needs valid y and z values as well,
    // although only x sets its diameter.
    auto size = r.Vec3(j, path, "size", 0.01f, 500);
    auto position = r.Vec3(j, path, "position");
    auto rotation = r.Vec3(j, path, "rotation", -360, 360, true);
    auto look = ReadLook(r, j, path);
    // An absent rotation is fine and becomes zero angles, but a bad one also reads as none; asking
    // whether the key is there tells the two apart.
    bool ok = shape && size && position && look && (rotation || !j.contains("rotation"));
    if (shape) {
        if (*shape == "box")
            body.shape = ShapeKind::BOX;
        else if (*shape == "sphere")
            body.shape = ShapeKind::SPHERE;
        else if (*shape == "capsule")
            body.shape = ShapeKind::CAPSULE;
        else {
            r.Problem(Join(path, "shape"), "\"" + *shape + "\" is not a shape (box, sphere, capsule)");
            ok = false;
        }
    }
    if (!ok)
        return std::nullopt;
    // The height counts the round ends, which together take up one diameter: size 1, 0.5, 1 is
    // refused, while 1, 1, 1 passes. This must come after the ok test, since size may hold no
    // value before it.
    if (body.shape == ShapeKind::CAPSULE && size->y < size->x) {
        r.Problem(Join(path, "size"), "a capsule must be at least as high (y) as it is wide (x)");
        return std::nullopt;
    }
    body.name = name.value_or("");
    body.size = *size;
    body.position = *position;
    body.eulerAngles = rotation.value_or(Vector3{});
    body.look = *look;
    return body;
}

// A side may be up to 2000, twice the limit for positions, so one box centred on the origin can
// span the world from -1000 to 1000.
std::optional<BoxVolumeDef> ReadVolume(Reader& r, const json& j, const std::string& path) {
    if (!r.IsObject(j, path))
        return std::nullopt;
    r.OnlyKeys(j, path, {"center", "size"});
    auto center = r.Vec3(j, path, "center");
    auto size = r.Vec3(j, path, "size", 0.01f, 2000);
    if (!center || !size)
        return std::nullopt;
    return BoxVolumeDef{*center, *size};
}

// The names are compared exactly, so lower case is refused.
std::optional<BeamType> ReadBeamType(Reader& r, const json& obj, const std::string& path) {
    auto name = r.String(obj, path, "type");
    if (!name)
        return std::nullopt;
    if (*name == "WOOD")
        return BeamType::WOOD;
    if (*name == "IRON")
        return BeamType::IRON;
    if (*name == "SUPER")
        return BeamType::SUPER;
    r.Problem(Join(path, "type"), "\"" + *name + "\" is not a beam kind (WOOD, IRON, SUPER)");
    return std::nullopt;
}

// Reads the beams or the hints of one point. A missing list gives an empty result; a bad link
// makes the whole list none, but the links after it are still read for their problems. The result
// holds only indices below pointCount, and CheckLevelConsistency relies on that when it indexes
// the points with them.
std::optional<std::vector<BeamLinkDef>> ReadLinks(Reader& r, const json& point, const std::string& path,
                                                  const char* key, int pointIndex, int pointCount) {
    const json* list = r.List(point, path, key, true);
    if (!list)
        return std::nullopt;
    std::vector<BeamLinkDef> out;
    bool ok = true;
    // Local to one call, so duplicates are looked for within one list: the same target may stand
    // in both the beams and the hints of a point.
    std::set<int> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string p = Index(Join(path, key), i);
        const json& link = (*list)[i];
        if (!r.IsObject(link, p)) {
            ok = false;
            continue;
        }
        r.OnlyKeys(link, p, {"to", "type"});
        // The upper bound is left wide open here because the test against pointCount below gives a
        // clearer message, with the number of points in it.
        auto to = r.Int(link, p, "to", 0, std::numeric_limits<int>::max());
        auto type = ReadBeamType(r, link, p);
        if (!to || !type) {
            ok = false;
            continue;
        }
        if (*to >= pointCount) {
            r.Problem(Join(p, "to"), std::to_string(*to) + " is not a point index (the level has " +
                                         std::to_string(pointCount) + " points)");
            ok = false;
        } else if (*to == pointIndex) {
            r.Problem(Join(p, "to"), "a beam cannot start and end at the same point");
            ok = false;
        } else if (!seen.insert(*to).second) {
            r.Problem(Join(p, "to"), "point " + std::to_string(*to) + " is listed twice");
            ok = false;
        }
        // Also reached after a bad index, which does no harm: ok is false by then and the list is
        // dropped.
        out.push_back({*to, *type});
    }
    if (!ok)
        return std::nullopt;
    return out;
}

std::optional<PointDef> ReadPoint(Reader& r, const json& j, const std::string& path, int index, int count) {
    if (!r.IsObject(j, path))
        return std::nullopt;
    r.OnlyKeys(j, path, {"position", "isBase", "isOnlyPoint", "isDrawable", "baseObj", "beams", "hints"});
    PointDef p;
    auto position = r.Vec3(j, path, "position");
    auto isBase = r.Bool(j, path, "isBase");
    auto isOnlyPoint = r.Bool(j, path, "isOnlyPoint", true);
    auto isDrawable = r.Bool(j, path, "isDrawable", true);
    auto baseObj = r.String(j, path, "baseObj", true);
    auto beams = ReadLinks(r, j, path, "beams", index, count);
    auto hints = ReadLinks(r, j, path, "hints", index, count);
    // For the three optional fields, none is accepted only when the key is absent; a present key
    // that read as none had the wrong type.
    bool ok = position && isBase && beams && hints && (isOnlyPoint || !j.contains("isOnlyPoint")) &&
              (isDrawable || !j.contains("isDrawable")) && (baseObj || !j.contains("baseObj"));
    if (!ok)
        return std::nullopt;
    // The anchor is fixed to a body by name, which makes sense for base points only. Whether that
    // name exists can't be told yet, as the loads and decks are read separately;
    // CheckLevelConsistency looks it up.
    if (baseObj && !*isBase) {
        r.Problem(Join(path, "baseObj"), "only a base point (isBase true) can be fixed to an object");
        return std::nullopt;
    }
    p.position = *position;
    p.isBase = *isBase;
    p.isOnlyPoint = isOnlyPoint.value_or(false);
    p.isDrawable = isDrawable.value_or(true);
    p.baseObj = baseObj.value_or("");
    p.beams = *beams;
    p.hints = *hints;
    return p;
}

// Start, up and down are required, while the two turning markers come as a pair or not at all.
std::optional<CameraDef> ReadCamera(Reader& r, const json& top) {
    const json* j = r.Field(top, "", "camera");
    if (!j || !r.IsObject(*j, "camera"))
        return std::nullopt;
    r.OnlyKeys(*j, "camera", {"start", "up", "down", "left", "right"});
    auto start = r.Vec3(*j, "camera", "start");
    auto up = r.Float(*j, "camera", "up", -Reader::WORLD, Reader::WORLD);
    auto down = r.Float(*j, "camera", "down", -Reader::WORLD, Reader::WORLD);
    auto left = r.Vec3(*j, "camera", "left", -Reader::WORLD, Reader::WORLD, true);
    auto right = r.Vec3(*j, "camera", "right", -Reader::WORLD, Reader::WORLD, true);
    if (!start || !up || !down || (j->contains("left") && !left) || (j->contains("right") && !right))
        return std::nullopt;
    // The problem is put on the marker that is absent: with left given and right missing, the
    // message names camera.right.
    if (left.has_value() != right.has_value()) {
        r.Problem(left ? "camera.right" : "camera.left",
                  "the turning limits need both left and right markers");
        return std::nullopt;
    }
    // Equal limits pass; only a lower limit strictly above the upper one is refused.
    if (*down > *up) {
        r.Problem("camera.down", "the lower limit is above the upper limit (camera.up)");
        return std::nullopt;
    }
    return CameraDef{*start, *up, *down, left, right};
}

/// The longest lists a level or environment file may hold (data/levels/README.md): far above
/// any authored level, and low enough that building a level stays quick.
struct ListMaximum {
    const char* key;
    size_t max;
};
// The keys are the field names passed to ReadList, and levels and environments share the rows:
// scenery may have 1000 elements in either.
constexpr ListMaximum LIST_MAXIMUMS[] = {{"points", 200},     {"loads", 50},     {"decks", 200},
                                         {"obstacles", 200},  {"scenery", 1000}, {"movingScenery", 100},
                                         {"loseVolumes", 50}, {"water", 50}};

// A key without a row gives 0, so ReadList would refuse any list under it that is not empty. A new
// list field therefore needs a row in the table.
size_t MaxElements(const std::string& key) {
    for (const ListMaximum& m : LIST_MAXIMUMS)
        if (key == m.key)
            return m.max;
    return 0;
}

// Reads a top-level list by calling readOne with each element, its path and its index. The result
// is all or nothing: one bad element makes it none, though the others are still read so that their
// problems show up as well. A missing optional list gives an empty vector, not none, which lets
// the callers take the value without asking.
template <class T, class F>
std::optional<std::vector<T>> ReadList(Reader& r, const json& top, const char* key, bool optional,
                                       F readOne) {
    const json* list = r.List(top, "", key, optional);
    if (!list)
        return std::nullopt;
    // Tested before any element is read, so an oversized list costs one message and no further
    // work.
    if (list->size() > MaxElements(key)) {
        r.Problem(key, "has " + std::to_string(list->size()) + " elements, at most " +
                           std::to_string(MaxElements(key)));
        return std::nullopt;
    }
    std::vector<T> out;
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        std::optional<T> one = readOne((*list)[i], Index(key, i), static_cast<int>(i));
        if (one)
            out.push_back(std::move(*one));
        else
            ok = false;
    }
    if (!ok)
        return std::nullopt;
    return out;
}

/// The document's top-level object, read by `intake` from `text` (from its file when null)
/// within its limits (size, nesting, duplicate keys, numbers beyond a double), or none with
/// its problems added.
const json* ParseJson(Reader& r, JsonIntake& intake, const std::string* text,
                      std::vector<std::string>& problems) {
    if (text && text->empty()) {
        r.Problem("", "the file is empty or cannot be read");
        return nullptr;
    }
    // The intake keeps its own problems; they are moved to the shared list, because that is the
    // one returned to the caller.
    if (!(text ? intake.Parse(*text) : intake.Load())) {
        for (std::string& p : intake.TakeProblems())
            problems.push_back(std::move(p));
        return nullptr;
    }
    // The result points into the intake, so the caller must keep the intake alive while it reads.
    const json& doc = intake.Root().Raw();
    if (!doc.is_object()) {
        r.Problem("", std::string("must be an object, not ") + KindOf(doc));
        return nullptr;
    }
    return &doc;
}

// Checks the rules that need more than one field, and so runs only on a record whose fields were
// all read without a problem. It changes nothing in the level and only adds problems, which
// ReadLevel tests afterwards.
void CheckLevelConsistency(Reader& r, LevelFile& level) {
    // Together the two tests keep star_2_cost <= star_1_cost <= totalCost: 60, 80 and 100 pass,
    // and so do equal values.
    if (level.star_1_cost > level.totalCost)
        r.Problem("star_1_cost", std::to_string(level.star_1_cost) + " is above totalCost " +
                                     std::to_string(level.totalCost));
    if (level.star_2_cost > level.star_1_cost)
        r.Problem("star_2_cost", std::to_string(level.star_2_cost) + " is above star_1_cost " +
                                     std::to_string(level.star_1_cost));
    // ReadList refuses a missing required list but accepts an empty one, so the lists that need an
    // element are tested here.
    if (level.loads.empty())
        r.Problem("loads", "a level needs at least one load object (the first one decides stability)");
    if (level.loseVolumes.empty())
        r.Problem("loseVolumes", "a level needs at least one lose volume");
    if (level.points.empty())
        r.Problem("points", "a level needs at least one build point");
    // A load that starts inside a lose volume would lose the level before Go.
    for (size_t i = 0; i < level.loads.size(); ++i)
        for (size_t v = 0; v < level.loseVolumes.size(); ++v) {
            // Only the centre of the load counts, not its size, and the border belongs to the
            // volume. For a volume at y -10 that is 2 high, half is 1: a load at y -9 is 1 away
            // and refused, one at -8.5 is 1.5 away and passes on that axis. It has to be within
            // reach on all three axes to be inside.
            const Vector3 d = level.loads[i].position - level.loseVolumes[v].center;
            const Vector3 half = level.loseVolumes[v].size * 0.5f;
            if (std::fabs(d.x) <= half.x && std::fabs(d.y) <= half.y && std::fabs(d.z) <= half.z)
                r.Problem(Index("loads", i) + ".position", "starts inside " + Index("loseVolumes", v));
        }
    // Loads and decks share one set of names, because a point's baseObj may name either and must
    // find a single body. Bodies without a name are left out and may repeat. The set has to be
    // complete before the points are checked against it.
    std::set<std::string> bodyNames;
    auto addNames = [&](const std::vector<BodyDef>& bodies, const char* key) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (!bodies[i].name.empty() && !bodyNames.insert(bodies[i].name).second)
                r.Problem(Index(key, i) + ".name",
                          "\"" + bodies[i].name + "\" is used by another load or deck");
    };
    addNames(level.loads, "loads");
    addNames(level.decks, "decks");
    // For a beam listed from both ends, say points 2 and 5, the pair is reported once: at i = 2
    // the target 5 is greater and the problem goes to point 5, while at i = 5 the target 2 is not
    // greater and is passed over. Hints are not compared this way.
    for (size_t i = 0; i < level.points.size(); ++i) {
        const PointDef& p = level.points[i];
        if (!p.baseObj.empty() && !bodyNames.count(p.baseObj))
            r.Problem(Index("points", i) + ".baseObj",
                      "\"" + p.baseObj + "\" names no load object or deck plank");
        // A pre-built beam is listed once, on the point it starts from.
        for (const BeamLinkDef& b : p.beams)
            for (const BeamLinkDef& back : level.points[b.to].beams)
                if (back.to == static_cast<int>(i) && b.to > static_cast<int>(i))
                    r.Problem(Index("points", b.to) + ".beams",
                              "the beam to point " + std::to_string(i) + " is already listed on that point");
    }
}

/// The sound bank's loops, which an environment may name as its own ambience.
bool IsAmbienceLoop(const std::string& name) {
    // The name must be in the sound bank and start with the ambience prefix, so other sounds of
    // the bank are refused. Searching backwards from position 0 can match only at the start, which
    // makes rfind a prefix test.
    const std::vector<std::string> names = SoundBank::Names();
    return name.rfind("ambience_", 0) == 0 && std::find(names.begin(), names.end(), name) != names.end();
}

// Lists the accepted names for the error message, using the same test that refuses a name, so the
// two can't drift apart.
std::string AmbienceLoops() {
    std::string out;
    for (const std::string& name : SoundBank::Names())
        if (IsAmbienceLoop(name))
            out += (out.empty() ? "" : ", ") + name;
    return out;
}
} // namespace

// A null text tells ReadLevel to load the file itself.
FileLoad<LevelFile> LevelFileLoader::LoadLevel(const std::string& path) {
    return ReadLevel(path, nullptr);
}

// Reads from the given text; the path then serves the messages and the record's path field.
FileLoad<LevelFile> LevelFileLoader::ParseLevel(const std::string& path, const std::string& text) {
    return ReadLevel(path, &text);
}

// Works in three steps: read all fields into optionals, stop if there is any problem, then fill
// the record and check it as a whole. The value of the result is set only at the very end, so a
// result with problems carries no half-filled level.
FileLoad<LevelFile> LevelFileLoader::ReadLevel(const std::string& path, const std::string* text) {
    FileLoad<LevelFile> out;
    Reader r(path, out.problems);
    // Declared here so that it outlives every use of the document below, since top and all
    // pointers from the readers refer into it.
    JsonIntake intake(path);
    const json* doc = ParseJson(r, intake, text, out.problems);
    if (!doc)
        return out;
    const json& top = *doc;
    r.OnlyKeys(top, "",
               {"title", "difficult", "environment", "totalCost", "star_1_cost", "star_2_cost", "totalMass",
                "fallModeMassOffset", "increaseDiffMassfOffset", "haveHint", "isDrawModeFree", "deleteCount",
                "camera", "drawingSurface", "points", "loads", "decks", "coinSpot", "loseVolumes",
                "obstacles", "scenery", "movingScenery",
                // The level's proof is read and checked by the level validator only.
                "proof"});
    LevelFile level;
    level.path = path;
    auto title = r.String(top, "", "title");
    if (title && title->empty())
        r.Problem("title", "must not be empty");
    auto difficult = r.String(top, "", "difficult");
    if (difficult) {
        if (*difficult == "EASY")
            level.difficult = LevelDifficult::EASY;
        else if (*difficult == "MEDIUM")
            level.difficult = LevelDifficult::MEDIUM;
        else if (*difficult == "HARD")
            level.difficult = LevelDifficult::HARD;
        else
            r.Problem("difficult", "\"" + *difficult + "\" is not a difficulty (EASY, MEDIUM, HARD)");
    }
    // The field must be present but may be null, which leaves the name empty and so keeps the
    // environment that is shown.
    if (const json* env = r.Field(top, "", "environment")) {
        if (env->is_string())
            level.environment = env->get<std::string>();
        else if (!env->is_null())
            r.Problem("environment", std::string("must be a name or null, not ") + KindOf(*env));
    }
    // Bounds costs and masses alike; the two offsets may also be negative, down to minus this
    // value.
    const int MAX = 1000000;
    auto totalCost = r.Int(top, "", "totalCost", 1, MAX);
    auto star1 = r.Int(top, "", "star_1_cost", 1, MAX);
    auto star2 = r.Int(top, "", "star_2_cost", 1, MAX);
    auto totalMass = r.Int(top, "", "totalMass", 1, MAX);
    auto fallOffset = r.Int(top, "", "fallModeMassOffset", -MAX, MAX);
    auto diffOffset = r.Int(top, "", "increaseDiffMassfOffset", -MAX, MAX);
    auto haveHint = r.Bool(top, "", "haveHint");
    auto isDrawModeFree = r.Bool(top, "", "isDrawModeFree");
    auto deleteCount = r.Int(top, "", "deleteCount", 0, 1000);
    auto camera = ReadCamera(r, top);
    std::optional<BoxVolumeDef> surface;
    if (const json* s = r.Field(top, "", "drawingSurface"))
        surface = ReadVolume(r, *s, "drawingSurface");

    // Counted from the raw list before any point is read, because a beam may lead to a later
    // point: point 0 can name point 3, which has not been read yet. If the field is no list the
    // count stays 0, and ReadList reports the problem without reading a point.
    int pointCount = 0;
    if (auto it = top.find("points"); it != top.end() && it->is_array())
        pointCount = static_cast<int>(it->size());
    auto points =
        ReadList<PointDef>(r, top, "points", false, [&](const json& j, const std::string& p, int i) {
            return ReadPoint(r, j, p, i, pointCount);
        });
    // Shared by the three lists of plain bodies; it ignores the element's index, which only the
    // points need.
    auto bodyReader = [&](const json& j, const std::string& p, int) { return ReadBody(r, j, p); };
    auto loads = ReadList<BodyDef>(r, top, "loads", false, bodyReader);
    auto decks = ReadList<BodyDef>(r, top, "decks", true, bodyReader);
    auto obstacles = ReadList<BodyDef>(r, top, "obstacles", true, bodyReader);
    auto loseVolumes =
        ReadList<BoxVolumeDef>(r, top, "loseVolumes", false,
                               [&](const json& j, const std::string& p, int) { return ReadVolume(r, j, p); });
    auto scenery =
        ReadList<SceneryDef>(r, top, "scenery", true, [&](const json& j, const std::string& p, int) {
            std::optional<SceneryDef> s;
            auto body = ReadBody(r, j, p, {"solid"});
            // ReadBody has already reported an element that is not an object; reading solid from
            // it would add a second, misleading line about a missing field.
            auto solid = j.is_object() ? r.Bool(j, p, "solid") : std::nullopt;
            if (body && solid)
                s = SceneryDef{*body, *solid};
            return s;
        });
    auto moving = ReadList<MovingSceneryDef>(
        r, top, "movingScenery", true, [&](const json& j, const std::string& p, int) {
            std::optional<MovingSceneryDef> m;
            auto body = ReadBody(r, j, p, {"solid", "offset", "seconds"});
            // As for plain scenery, a value that is not an object has been reported by ReadBody,
            // and reading on would add three lines about missing fields.
            if (!j.is_object())
                return m;
            auto solid = r.Bool(j, p, "solid");
            auto offset = r.Vec3(j, p, "offset", -100, 100);
            // At least a tenth of a second each way, so the duration can't be zero or negative.
            auto seconds = r.Float(j, p, "seconds", 0.1f, 600);
            if (body && solid && offset && seconds)
                m = MovingSceneryDef{{*body, *solid}, *offset, *seconds};
            return m;
        });
    std::optional<CoinSpotDef> coinSpot;
    bool coinSpotOk = true;
    // A missing field and a null both mean that the level has no coin spot; anything else must be
    // a complete object.
    if (const json* c = r.Field(top, "", "coinSpot", true); c && !c->is_null()) {
        coinSpotOk = false;
        if (r.IsObject(*c, "coinSpot")) {
            r.OnlyKeys(*c, "coinSpot", {"position", "radius"});
            auto position = r.Vec3(*c, "coinSpot", "position");
            auto radius = r.Float(*c, "coinSpot", "radius", 0.01f, 100);
            if (position && radius) {
                coinSpot = CoinSpotDef{*position, *radius};
                coinSpotOk = true;
            }
        }
    }

    // The dereferences below depend on this test: a required field that reads as none has added a
    // problem, and so has a list that failed. A new reader has to keep to that, because taking the
    // value of an empty optional is undefined behaviour.
    if (!out.problems.empty())
        return out;
    // Every field read without a problem, so every optional above holds a value.
    level.title = *title;
    level.totalCost = *totalCost;
    level.star_1_cost = *star1;
    level.star_2_cost = *star2;
    level.totalMass = *totalMass;
    level.fallModeMassOffset = *fallOffset;
    level.increaseDiffMassfOffset = *diffOffset;
    level.haveHint = *haveHint;
    level.isDrawModeFree = *isDrawModeFree;
    level.deleteCount = *deleteCount;
    level.camera = *camera;
    level.drawingSurface = *surface;
    level.points = std::move(*points);
    level.loads = std::move(*loads);
    level.decks = std::move(*decks);
    level.obstacles = std::move(*obstacles);
    level.loseVolumes = std::move(*loseVolumes);
    level.scenery = std::move(*scenery);
    level.movingScenery = std::move(*moving);
    if (coinSpotOk)
        level.coinSpot = coinSpot;
    // Runs on the filled record, since it compares fields with each other, and can add problems
    // again; hence the second test before the level is handed out.
    CheckLevelConsistency(r, level);
    if (out.problems.empty())
        out.value = std::move(level);
    return out;
}

FileLoad<EnvironmentFile> LevelFileLoader::LoadEnvironment(const std::string& path) {
    return ReadEnvironment(path, nullptr);
}

FileLoad<EnvironmentFile> LevelFileLoader::ParseEnvironment(const std::string& path,
                                                            const std::string& text) {
    return ReadEnvironment(path, &text);
}

// Follows ReadLevel with fewer fields and has no consistency step, so a clear problem list after
// reading is enough to fill the record.
FileLoad<EnvironmentFile> LevelFileLoader::ReadEnvironment(const std::string& path, const std::string* text) {
    FileLoad<EnvironmentFile> out;
    Reader r(path, out.problems);
    JsonIntake intake(path);
    const json* doc = ParseJson(r, intake, text, out.problems);
    if (!doc)
        return out;
    const json& top = *doc;
    r.OnlyKeys(top, "", {"name", "sky", "ambience", "scenery", "water"});
    EnvironmentFile env;
    env.path = path;
    auto name = r.String(top, "", "name");
    if (name && name->empty())
        r.Problem("name", "must not be empty");
    std::optional<Color> sky;
    // Colour takes a missing field as white without a problem, so the field is asked for first:
    // that call reports a missing sky, and the sky is then read only when it is there.
    if (r.Field(top, "", "sky"))
        sky = r.Colour(top, "", "sky");
    // The ambience may be absent, which leaves it empty in the record; a name that is given has to
    // be one of the bank's ambience loops.
    auto ambience = r.String(top, "", "ambience", true);
    if (ambience && !IsAmbienceLoop(*ambience))
        r.Problem("ambience", "\"" + *ambience + "\" is not an ambience loop (" + AmbienceLoops() + ")");
    auto bodyReader = [&](const json& j, const std::string& p, int) { return ReadBody(r, j, p); };
    // The scenery list is required but may be empty, while water may be left out altogether.
    auto scenery = ReadList<BodyDef>(r, top, "scenery", false, bodyReader);
    auto water = ReadList<BodyDef>(r, top, "water", true, bodyReader);
    // Past this point name, sky, scenery and water all hold a value; only the ambience can still
    // be none, which is why it alone is taken with a default.
    if (!out.problems.empty())
        return out;
    env.name = *name;
    env.sky = *sky;
    env.ambience = ambience.value_or("");
    env.scenery = std::move(*scenery);
    env.water = std::move(*water);
    out.value = std::move(env);
    return out;
}

} // namespace spanfall
