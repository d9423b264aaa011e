/*
 * Gives a beam's body its look, size and physics state through building, a run and the reset
 * afterwards. ChangeMaterial stores the kind's material, Init can cover it with the drawing look,
 * and Drawed puts it back and records the resulting colour in beamColor. ForcingColor tints from
 * that colour and ResetToSetup returns to it, so both depend on Drawed having run.
 */
#include "game/construction/Beam.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/time/Clock.h"
#include "game/construction/BeamMaterials.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ResetPhysics.h"
#include "game/core/Constants.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

Color Blend(Color from, Color to, float t) {
    return Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

// Working loads are a tenth or two of a beam's strength, which a straight blend to red
// leaves looking unloaded: the square root lifts them, and the scale runs green, yellow,
// red, so that the eye reads how much, not only that there is some. From a tenth of the
// strength on the beam wears the scale's colour alone.
constexpr Color STRESS_LOW{0.25f, 0.85f, 0.3f, 1};
constexpr Color STRESS_MID{1, 0.88f, 0.1f, 1};
constexpr float STRESS_TINT_GAIN = 3.2f;

// A value of 0.04 gives t 0.2: the heat is 0.4 of the way from green to yellow and covers 0.64 of
// the base colour. At 0.25 t is 0.5, exactly yellow, and the base no longer shows.
Color StressColor(Color base, float value) {
    float t = std::sqrt(std::clamp(value, 0.0f, 1.0f));
    Color heat =
        t < 0.5f ? Color::Lerp(STRESS_LOW, STRESS_MID, t * 2) : Color::Lerp(STRESS_MID, Beam::r, t * 2 - 1);
    return Color::Lerp(base, heat, std::min(1.0f, t * STRESS_TINT_GAIN));
}

// Draws points in the cube from -1 to 1 and throws away those outside the sphere, which keeps the
// spread even through its volume. About half of the draws pass, so the loop ends after a few
// tries.
Vector3 InsideUnitSphere() {
    for (;;) {
        Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f)
            return v;
    }
}
} // namespace

void Beam::Init() {
    gameObject().SetLayer(Constants::LayerData::BEAM);
    if (meshRenderer)
        meshRenderer->SetSharedMaterial(BeamMaterials::beamDrawingMat());
    transform().SetLocalEulerAngles(INITIAL_ROT());
}

void Beam::SetColor(Color colour) {
    if (meshRenderer)
        meshRenderer->material().color = colour;
}

Color Beam::CurrentColor() const {
    return meshRenderer ? meshRenderer->material().color : Color::White();
}

void Beam::ChangeMaterial(std::shared_ptr<Material> material) {
    if (!material)
        return;
    material1 = material;
    if (meshRenderer) {
        meshRenderer->SetSharedMaterial(material);
        // A beam that belongs to the level keeps its darker shade when its material changes.
        if (bridgeBeam && bridgeBeam->isBase)
            SetColor(Minus(material->color, baseColorOff));
    }
    // Half the material's y scale is kept as the repeat per unit of length: a y scale of 2 gives
    // 1, so a beam 3 long repeats the texture 3 times.
    currentMaterialYTilling = 0.5f * material->mainTextureScale().y;
    tilling.x = material->mainTextureScale().x;
    UpdateTilling(transform().localScale().z);
}

void Beam::Drawed(BeamType, bool isFromLevel) {
    if (meshRenderer && material1) {
        meshRenderer->SetSharedMaterial(material1);
        if (isFromLevel)
            SetColor(Minus(material1->color, baseColorOff));
    }
    // Read after the material and the darkening are applied, so a level beam returns to its dark
    // shade and not to the plain material colour.
    beamColor = CurrentColor();
    UpdateTilling(transform().localScale().z);
}

void Beam::UpdateTilling(float localScale) {
    tilling.y = currentMaterialYTilling * localScale;
    if (meshRenderer)
        meshRenderer->material().SetTextureScale(TEXTURE_NAME, tilling);
}

// Only z carries the length; the thickness comes from the owner, or is 0.15 without one. The
// texture is not adjusted here, so a new length also needs UpdateTilling.
void Beam::ChangeLocalScale(float localScale) {
    float width = bridgeBeam ? bridgeBeam->beamWidth : 0.15f;
    transform().SetLocalScale({width, width, localScale});
}

void Beam::ChangeLayerOnBreak() {
    gameObject().SetLayer(Constants::LayerData::BREAKED_BEAM);
}

void Beam::RandomForce() {
    if (!rbd)
        return;
    // The drawn number is the upper limit of the impulse, since the vector may be shorter than 1:
    // 12 times a vector of length 0.5 pushes with 6.
    Vector3 push = InsideUnitSphere() * static_cast<float>(Random::Range(10, 15));
    Vector3 spin = InsideUnitSphere() * static_cast<float>(Random::Range(10, 15));
    rbd->AddForce(push, ForceMode::Impulse);
    rbd->AddTorque(spin, ForceMode::Impulse);
}

// Starts from beamColor and not from the colour now shown, so calling it repeatedly does not pile
// tint on tint.
void Beam::ForcingColor(float value) {
    SetColor(StressColor(beamColor, value));
}

void Beam::Blink() {
    if (!gameObject().activeInHierarchy())
        return;
    StartRoutine(BlinkRoutine());
}

// Fades to white and back. At SPEED 4 each way takes a quarter of a second; t can step past 1 or
// below 0 on the last frame of a way, which Blend clamps.
Routine Beam::BlinkRoutine() {
    Color initial = CurrentColor();
    Color target = Color::White();
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * SPEED;
        SetColor(Blend(initial, target, t));
        co_await NextFrame();
    }
    while (t > 0) {
        t -= Time::deltaTime() * SPEED;
        SetColor(Blend(initial, target, t));
        co_await NextFrame();
    }
    SetColor(initial);
}

void Beam::ResetToSetup() {
    if (resetPhysics)
        resetPhysics->Reset();
    // The joints are disconnected and switched off but stay on the object, so the same two can
    // serve the next run.
    for (FixedJoint* joint : {fixedJoint1.Get(), fixedJoint2.Get()}) {
        if (!joint)
            continue;
        joint->SetConnectedBody(nullptr);
        joint->SetEnabled(false);
    }
    // Undoes ChangeLayerOnBreak for a beam that broke during the run.
    gameObject().SetLayer(Constants::LayerData::BEAM);
    SetColor(beamColor);
}

void Beam::Awake() {
    if (!rbd)
        rbd = GetComponent<RigidBody>();
    if (!resetPhysics)
        resetPhysics = GetComponent<ResetPhysics>();
    if (!meshRenderer)
        meshRenderer = GetComponent<MeshRenderer>();
    // The order of the FixedJoint components on the object decides which becomes the first and
    // which the second.
    auto joints = gameObject().GetComponents<FixedJoint>();
    if (!fixedJoint1 && !joints.empty())
        fixedJoint1 = joints[0];
    if (!fixedJoint2 && joints.size() > 1)
        fixedJoint2 = joints[1];
    if (!bridgeBeam)
        bridgeBeam = gameObject().GetComponentInParent<BridgeBeam>();
}

} // namespace spanfall
