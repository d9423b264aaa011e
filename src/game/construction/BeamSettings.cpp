/*
 * Builds the values of a beam kind in two layers: Defaults fills in the built-in numbers, then
 * Load replaces those that the file gives in a usable form. The small readers leave their target
 * untouched when a field is absent or refused, which is what keeps the default in place. Problems
 * gather in the intake and are logged at the end.
 */
#include "game/construction/BeamSettings.h"

#include "engine/platform/JsonIntake.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace spanfall {

namespace {
// Far above any beam the game builds, so a typo of a few zeros is still caught.
constexpr float MAX_VALUE = 1e6f;

// The lower bound of 1e-6 keeps out zero and negative numbers; a break force of zero, for
// instance, would make BridgeBeam::ColorBeam divide by zero.
void ReadPositive(const JsonField& field, float& value) {
    if (field.Exists())
        if (auto v = field.Float(1e-6f, MAX_VALUE))
            value = *v;
}

// Zero is accepted here, unlike in ReadPositive, so a kind may cost nothing or start without
// power.
void ReadWhole(const JsonField& field, int& value) {
    if (field.Exists())
        if (auto v = field.Int(0, static_cast<int>(MAX_VALUE)))
            value = *v;
}

// `count` numbers from lo to hi into `out`; all or nothing.
bool ReadNumbers(const JsonField& field, float* out, size_t count, float lo, float hi) {
    if (!field.Exists() || !field.List(count))
        return false;
    if (field.Size() != count) {
        field.Problem("wants " + std::to_string(count) + " numbers, not " + field.Dump());
        return false;
    }
    // The buffer holds four numbers, so count must not exceed 4. Reading into it first means that
    // a bad third number leaves the caller's array unchanged.
    float read[4] = {};
    for (size_t i = 0; i < count; ++i) {
        auto v = field.At(i).Float(lo, hi);
        if (!v)
            return false;
        read[i] = *v;
    }
    std::copy(read, read + count, out);
    return true;
}
} // namespace

// Fields not set in the switch keep the initialisers of the struct, such as a pointMass of 0.2.
// Wood shares the default branch with unknown kinds, so its break force is 260 and not the
// struct's 200.
BeamSettings BeamSettings::Defaults(BeamType kind) {
    BeamSettings s;
    s.kind = kind;
    switch (kind) {
    case BeamType::IRON:
        s.breakForce = 650;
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
    JsonIntake intake(path);
    if (intake.Load()) {
        JsonField root = intake.Root();
        root.Object({}, {"breakForce", "costValuePer1unit", "initialBeamPower", "beamWidth", "bodyMass",
                         "pointMass", "knobRadius", "color", "texture", "textureScale"});
        ReadPositive(root["breakForce"], s.breakForce);
        ReadWhole(root["costValuePer1unit"], s.costValuePer1unit);
        ReadWhole(root["initialBeamPower"], s.initialBeamPower);
        ReadPositive(root["beamWidth"], s.beamWidth);
        ReadPositive(root["bodyMass"], s.bodyMass);
        ReadPositive(root["pointMass"], s.pointMass);
        ReadPositive(root["knobRadius"], s.knobRadius);
        // Colour parts must lie between 0 and 1, and one part outside that range keeps the whole
        // built-in colour.
        float colour[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
        if (ReadNumbers(root["color"], colour, 4, 0, 1))
            s.color = {colour[0], colour[1], colour[2], colour[3]};
        float scale[2] = {s.textureScale.x, s.textureScale.y};
        // Negative scales are allowed here, unlike the sizes and masses above.
        if (ReadNumbers(root["textureScale"], scale, 2, -MAX_VALUE, MAX_VALUE))
            s.textureScale = {scale[0], scale[1]};
        if (root["texture"].Exists())
            if (auto texture = root["texture"].String())
                s.texture = *texture;
    }
    // A beam kind always plays: what the file gets wrong keeps its built-in value.
    for (const std::string& problem : intake.Problems())
        Log::Warning(problem + "; the built-in value stays");
    return s;
}

} // namespace spanfall
