#pragma once

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/core/BeamType.h"

#include <memory>

namespace spanfall {

class BridgeBeam;
class ResetPhysics;

/// The body of a beam: a box `beamWidth` thick and as long as the beam, laid between its
/// two end points, coloured by the force on it during a run.
class Beam : public Component {
public:
    static constexpr const char* TEXTURE_NAME = "_MainTex";
    static constexpr float SPEED = 4.0f;
    static constexpr Color baseColorOff{0.25f, 0.25f, 0.25f, 0.5f};
    static constexpr Color r{1, 0, 0, 1};
    static Vector3 INITIAL_ROT() { return {0, 0, 90}; }

    Handle<BridgeBeam> bridgeBeam;
    Handle<RigidBody> rbd;
    Handle<ResetPhysics> resetPhysics;
    Handle<MeshRenderer> meshRenderer;
    Handle<FixedJoint> fixedJoint1, fixedJoint2;
    Color beamColor = Color::White();
    float currentMaterialYTilling = 1;
    Vector2 tilling{1, 1};
    std::shared_ptr<Material> material1;

    /// Finds its parts on its object and its owner above it when the template left them unset.
    void Awake() override;

    void Init();
    void ChangeMaterial(std::shared_ptr<Material> material);
    /// Ends the drawing look; a level's own beam is drawn darker.
    void Drawed(BeamType beamType, bool isFromLevel);
    void UpdateTilling(float localScale);
    void ChangeLocalScale(float localScale);
    void ChangeLayerOnBreak();
    /// A random push and spin of 10 to 14 newton-seconds, for a beam that breaks.
    void RandomForce();
    /// The stress look of `value` (load over strength, clamped to 0..1): `beamColor` at 0,
    /// red at 1, on a green-yellow-red scale that shows a tenth of the strength plainly.
    void ForcingColor(float value);
    void Blink();
    void ResetToSetup();

    Color CurrentColor() const;

private:
    Routine BlinkRoutine();
    void SetColor(Color colour);
};

} // namespace spanfall
