/*
 * Hands out beams from a growing pool, so a removed beam can be used again instead of building a
 * new one. GetPooled places and paints a beam but does not clear what its last use left in it. The
 * material given to ChangeMaterial is kept for later hand-outs.
 */
#include "game/construction/BeamPooler.h"

#include "engine/platform/Log.h"
#include "game/construction/Beam.h"
#include "game/construction/BridgeBeam.h"

namespace spanfall {

BridgeBeam* BeamPooler::GetPooled(Vector3 pos) {
    for (auto& beam : pooled) {
        // An inactive beam held by the undo history is passed over, because undo may bring that
        // same object back.
        if (!beam || beam->gameObject().activeSelf() || beam->isInUndo)
            continue;
        beam->transform().SetPositionAndRotation(pos, Quaternion::Identity());
        beam->gameObject().SetActive(true);
        if (beam->beam)
            beam->beam->ChangeMaterial(instMaterial);
        return beam.Get();
    }
    // The copy is made inactive so the new beam is at its place before it wakes; _template itself
    // stays unchanged.
    Template recipe = _template;
    recipe.active = false;
    SceneObject* made = Instantiate(recipe);
    made->transform().SetPositionAndRotation(pos, Quaternion::Identity());
    made->SetActive(true);
    BridgeBeam* beam = made->GetComponent<BridgeBeam>();
    if (!beam) {
        Log::Error("BeamPooler: template " + _template.name + " carries no BridgeBeam");
        return nullptr;
    }
    if (beam->beam)
        beam->beam->ChangeMaterial(instMaterial);
    pooled.push_back(beam);
    return beam;
}

void BeamPooler::ChangeMaterial(std::shared_ptr<Material> material) {
    instMaterial = material;
    for (auto& beam : pooled)
        if (beam && beam->beam)
            beam->beam->ChangeMaterial(instMaterial);
}

void BeamPooler::ChangePower(int power) {
    for (auto& beam : pooled)
        if (beam && beam->gameObject().activeSelf())
            beam->SetBeamPower(power);
}

void BeamPooler::DisableAll() {
    for (auto& beam : pooled) {
        if (!beam || !beam->gameObject().activeSelf())
            continue;
        beam->gameObject().SetActive(false);
        beam->isInUndo = false;
    }
}

} // namespace spanfall
