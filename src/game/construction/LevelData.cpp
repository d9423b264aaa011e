#include "game/construction/LevelData.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace spanfall {

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

/// The double that prints as the float's shortest text, so that "0.1" is written rather
/// than 0.10000000149011612 and still reads back to the same float.
double Shortest(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double out = 0;
    std::from_chars(text, end, out);
    return out;
}

ordered_json Vec(Vector3 v) {
    ordered_json out;
    out["x"] = Shortest(v.x);
    out["y"] = Shortest(v.y);
    out["z"] = Shortest(v.z);
    return out;
}

bool ReadFloat(const json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return false;
    out = it->get<float>();
    return std::isfinite(out);
}

bool ReadVec(const json& object, const char* key, Vector3& out) {
    auto it = object.find(key);
    return it != object.end() && it->is_object() && ReadFloat(*it, "x", out.x) &&
           ReadFloat(*it, "y", out.y) && ReadFloat(*it, "z", out.z);
}

bool ReadInt(const json& object, const char* key, int& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return false;
    auto value = it->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadBeam(const json& object, BeamData& out, std::string& outError) {
    if (!object.is_object()) {
        outError = "a beam is not an object";
        return false;
    }
    int kind = 0;
    if (!ReadInt(object, "startIndex", out.startIndex) || !ReadInt(object, "endIndex", out.endIndex) ||
        !ReadVec(object, "startPointPos", out.startPointPos) ||
        !ReadVec(object, "endPointPos", out.endPointPos) || !ReadInt(object, "beamType", kind)) {
        outError = "a beam lacks its indices, positions or kind";
        return false;
    }
    if (kind < static_cast<int>(BeamType::WOOD) || kind > static_cast<int>(BeamType::SUPER)) {
        outError = "a beam has the unknown kind " + std::to_string(kind);
        return false;
    }
    out.beamType = static_cast<BeamType>(kind);
    if (!ReadInt(object, "startPointAnchorIndex", out.startPointAnchorIndex))
        out.startPointAnchorIndex = -1;
    if (!ReadInt(object, "endPointAnchorIndex", out.endPointAnchorIndex))
        out.endPointAnchorIndex = -1;
    return true;
}
} // namespace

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

std::optional<LevelData> LevelDataFromJson(const std::string& text, std::string& outError) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        outError = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        outError = "not a JSON object";
        return std::nullopt;
    }
    LevelData data;
    auto beams = root.find("pointDatas");
    if (!ReadInt(root, "level", data.level) || beams == root.end() || !beams->is_array()) {
        outError = "no level number or beam list";
        return std::nullopt;
    }
    for (const json& b : *beams) {
        BeamData beam;
        if (!ReadBeam(b, beam, outError))
            return std::nullopt;
        data.pointDatas.push_back(beam);
    }
    if (!ReadVec(root, "cameraPos", data.cameraPos))
        data.cameraPos = {};
    return data;
}

} // namespace spanfall
