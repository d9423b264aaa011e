/*
 * Converts a saved drawing to JSON text and back. Writing copies the records member by member and
 * prints them on one line. Reading checks shape and range at every level and gives up on the first
 * record that fails, so a caller gets a complete drawing or none. Both directions share the member
 * names and store the beam kind as its enum number, so a change on one side needs the same change
 * on the other.
 */
#include "game/construction/LevelData.h"

#include "engine/platform/JsonIntake.h"
#include "engine/platform/ShortestText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>

namespace spanfall {

namespace {
using nlohmann::ordered_json;

/// The double that prints as the float's shortest text, so that "0.1" is written rather
/// than 0.10000000149011612 and still reads back to the same float.
double Shortest(float value) {
    return std::strtod(ShortestText(value).c_str(), nullptr);
}

ordered_json Vec(Vector3 v) {
    ordered_json out;
    out["x"] = Shortest(v.x);
    out["y"] = Shortest(v.y);
    out["z"] = Shortest(v.z);
    return out;
}

// Coordinates must lie between -1,000,000 and 1,000,000.
constexpr float FAR = 1e6f;
/// More beams than any budget buys; a longer list is not a drawing.
constexpr size_t MAX_BEAMS = 10000;
// 16,777,216, which leaves ample room in an int for the index + 1 that PointsManager computes.
constexpr int MAX_INDEX = 1 << 24;

std::optional<Vector3> ReadVec(const JsonField& field) {
    if (!field.Object({"x", "y", "z"}))
        return std::nullopt;
    // All three are read before any is tested, so a bad x does not keep y and z from being read.
    auto x = field["x"].Float(-FAR, FAR);
    auto y = field["y"].Float(-FAR, FAR);
    auto z = field["z"].Float(-FAR, FAR);
    if (!x || !y || !z)
        return std::nullopt;
    return Vector3{*x, *y, *z};
}

std::optional<BeamData> ReadBeam(const JsonField& field) {
    if (!field.Object({"startIndex", "endIndex", "startPointPos", "endPointPos", "beamType"},
                      {"startPointAnchorIndex", "endPointAnchorIndex"}))
        return std::nullopt;
    auto start = field["startIndex"].Int(0, MAX_INDEX);
    auto end = field["endIndex"].Int(0, MAX_INDEX);
    auto startPos = ReadVec(field["startPointPos"]);
    auto endPos = ReadVec(field["endPointPos"]);
    // Limiting the number to WOOD..SUPER is what makes the cast to BeamType below valid.
    auto kind = field["beamType"].Int(static_cast<int>(BeamType::WOOD), static_cast<int>(BeamType::SUPER));
    // Both start as a present -1, so a missing key passes as a free end. A key that exists
    // replaces the value with its own result, and an empty result fails the check below.
    std::optional<int> anchors[2] = {-1, -1};
    const char* anchorKeys[2] = {"startPointAnchorIndex", "endPointAnchorIndex"};
    for (int i = 0; i < 2; ++i)
        if (field[anchorKeys[i]].Exists())
            anchors[i] = field[anchorKeys[i]].Int(-1, MAX_INDEX);
    if (!start || !end || !startPos || !endPos || !kind || !anchors[0] || !anchors[1])
        return std::nullopt;
    BeamData b;
    b.startIndex = *start;
    b.endIndex = *end;
    b.startPointAnchorIndex = *anchors[0];
    b.endPointAnchorIndex = *anchors[1];
    b.startPointPos = *startPos;
    b.endPointPos = *endPos;
    b.beamType = static_cast<BeamType>(*kind);
    return b;
}
} // namespace

// Anchor indices are written even when they are -1, although the reader would accept their
// absence.
std::string ToJson(const LevelData& data) {
    // ordered_json keeps the members in the order written.
    ordered_json beams = ordered_json::array();
    for (const BeamData& b : data.pointDatas) {
        ordered_json beam;
        beam["startIndex"] = b.startIndex;
        beam["endIndex"] = b.endIndex;
        beam["startPointAnchorIndex"] = b.startPointAnchorIndex;
        beam["endPointAnchorIndex"] = b.endPointAnchorIndex;
        beam["startPointPos"] = Vec(b.startPointPos);
        beam["endPointPos"] = Vec(b.endPointPos);
        beam["beamType"] = static_cast<int>(b.beamType);
        beams.push_back(std::move(beam));
    }
    ordered_json out;
    out["level"] = data.level;
    out["pointDatas"] = std::move(beams);
    out["cameraPos"] = Vec(data.cameraPos);
    return out.dump();
}

std::optional<LevelData> LevelDataFromJson(JsonIntake& intake) {
    JsonField root = intake.Root();
    // The list check runs only once the root has proved to be an object with the expected members.
    if (!root.Object({"level", "pointDatas"}, {"cameraPos"}) || !root["pointDatas"].List(MAX_BEAMS))
        return std::nullopt;
    LevelData data;
    auto level = root["level"].Int(INT32_MIN, INT32_MAX);
    if (!level)
        return std::nullopt;
    data.level = *level;
    for (const JsonField& field : root["pointDatas"].Elements()) {
        auto beam = ReadBeam(field);
        // One bad beam rejects the whole drawing rather than leaving a gap in the order of beams.
        if (!beam)
            return std::nullopt;
        data.pointDatas.push_back(*beam);
    }
    // The camera may be absent, but one that is present and malformed rejects the drawing.
    if (root["cameraPos"].Exists()) {
        auto camera = ReadVec(root["cameraPos"]);
        if (!camera)
            return std::nullopt;
        data.cameraPos = *camera;
    }
    return data;
}

} // namespace spanfall
