#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/BeamType.h"

#include <array>
#include <memory>

namespace spanfall {

class BeamPooler;
class BridgeBeam;
class Material;
class Pooler;

/// The single owner of every pool and the only way in: beams per kind and drawing mode,
/// anchors, the four effects and the two coin objects. It keeps each kind's strength bonus
/// and gives it to every beam it hands out.
class PoolerManager : public Singleton<PoolerManager> {
public:
    static constexpr int KINDS = 3;

    std::array<Handle<BeamPooler>, KINDS> beamPooler;
    std::array<Handle<BeamPooler>, KINDS> drawBeamPooler;
    Handle<Pooler> anchorPointPooler;
    Handle<Pooler> beamDeletedParticlePooler;
    Handle<Pooler> beamCreatedPooler;
    Handle<Pooler> beamDestroyedParticlePooler;
    Handle<Pooler> coinObjectPooler;
    Handle<Pooler> coinImagePooler;
    Handle<Pooler> snapedParticlePooler;
    std::array<int, KINDS> beamPowers{0, 0, 0};
    /// What one beam of each kind costs, as its beam file says.
    std::array<int, KINDS> beamCosts{0, 0, 0};
    static constexpr Vector3 zero{0, 0, 0};

    /// A beam of `beamType` from the normal pools (or the free-drawing pools while that mode
    /// is on and the beam is not the level's), carrying the kind's strength bonus. Null for
    /// a kind outside WOOD..SUPER (logged).
    BridgeBeam* GetBridgeBeam(BeamType beamType, Vector3 pos, Vector3 rot, bool isFromLvl);
    void SetBeamPower(int index, int power);
    void SetBeamMaterial(BeamType beamType, std::shared_ptr<Material> material);
    SceneObject* GetAnchorPoint(Vector3 pos, Vector3 rot);
    void GetDeletedParticle(const BridgeBeam& bridgeBeam);
    void GetBeamCreatedParticle(const BridgeBeam& bridgeBeam);
    void GetBeamDestroyed(Vector3 pos);
    void GetSnapedParticle(Vector3 pos);
    Transform* GetCoinObject(Vector3 pos, Vector3 rot, Transform* parent);
    /// The flying coin picture's object; its CoinImage component belongs to the economy.
    SceneObject* GetCoinImage(Vector3 pos, Vector3 rot);
    void DisableCoins();
    /// Deactivates every beam of both pool sets and every anchor; effects and coins stay.
    void DisableAll();

private:
    void BeamEffect(Pooler* pooler, const BridgeBeam& bridgeBeam);
    static bool ValidKind(int index);
};

} // namespace spanfall
