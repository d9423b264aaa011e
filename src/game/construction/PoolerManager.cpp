/*
 * Routes requests for beams, anchors, effects and coins to the pool that holds them. Beam pools
 * are chosen by kind and by drawing mode, and the kind's strength bonus is applied on the way out.
 * Pools for anchors, effects and coins are optional: without one, the request returns null or does
 * nothing. A missing beam pool is logged when a beam is requested.
 */
#include "game/construction/PoolerManager.h"

#include "engine/platform/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/construction/BeamPooler.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/Pooler.h"

namespace spanfall {

// Guards the array lookups: kinds 0 to 2 pass, anything else is logged and refused.
bool PoolerManager::ValidKind(int index) {
    if (index >= 0 && index < KINDS)
        return true;
    Log::Error("PoolerManager: no beam pool for kind " + std::to_string(index));
    return false;
}

BridgeBeam* PoolerManager::GetBridgeBeam(BeamType beamType, Vector3 pos, Vector3, bool isFromLvl) {
    int kind = static_cast<int>(beamType);
    if (!ValidKind(kind))
        return nullptr;
    // The drawing pools serve only when drawing mode is on and the caller does not ask for a level
    // beam.
    bool normal = !DrawControl::Instance()->isDrawingMode || isFromLvl;
    BeamPooler* pool = (normal ? beamPooler : drawBeamPooler)[static_cast<size_t>(kind)].Get();
    if (!pool) {
        Log::Error("PoolerManager: the beam pool for kind " + std::to_string(kind) + " is missing");
        return nullptr;
    }
    BridgeBeam* beam = pool->GetPooled(pos);
    // Set at each hand-out, since a reused beam may still carry the bonus from before a change.
    if (beam)
        beam->SetBeamPower(beamPowers[static_cast<size_t>(kind)]);
    return beam;
}

void PoolerManager::SetBeamPower(int index, int power) {
    if (!ValidKind(index))
        return;
    // Stored first for beams handed out later, then pushed to the normal pool. Beams from the
    // drawing pools pick it up at their next hand-out.
    beamPowers[static_cast<size_t>(index)] = power;
    if (BeamPooler* pool = beamPooler[static_cast<size_t>(index)].Get())
        pool->ChangePower(power);
}

void PoolerManager::SetBeamMaterial(BeamType beamType, std::shared_ptr<Material> material) {
    int kind = static_cast<int>(beamType);
    if (!ValidKind(kind))
        return;
    if (BeamPooler* pool = beamPooler[static_cast<size_t>(kind)].Get())
        pool->ChangeMaterial(std::move(material));
}

SceneObject* PoolerManager::GetAnchorPoint(Vector3 pos, Vector3 rot) {
    return anchorPointPooler ? anchorPointPooler->GetPooled(pos, rot, nullptr) : nullptr;
}

void PoolerManager::BeamEffect(Pooler* pooler, const BridgeBeam& bridgeBeam) {
    if (!pooler)
        return;
    SceneObject* effect = pooler->GetPooled(bridgeBeam.GetBeamPos(), bridgeBeam.GetBeamRot(), nullptr);
    if (auto* particles = effect->GetComponent<ParticleEffect>()) {
        // Scales the effect to the beam: one 4 units long gets a radius of 2. It is set before
        // Play because a pooled effect still has the radius of its last use.
        particles->settings.emissionRadius = bridgeBeam.GetLengthOfBeam() * 0.5f;
        particles->Play();
    }
}

void PoolerManager::GetDeletedParticle(const BridgeBeam& bridgeBeam) {
    BeamEffect(beamDeletedParticlePooler.Get(), bridgeBeam);
}

void PoolerManager::GetBeamCreatedParticle(const BridgeBeam& bridgeBeam) {
    BeamEffect(beamCreatedPooler.Get(), bridgeBeam);
}

void PoolerManager::GetBeamDestroyed(Vector3 pos) {
    if (beamDestroyedParticlePooler)
        beamDestroyedParticlePooler->GetPooled(pos, zero, nullptr);
}

void PoolerManager::GetSnapedParticle(Vector3 pos) {
    if (snapedParticlePooler)
        snapedParticlePooler->GetPooled(pos, {0, 0, 0}, nullptr);
}

Transform* PoolerManager::GetCoinObject(Vector3 pos, Vector3 rot, Transform* parent) {
    // The parent matters only when a new coin is made; a reused one stays where it is in the
    // hierarchy.
    return coinObjectPooler ? &coinObjectPooler->GetPooled(pos, rot, parent)->transform() : nullptr;
}

SceneObject* PoolerManager::GetCoinImage(Vector3 pos, Vector3 rot) {
    return coinImagePooler ? coinImagePooler->GetPooled(pos, rot, nullptr) : nullptr;
}

void PoolerManager::DisableCoins() {
    if (coinObjectPooler)
        coinObjectPooler->DisableAll();
}

void PoolerManager::DisableAll() {
    // One index serves both arrays, as both have KINDS entries.
    for (size_t i = 0; i < beamPooler.size(); ++i) {
        if (beamPooler[i])
            beamPooler[i]->DisableAll();
        if (drawBeamPooler[i])
            drawBeamPooler[i]->DisableAll();
    }
    if (anchorPointPooler)
        anchorPointPooler->DisableAll();
}

} // namespace spanfall
