/*
 * Prepares one level for play, releases its parts and puts them back. Init sets up environment,
 * camera and drawing, gathers the parts, then splits by mode: fall mode sets a beam count, the
 * other modes a drawing surface and a budget. Init has to run before Go, because it fills the
 * lists that Go and Reset walk. Rest and sinking are judged by the first load object alone.
 */
#include "game/levels/Level.h"

#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "game/construction/DrawControl.h"
#include "game/construction/LevelBeams.h"
#include "game/core/GameStatus.h"
#include "game/levels/EnvironmentControl.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/modes/FallModeControl.h"
#include "game/presentation/CameraControl.h"

#include <cmath>

namespace spanfall {

namespace {
// A marker that is not set counts as height 0.
float Height(const Handle<SceneObject>& marker) {
    return marker ? marker->transform().position().y : 0.0f;
}

// Looks at direct children only and passes over those without a T, so an index in the result need
// not match the child index.
template <class T> std::vector<Handle<T>> ChildComponents(const Handle<SceneObject>& parent) {
    std::vector<Handle<T>> out;
    if (!parent)
        return out;
    for (Transform* child : parent->transform().children())
        if (T* c = child->gameObject().GetComponent<T>())
            out.push_back(c);
    return out;
}
} // namespace

// With x as the first argument of atan2, 0 points along +z and the angle grows towards +x: (1, 0,
// 0) gives 90, while (-1, 0, 0) gives -90 and so 270.
float Level::YawFromOrigin(Vector3 p) {
    if (p.x == 0 && p.z == 0)
        return 0;
    float yaw = std::atan2(p.x, p.z) * 57.29577951308232f;
    if (yaw < 0)
        yaw += 360;
    // Adding 360 to a tiny negative yaw can round to exactly 360 in float, which would fall
    // outside the range.
    return yaw >= 360 ? 0 : yaw;
}

std::pair<float, float> Level::GetLeftRightLimit() const {
    auto yaw = [](const Handle<SceneObject>& m) {
        return m ? YawFromOrigin(m->transform().position()) : 0.0f;
    };
    return {yaw(leftTrans), yaw(rightTrans)};
}

std::pair<float, float> Level::GetUpDownLimit() const {
    return {Height(downTrans), Height(upTrans)};
}

void Level::Init() {
    if (pointsParent)
        pointsParent->SetActive(true);
    EnvironmentControl::Instance()->EnableEnv(env.Get());
    CameraControl* camera = CameraControl::Instance();
    if (cameraTrans)
        camera->SetStartPos(cameraTrans->transform().position());
    if (haveLeftRightLimit) {
        auto [left, right] = GetLeftRightLimit();
        camera->SetLeftRightLimit(true, left, right);
    } else {
        camera->SetLeftRightLimit(false, 0, 0);
    }
    auto [down, up] = GetUpDownLimit();
    camera->SetUpDownLimit(down, up);
    DrawControl::Instance()->SetDrawMode(isDrawModeFree);

    // On a later Init the lists still hold the same parts, so these are put back to their start
    // instead of being gathered again.
    if (isInited) {
        Reset();
    } else {
        isInited = true;
        points.clear();
        if (pointsParent)
            for (Transform* child : pointsParent->transform().children())
                points.push_back(&child->gameObject());
        lvlObjs = ChildComponents<LvlObj>(lvlObjsParent);
        decks = ChildComponents<LvlObj>(decksParent);
    }
    std::vector<Vector3> buildPoints;
    for (const Handle<SceneObject>& point : points)
        if (point)
            buildPoints.push_back(point->transform().position());
    camera->SetFocusPoints(std::move(buildPoints));
    // The code below divides by the number of load objects and calls `front()`, so an empty list
    // has to stop here; camera and drawing mode are already set by then.
    if (lvlObjs.empty()) {
        Log::Error("level " + gameObject().name + " has no load object");
        return;
    }
    float count = static_cast<float>(lvlObjs.size());
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        FallModeControl::Instance()->SetBeamsCount(deleteCount);
        // The total is shared evenly. With totalMass 50, fallModeMassOffset 0 and two load
        // objects, each weighs (50 + 0 - 1) / 2 = 24.5; in the other modes it would be 25.
        SetLoadMass((static_cast<float>(totalMass) + static_cast<float>(fallModeMassOffset) - 1.0f) / count);
        LevelBeams::DrawBeams(*this);
        LevelBeams::ShowHint(*this, 100);
        // An earlier bonus run of this level may have hidden the first load and shown the coin
        // spot, so fall mode sets both back.
        lvlObjs.front()->gameObject().SetActive(true);
        if (coinCreateTrans)
            coinCreateTrans->SetActive(false);
    } else {
        DrawControl::Instance()->SetDrawingSurface(drawingMesh.Get());
        DrawControl::Instance()->SetBudget(totalCost, star_1_cost, star_2_cost, true);
        LevelControl::Instance()->SetDifficult(difficult);
        SetLoadMass(static_cast<float>(totalMass) / count);
        LevelBeams::DrawBeams(*this);
        DrawControl::Instance()->LevelInited();
        if (LevelControl::Instance()->isBonusLvl) {
            lvlObjs.front()->gameObject().SetActive(false);
            if (coinCreateTrans)
                coinCreateTrans->SetActive(true);
        }
    }
}

void Level::SetLoadMass(float massEach) {
    for (auto& o : lvlObjs)
        if (o)
            o->SetMass(massEach);
}

void Level::Go() {
    for (auto& d : decks)
        if (d)
            d->Active();
    FallGo();
    for (Animator* a : ChildAnimators()) {
        // The animators stand at speed 0 after LevelBuilder or Reset, so the speed has to be
        // raised here for the scenery to move.
        a->SetEnabled(true);
        a->speed = 1;
    }
}

std::vector<Animator*> Level::ChildAnimators() const {
    std::vector<Animator*> out;
    if (animatorsParent)
        for (Transform* child : animatorsParent->transform().children())
            if (Animator* a = child->gameObject().GetComponent<Animator>())
                out.push_back(a);
    return out;
}

void Level::FallGo() {
    for (auto& o : lvlObjs)
        if (o)
            o->Active();
}

void Level::Reset() {
    for (auto& o : lvlObjs)
        if (o)
            o->Reset();
    for (auto& d : decks)
        if (d)
            d->Reset();
    for (Animator* a : ChildAnimators()) {
        // At speed 0 the restarted state holds its first pose until Go.
        a->speed = 0;
        a->Play("play");
    }
}

// With no first load object the level counts as stable here and as on the structure below.
bool Level::IsLevelStable() const {
    return lvlObjs.empty() || !lvlObjs.front() || !lvlObjs.front()->IsMoving();
}

bool Level::IsLoadOnStructure() const {
    return lvlObjs.empty() || !lvlObjs.front() || !lvlObjs.front()->HasSunk();
}

int Level::GetHintCount() const {
    if (!haveHint || !definition)
        return 0;
    // Adds up the hint lists of the points: three points with 2, 0 and 1 hints give 3.
    int count = 0;
    for (const PointDef& p : definition->points)
        count += static_cast<int>(p.hints.size());
    return count;
}

} // namespace spanfall
