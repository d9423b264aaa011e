/*
 * Writes the recipes from which the pools build beams, anchor points and effects. Each recipe is a
 * tree of Template nodes whose steps add and set up components on a new object. Objects made from
 * one recipe share what was created while writing it, such as a marker's material, while things
 * created inside a step are made anew for each object. Beam bodies start kinematic with their
 * welds off, and BridgeBeam::SetToPlay later connects and releases them.
 */
#include "game/construction/BeamTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/construction/AnchorPoint.h"
#include "game/construction/Beam.h"
#include "game/construction/BeamMaterials.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ResetPhysics.h"
#include "game/core/Constants.h"

namespace spanfall {

namespace {
// Wood also stands in for a kind without a case of its own, matching the default branch in
// BeamSettings::Defaults.
const char* FileOf(BeamType kind) {
    switch (kind) {
    case BeamType::IRON:
        return "iron.json";
    case BeamType::SUPER:
        return "super.json";
    default:
        return "wood.json";
    }
}

// Returns a step for Template::With; mass and kinematic are captured by value because the step
// runs after this call has returned.
std::function<void(SceneObject&)> Body(float mass, bool kinematic) {
    return [mass, kinematic](SceneObject& o) {
        auto* body = o.AddComponent<RigidBody>();
        body->SetMass(mass);
        body->SetIsKinematic(kinematic);
    };
}

// The material pointer is captured once, so the objects of one recipe start with the same
// material; BeamPooler paints beams with the kind's own material when it hands them out.
std::function<void(SceneObject&)> Look(PrimitiveType type, std::shared_ptr<Material> material) {
    return [type, material](SceneObject& o) {
        o.AddComponent<MeshFilter>(Mesh::Primitive(type));
        o.AddComponent<MeshRenderer>(material);
    };
}

Template EndPoint(const char* name, bool isStart, const BeamSettings& s) {
    Template t;
    t.name = name;
    t.tag = "beamPoint";
    // The sphere below has a local radius of 0.5, so the scale must be the knob's diameter: a
    // knobRadius of 0.2 gives a scale of 0.4 and a world radius of 0.5 × 0.4 = 0.2. Knob and
    // collider thus stay the same size.
    t.scale = Vector3::One() * (s.knobRadius * 2);
    t.With(Body(s.pointMass, true))
        .With([](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.5f); })
        .With(Look(PrimitiveType::Sphere, BeamMaterials::beamNormalMat()))
        .With([](SceneObject& o) { o.AddComponent<ResetPhysics>(); })
        .With([isStart](SceneObject& o) {
            auto* end = o.AddComponent<BeamPoint>();
            end->isStartPoint = isStart;
        });
    return t;
}
} // namespace

BeamSettings BeamTemplates::LoadKind(const std::string& folder, BeamType kind) {
    return BeamSettings::Load(folder + "/" + FileOf(kind), kind);
}

// Each call makes a separate material, so repainting or rescaling one kind's material does not
// touch another's. An empty texture name leaves the plain colour.
std::shared_ptr<Material> BeamTemplates::KindMaterial(const BeamSettings& s) {
    auto material = std::make_shared<Material>(s.color);
    if (!s.texture.empty())
        material->mainTexture = Texture::Builtin(s.texture);
    material->SetTextureScale(Beam::TEXTURE_NAME, s.textureScale);
    return material;
}

Template BeamTemplates::Beam(const BeamSettings& s, bool isDrawBeam) {
    Template body;
    body.name = "Body";
    body.With(Body(s.bodyMass, true));
    if (isDrawBeam) {
        // A free-drawn body is the stroke itself: a mesh of its own, rebuilt while the finger
        // moves, whose convex hull becomes the collider when the stroke ends.
        body.With([](SceneObject& o) {
                // The mesh is created inside the step so that each stroke gets its own; one made
                // outside would be shared, and drawing one beam would reshape the others.
                o.AddComponent<MeshFilter>(std::make_shared<Mesh>("Stroke"));
                o.AddComponent<MeshRenderer>(BeamMaterials::beamDrawingMat());
            })
            .With([](SceneObject& o) { o.AddComponent<MeshCollider>()->SetEnabled(false); });
    } else {
        body.With([](SceneObject& o) { o.AddComponent<BoxCollider>(); })
            .With(Look(PrimitiveType::Cube, BeamMaterials::beamDrawingMat()));
    }
    body.With([](SceneObject& o) { o.AddComponent<ResetPhysics>(); })
        .With([](SceneObject& o) {
            // Two welds, one for each end point. They stay disabled while building because the
            // body is moved directly then, and they have no connected body until SetToPlay.
            o.AddComponent<FixedJoint>()->SetEnabled(false);
            o.AddComponent<FixedJoint>()->SetEnabled(false);
        })
        .With([](SceneObject& o) { o.AddComponent<spanfall::Beam>(); });

    Template root;
    root.name = std::string(isDrawBeam ? "DrawBeam " : "Beam ") + std::to_string(static_cast<int>(s.kind));
    // The settings are captured by value, since the recipe outlives the reference passed in.
    // totalBreakForce starts equal to breakForce, and SetBeamPower adds the bonus later.
    root.With([s, isDrawBeam](SceneObject& o) {
            auto* beam = o.AddComponent<BridgeBeam>();
            beam->beamType = s.kind;
            beam->isDrawBeam = isDrawBeam;
            beam->beamWidth = s.beamWidth;
            beam->breakForce = s.breakForce;
            beam->totalBreakForce = s.breakForce;
            beam->initialBeamPower = s.initialBeamPower;
            beam->costValuePer1unit = s.costValuePer1unit;
        })
        .Child(body)
        .Child(EndPoint("StartPoint", true, s))
        .Child(EndPoint("EndPoint", false, s));
    return root;
}

Template BeamTemplates::AnchorPoint() {
    // Builds a plain coloured sphere without a collider, so the markers do not take part in
    // finding or physics; the collider sits on the root.
    auto marker = [](const char* name, Color colour, Vector3 scale, bool active) {
        Template t;
        t.name = name;
        t.active = active;
        t.scale = scale;
        t.With(Look(PrimitiveType::Sphere, std::make_shared<Material>(colour)));
        return t;
    };
    // The root's collider radius of 0.25 matches the "Look" sphere, whose scale of 0.5 is its
    // diameter. The two other markers start hidden.
    Template t;
    t.name = "AnchorPoint";
    t.tag = "anchorPoint";
    t.layer = Constants::LayerData::POINT;
    t.With(Body(1, true))
        .With([](SceneObject& o) { o.AddComponent<SphereCollider>()->SetRadius(0.25f); })
        .With([](SceneObject& o) { o.AddComponent<spanfall::AnchorPoint>(); })
        .Child(marker("Look", {0.9f, 0.3f, 0.25f, 1}, Vector3::One() * 0.5f, true))
        .Child(marker("OnlyPoint", {0.95f, 0.85f, 0.2f, 1}, Vector3::One() * 0.4f, false))
        .Child(marker("UndrawPoint", {0.25f, 0.25f, 0.25f, 1}, Vector3::One() * 0.6f, false));
    return t;
}

// The settings are copied into the step, so later effects made from the recipe do not depend on
// the arguments of this call.
Template BeamTemplates::Effect(const std::string& name, Color start, Color end, int count) {
    Template t;
    t.name = name;
    ParticleSettings settings;
    settings.startColor = start;
    settings.endColor = end;
    settings.count = count;
    t.With([settings](SceneObject& o) { o.AddComponent<ParticleEffect>(settings); });
    return t;
}

} // namespace spanfall
