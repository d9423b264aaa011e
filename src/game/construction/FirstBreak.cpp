/*
 * Keeps a snapshot of a run's first broken beam, which Witness fills once until Clear empties it,
 * and which Describe turns into a line of text.
 */
#include "game/construction/FirstBreak.h"

#include "game/construction/BridgeBeam.h"

#include <cmath>

namespace spanfall {

namespace {
std::string Newtons(float value) {
    // Rounds to the nearest whole number, halves away from zero, so 259.5 reads as 260.
    return std::to_string(std::lround(value)) + " N";
}
} // namespace

void FirstBreak::Clear() {
    broken = false;
    beamType = BeamType::NONE;
    position = {};
    forceNewtons = 0;
    strengthNewtons = 0;
    beam.Reset();
}

void FirstBreak::Witness(BridgeBeam& brokenBeam, Vector3 where, float force) {
    if (broken)
        return;
    broken = true;
    beamType = brokenBeam.beamType;
    position = where;
    forceNewtons = force;
    // The strength is copied now, so Describe works from stored values without reaching the beam
    // again.
    strengthNewtons = brokenBeam.PlayBreakForce();
    beam = &brokenBeam;
}

std::string FirstBreak::Describe() const {
    if (!broken)
        return "";
    return std::string(KindName(beamType)) + " " + Newtons(forceNewtons) + " / " + Newtons(strengthNewtons);
}

const char* FirstBreak::KindName(BeamType type) {
    switch (type) {
    case BeamType::WOOD:
        return "木梁";
    case BeamType::IRON:
        return "铁梁";
    case BeamType::SUPER:
        return "超级梁";
    default:
        return "横梁";
    }
}

} // namespace spanfall
