#include "game/construction/BeamSettings.h"

#include "engine/platform/IO.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace spanfall {

using nlohmann::json;

namespace {
// Reads a positive finite number; anything else keeps `value` with a log line.
void ReadPositive(const json& j, const char* key, float& value, const std::string& path) {
    if (!j.contains(key))
        return;
    const json& v = j.at(key);
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0) {
        value = v.get<float>();
        return;
    }
    Log::Warning("beam file " + path + ": '" + key + "' must be a positive number; using " +
                 std::to_string(value));
}

void ReadWhole(const json& j, const char* key, int& value, const std::string& path) {
    if (!j.contains(key))
        return;
    const json& v = j.at(key);
    if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 1000000) {
        value = v.get<int>();
        return;
    }
    Log::Warning("beam file " + path + ": '" + key + "' must be a whole number from 0; using " +
                 std::to_string(value));
}

bool ReadFloats(const json& j, const char* key, float* out, size_t count, const std::string& path) {
    if (!j.contains(key))
        return false;
    const json& v = j.at(key);
    bool good = v.is_array() && v.size() == count;
    for (size_t i = 0; good && i < count; ++i)
        good = v[i].is_number() && std::isfinite(v[i].get<double>());
    if (!good) {
        Log::Warning("beam file " + path + ": '" + key + "' must be " + std::to_string(count) +
                     " numbers; using the default");
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = v[i].get<float>();
    return true;
}
} // namespace

BeamSettings BeamSettings::Defaults(BeamType kind) {
    BeamSettings s;
    s.kind = kind;
    switch (kind) {
    case BeamType::IRON:
        s.breakForce = 520;
        s.costValuePer1unit = 80;
        s.beamWidth = 0.17f;
        s.bodyMass = 2.2f;
        s.color = {0.75f, 0.78f, 0.82f, 1};
        s.texture = "iron";
        break;
    case BeamType::SUPER:
        s.breakForce = 1600;
        s.costValuePer1unit = 50;
        s.beamWidth = 0.2f;
        s.bodyMass = 1.2f;
        s.color = {1.0f, 0.78f, 0.2f, 1};
        s.texture = "iron";
        break;
    default:
        s.breakForce = 260;
        s.costValuePer1unit = 50;
        s.beamWidth = 0.15f;
        s.bodyMass = 0.9f;
        s.color = {0.86f, 0.66f, 0.42f, 1};
        s.texture = "wood";
        break;
    }
    return s;
}

BeamSettings BeamSettings::Load(const std::string& path, BeamType kind) {
    BeamSettings s = Defaults(kind);
    if (!IO::IsFileExists(path)) {
        Log::Warning("beam file " + path + " not found; using the built-in values");
        return s;
    }
    json j = json::parse(IO::ReadFile(path), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("beam file " + path + " is not a JSON object; using the built-in values");
        return s;
    }
    ReadPositive(j, "breakForce", s.breakForce, path);
    ReadWhole(j, "costValuePer1unit", s.costValuePer1unit, path);
    ReadWhole(j, "initialBeamPower", s.initialBeamPower, path);
    ReadPositive(j, "beamWidth", s.beamWidth, path);
    ReadPositive(j, "bodyMass", s.bodyMass, path);
    ReadPositive(j, "pointMass", s.pointMass, path);
    ReadPositive(j, "knobRadius", s.knobRadius, path);
    float colour[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
    if (ReadFloats(j, "color", colour, 4, path))
        s.color = {colour[0], colour[1], colour[2], colour[3]};
    float scale[2] = {s.textureScale.x, s.textureScale.y};
    if (ReadFloats(j, "textureScale", scale, 2, path))
        s.textureScale = {scale[0], scale[1]};
    if (j.contains("texture")) {
        if (j.at("texture").is_string())
            s.texture = j.at("texture").get<std::string>();
        else
            Log::Warning("beam file " + path + ": 'texture' must be a name; using " + s.texture);
    }
    return s;
}

} // namespace spanfall
