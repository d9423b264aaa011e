#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/BeamType.h"

#include <string>

namespace spanfall {

class BridgeBeam;

/// The first beam of a run to break under load: which kind, where its hinge gave way, the
/// force that broke it and the strength it had, so that a lost level can say what failed.
/// Cleared when a run starts and when the structure goes back to building; later breaks of
/// the same run change nothing.
class FirstBreak : public Singleton<FirstBreak> {
public:
    bool broken = false;
    BeamType beamType = BeamType::NONE;
    /// Where the hinge was when it broke.
    Vector3 position;
    float forceNewtons = 0;
    float strengthNewtons = 0;
    Handle<BridgeBeam> beam;

    void Clear();
    /// A hinge of `beam` at `where` broke under `force`; kept when it is the run's first.
    void Witness(BridgeBeam& beam, Vector3 where, float force);
    /// "木梁 312 N / 260 N": the kind, the breaking force and the strength, in whole newtons;
    /// empty when nothing broke.
    std::string Describe() const;

    /// The kind's name as the player reads it ("木梁", "铁梁", "超级梁").
    static const char* KindName(BeamType type);
};

} // namespace spanfall
