/*
 * Turns a level or environment definition into a tree of scene objects that is returned switched
 * off. The helpers build on each other: Child creates a named object, Marker and Placed position
 * it, and Loose and TriggerBox add what physics needs. BuildLevel puts each kind of part under its
 * own group object and hands Level the groups it needs, whose children Level::Init later walks.
 * BuildEnvironment makes bodies that are only seen, plus the sky, ambience and water components.
 */
#include "game/levels/LevelBuilder.h"

#include "engine/audio/SoundBank.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "game/levels/EnvironmentAmbience.h"
#include "game/levels/EnvironmentSky.h"
#include "game/levels/Level.h"
#include "game/levels/LoseTrigger.h"
#include "game/levels/LvlObj.h"
#include "game/levels/WaterArea.h"

namespace spanfall {

namespace {
SceneObject* Child(const std::string& name, SceneObject* parent) {
    return SceneObject::Create(name, parent ? &parent->transform() : nullptr);
}

SceneObject* Marker(const std::string& name, Vector3 position, SceneObject* parent) {
    SceneObject* o = Child(name, parent);
    o->transform().SetPosition(position);
    return o;
}

// Each call makes a new material, so changing the look of one body does not touch another. Without
// a texture name the colour stands alone.
std::shared_ptr<Material> MaterialOf(const LookDef& look) {
    auto material = std::make_shared<Material>(look.color);
    if (!look.texture.empty())
        material->mainTexture = Texture::Builtin(look.texture);
    return material;
}

/// The visible shape as a child, scaled to the body's size, so that the body itself stays
/// unscaled and its collider carries the real sizes.
void AddLook(SceneObject& owner, const BodyDef& body) {
    PrimitiveType type = body.shape == ShapeKind::BOX      ? PrimitiveType::Cube
                         : body.shape == ShapeKind::SPHERE ? PrimitiveType::Sphere
                                                           : PrimitiveType::Capsule;
    SceneObject* look = Child("Look", &owner);
    look->AddComponent<MeshFilter>(Mesh::Primitive(type));
    look->AddComponent<MeshRenderer>(MaterialOf(body.look));
    // A box uses all three sizes, a sphere only size.x as its diameter. A capsule halves the
    // height because its mesh is two units tall: size.x 1 and size.y 4 give the scale (1, 2, 1),
    // matching the collider height of 4.
    Vector3 scale = body.size;
    if (body.shape == ShapeKind::SPHERE)
        scale = {body.size.x, body.size.x, body.size.x};
    else if (body.shape == ShapeKind::CAPSULE)
        scale = {body.size.x, body.size.y / 2, body.size.x};
    look->transform().SetLocalScale(scale);
}

// Sizes in the definition are full extents, so radii are halved: a sphere with size.x 2 gets
// radius 1. The collider goes on the unscaled body, not on the look, and must agree with the scale
// chosen in AddLook.
Collider* AddCollider(SceneObject& owner, const BodyDef& body) {
    switch (body.shape) {
    case ShapeKind::SPHERE: {
        auto* c = owner.AddComponent<SphereCollider>();
        c->SetRadius(body.size.x / 2);
        return c;
    }
    case ShapeKind::CAPSULE: {
        auto* c = owner.AddComponent<CapsuleCollider>();
        c->SetRadius(body.size.x / 2);
        c->SetHeight(body.size.y);
        return c;
    }
    // A box leaves the switch for the code below it, which also gives every path a collider to
    // return.
    case ShapeKind::BOX:
        break;
    }
    auto* c = owner.AddComponent<BoxCollider>();
    c->SetSize(body.size);
    return c;
}

// The fallback name, numbered by the callers, is used when the definition leaves the name empty.
SceneObject* Placed(const BodyDef& body, const std::string& fallbackName, SceneObject* parent) {
    SceneObject* o = Child(body.name.empty() ? fallbackName : body.name, parent);
    o->transform().SetPositionAndRotation(body.position, Quaternion::Euler(body.eulerAngles));
    return o;
}

SceneObject* Loose(const BodyDef& body, const std::string& fallbackName, SceneObject* parent) {
    SceneObject* o = Placed(body, fallbackName, parent);
    // Frozen from the start: physics must not move it before the level releases it.
    o->AddComponent<RigidBody>()->SetIsKinematic(true);
    AddCollider(*o, body);
    // The height is the body's upright extent. A sphere reads size.x, since its other sizes are
    // ignored by the look and the collider too.
    o->AddComponent<LvlObj>()->height = body.shape == ShapeKind::SPHERE ? body.size.x : body.size.y;
    AddLook(*o, body);
    return o;
}

SceneObject* TriggerBox(const std::string& name, const BoxVolumeDef& volume, SceneObject* parent) {
    SceneObject* o = Marker(name, volume.center, parent);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(volume.size);
    // A trigger reports overlaps without pushing bodies, so a load can pass into a lose volume or
    // through the drawing surface.
    box->SetIsTrigger(true);
    return o;
}
} // namespace

Level* LevelBuilder::BuildLevel(std::shared_ptr<const LevelFile> file, SceneObject* environment,
                                Transform* parent) {
    const LevelFile& def = *file;
    SceneObject* root = SceneObject::Create("Level " + def.title, parent);
    // Switched off before the first component is added, so the whole tree is put together while
    // inactive.
    root->SetActive(false);
    auto* level = root->AddComponent<Level>();
    // Shares ownership of the definition, so that the point and hint lists stay readable after the
    // caller lets go of its own pointer.
    level->definition = file;
    level->difficult = def.difficult;
    level->env = environment;
    level->totalCost = def.totalCost;
    level->star_1_cost = def.star_1_cost;
    level->star_2_cost = def.star_2_cost;
    level->totalMass = def.totalMass;
    level->fallModeMassOffset = def.fallModeMassOffset;
    level->increaseDiffMassfOffset = def.increaseDiffMassfOffset;
    level->haveHint = def.haveHint;
    level->isDrawModeFree = def.isDrawModeFree;
    level->deleteCount = def.deleteCount;

    SceneObject* points = Child("Points", root);
    // One marker per point, in the order of the definition. Level::Init gathers them in child
    // order, so index i there means the same point as index i in `definition->points`; skipping or
    // reordering markers would break that match.
    for (size_t i = 0; i < def.points.size(); ++i)
        Marker("Point " + std::to_string(i), def.points[i].position, points);
    level->pointsParent = points;

    SceneObject* loads = Child("LoadObjects", root);
    // The first load carries special weight: Level tests it for rest and sinking, and hides it on
    // a bonus level.
    for (size_t i = 0; i < def.loads.size(); ++i)
        Loose(def.loads[i], "Load " + std::to_string(i), loads);
    level->lvlObjsParent = loads;
    SceneObject* decks = Child("Decks", root);
    for (size_t i = 0; i < def.decks.size(); ++i)
        Loose(def.decks[i], "Deck " + std::to_string(i), decks);
    level->decksParent = decks;

    SceneObject* markers = Child("Markers", root);
    level->cameraTrans = Marker("CameraStart", def.camera.start, markers);
    // Level reads only the height of these two markers, so x and z can stay 0.
    level->upTrans = Marker("Up", {0, def.camera.up, 0}, markers);
    level->downTrans = Marker("Down", {0, def.camera.down, 0}, markers);
    level->haveLeftRightLimit = def.camera.left.has_value();
    if (def.camera.left && def.camera.right) {
        level->leftTrans = Marker("Left", *def.camera.left, markers);
        level->rightTrans = Marker("Right", *def.camera.right, markers);
    }

    SceneObject* surface = TriggerBox("DrawingSurface", def.drawingSurface, root);
    level->drawingMesh = surface->GetComponent<BoxCollider>();

    // Without a coin spot `coinCreateTrans` stays null, which Level::Init checks for. Otherwise
    // the spot stays hidden until Init shows it on a bonus level.
    if (def.coinSpot) {
        SceneObject* spot = Marker("CoinSpot", def.coinSpot->position, root);
        auto* sphere = spot->AddComponent<SphereCollider>();
        sphere->SetRadius(def.coinSpot->radius);
        sphere->SetIsTrigger(true);
        spot->SetActive(false);
        level->coinCreateTrans = spot;
    }

    SceneObject* lose = Child("LoseVolumes", root);
    for (size_t i = 0; i < def.loseVolumes.size(); ++i)
        TriggerBox("LoseVolume " + std::to_string(i), def.loseVolumes[i], lose)->AddComponent<LoseTrigger>();

    SceneObject* obstacles = Child("Obstacles", root);
    for (size_t i = 0; i < def.obstacles.size(); ++i) {
        SceneObject* o = Placed(def.obstacles[i], "Obstacle " + std::to_string(i), obstacles);
        // Obstacles have their own layer and always get a collider, while scenery below gets one
        // only when marked solid. Neither has a rigid body, so physics does not move them.
        o->SetLayer(OBSTACLE_LAYER);
        AddCollider(*o, def.obstacles[i]);
        AddLook(*o, def.obstacles[i]);
    }

    SceneObject* scenery = Child("Scenery", root);
    for (size_t i = 0; i < def.scenery.size(); ++i) {
        const SceneryDef& s = def.scenery[i];
        SceneObject* o = Placed(s.body, "Scenery " + std::to_string(i), scenery);
        if (s.solid)
            AddCollider(*o, s.body);
        AddLook(*o, s.body);
    }

    SceneObject* moving = Child("MovingScenery", root);
    for (size_t i = 0; i < def.movingScenery.size(); ++i) {
        const MovingSceneryDef& m = def.movingScenery[i];
        SceneObject* o = Placed(m.scenery.body, "Moving " + std::to_string(i), moving);
        if (m.scenery.solid) {
            // Moved by its animator, pushing what lies on it.
            o->AddComponent<RigidBody>()->SetIsKinematic(true);
            AddCollider(*o, m.scenery.body);
        }
        AddLook(*o, m.scenery.body);
        auto* animator = o->AddComponent<Animator>();
        // Runs on scaled time, so the scenery slows down or stops along with the game's time
        // scale.
        animator->useUnscaledTime = false;
        // Holds the scenery still until Level::Go sets the speed to 1.
        animator->speed = 0;
        AnimationClip clip;
        // Level::Reset restarts the state by this name, so the two must stay the same.
        clip.name = "play";
        clip.loop = true;
        Vector3 from = m.scenery.body.position, to = from + m.offset;
        clip.tweens.push_back(Tween::Position(from, to, m.seconds, Ease::InOutQuad));
        // The way back starts when the way out is over. With `seconds` 2, the body moves out from
        // 0 to 2 and back from 2 to 4, ending where it began, so the loop repeats without a jump.
        clip.tweens.push_back(Tween::Position(to, from, m.seconds, Ease::InOutQuad, m.seconds));
        animator->AddState(std::move(clip));
        animator->defaultState = "play";
    }
    level->animatorsParent = moving;
    return level;
}

SceneObject* LevelBuilder::BuildEnvironment(const EnvironmentFile& file, Transform* parent) {
    SceneObject* root = SceneObject::Create("Environment " + file.name, parent);
    // EnvironmentControl::EnableEnv switches the environment on later; by then EnvironmentSky
    // holds the colour that its OnEnable gives the camera.
    root->SetActive(false);
    root->AddComponent<EnvironmentSky>()->sky = file.sky;
    // The component is added only when an ambience is named, so an environment without one carries
    // no empty clip.
    if (!file.ambience.empty())
        root->AddComponent<EnvironmentAmbience>()->clip = SoundBank::Get(file.ambience);
    // These bodies get a look but no collider, so nothing can rest on them or bump into them.
    for (size_t i = 0; i < file.scenery.size(); ++i)
        AddLook(*Placed(file.scenery[i], "Scenery " + std::to_string(i), root), file.scenery[i]);
    for (size_t i = 0; i < file.water.size(); ++i) {
        SceneObject* water = Placed(file.water[i], "Water " + std::to_string(i), root);
        AddLook(*water, file.water[i]);
        // AddLook has just added the first child, so child 0 is the visible shape that carries the
        // renderer.
        SceneObject* look =
            water->transform().GetChild(0) ? &water->transform().GetChild(0)->gameObject() : nullptr;
        auto* properties = water->AddComponent<WaterProperties>();
        if (look)
            if (auto* renderer = look->GetComponent<MeshRenderer>())
                properties->block = renderer->sharedMaterial();
        water->AddComponent<WaterArea>()->waterProperties = properties;
    }
    return root;
}

} // namespace spanfall
