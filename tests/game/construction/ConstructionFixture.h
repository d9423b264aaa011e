#pragma once

#include "engine/app/HeadlessLoop.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/construction/AnchorPoint.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ConstructionScene.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PoolerManager.h"
#include "game/core/GameStatus.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/VisualControl.h"
#include "support/game/GameFixture.h"

#include <cstdlib>
#include <string>

namespace spanfall::test {

/// The construction room in a headless scene: a camera 14 units in front of the x-y
/// drawing plane, a drawing surface, the real pools, controllers and physics; status
/// PLAYING. Touches go in at the screen positions of world points.
class ConstructionFixture : public GameFixture {
protected:
    ConstructionFixture() {
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        ConstructionScene::Build(std::string(source ? source : ".") + "/data/beams");
        SceneObject* pivot = SceneObject::Create("CameraRig");
        SceneObject* cameraObject = SceneObject::Create("Main Camera", &pivot->transform());
        cameraObject->tag = "MainCamera";
        cameraObject->transform().SetLocalPosition({0, 0, -14});
        camera = cameraObject->AddComponent<Camera>();
        rig = pivot->AddComponent<CameraControl>();
        rig->cameraTransform = cameraObject;
        SceneObject* surface = SceneObject::Create("DrawingSurface");
        auto* box = surface->AddComponent<BoxCollider>();
        box->SetSize({60, 60, 0.1f});
        box->SetIsTrigger(true);
        DrawControl::Instance()->SetDrawingSurface(box);
        DrawControl::Instance()->SetBudget(1000, 500, 300, true);
        GameStatus::status = Status::PLAYING;
        GameStatus::controlStatus = ControlStatus::NONE;
        engine->RunFrames(2);
    }

    /// A fixed anchor at `pos`, registered like a level's base point.
    AnchorPoint* Anchor(Vector3 pos, bool drawable = true) {
        SceneObject* o = PoolerManager::Instance()->GetAnchorPoint(pos, {0, 0, 0});
        auto* anchor = o->GetComponent<AnchorPoint>();
        anchor->ConnectToBaseObj(nullptr, drawable, false);
        return anchor;
    }

    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    void Finger(TouchEvent::Type type, Vector2 at, int frames = 1, int finger = 0) {
        Input::InjectTouches({{finger, type, at}});
        engine->RunFrames(frames);
    }
    void Press(Vector3 world, int finger = 0) { Finger(TouchEvent::Type::Down, ScreenOf(world), 1, finger); }
    void MoveTo(Vector3 world, int finger = 0) { Finger(TouchEvent::Type::Move, ScreenOf(world), 4, finger); }
    void Release(Vector3 world, int finger = 0) { Finger(TouchEvent::Type::Up, ScreenOf(world), 2, finger); }
    void Tap(Vector3 world) {
        Press(world);
        Release(world);
    }

    /// Draws a beam by touch from `from` to `to` (both on points) and returns the newest
    /// beam the player owns, or null when none was added.
    BridgeBeam* Draw(Vector3 from, Vector3 to) {
        size_t before = DrawControl::Instance()->bridgeBeams.size();
        Press(from);
        MoveTo(Vector3::Lerp(from, to, 0.5f));
        MoveTo(to);
        Release(to);
        auto& beams = DrawControl::Instance()->bridgeBeams;
        return beams.size() > before ? beams.back().Get() : nullptr;
    }

    /// A beam placed by code as a drawing gesture places it: the price taken first, then laid
    /// from `startAnchor` to `end`, attached to `endAnchor` (none: a free end), and joined.
    BridgeBeam* Place(PointBase* startAnchor, Vector3 end, PointBase* endAnchor,
                      BeamType type = BeamType::WOOD) {
        Vector3 start = startAnchor->transform().position();
        BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(type, start, {0, 0, 0}, false);
        beam->Init(false);
        beam->SetId();
        beam->StartLayout(start);
        beam->SetStartAnchor(startAnchor, false);
        beam->UpdatePos(end);
        beam->SetEndAnchor(endAnchor, false);
        DrawControl::Instance()->AddCost(beam->GetUsedCost());
        DrawControl::Instance()->AddBridgeBeams(beam, true, false);
        return beam;
    }

    std::string Toast() const {
        auto& text = VisualControl::Instance()->errorVisualTxt;
        return text ? text->text() : "";
    }

    Camera* camera = nullptr;
    CameraControl* rig = nullptr;
};

} // namespace spanfall::test
