#pragma once

#include "engine/scene/Component.h"
#include "game/core/LevelDifficult.h"
#include "game/levels/LevelFile.h"

#include <memory>
#include <utility>
#include <vector>

namespace spanfall {

class Animator;
class Collider;
class LvlObj;

/// One authored level: its build points, load objects and deck planks, camera markers,
/// budget and masses. It waits inactive until the level progression switches it on and
/// calls Init; Go releases the load, Reset puts it back.
class Level : public Component {
public:
    LevelDifficult difficult = LevelDifficult::EASY;
    Handle<SceneObject> env;
    Handle<SceneObject> pointsParent;
    Handle<SceneObject> upTrans;
    Handle<SceneObject> downTrans;
    bool haveLeftRightLimit = false;
    Handle<SceneObject> leftTrans;
    Handle<SceneObject> rightTrans;
    Handle<SceneObject> coinCreateTrans;
    Handle<SceneObject> lvlObjsParent;
    Handle<SceneObject> decksParent;
    /// Its children carry animators (moving scenery) that start on Go; may be empty.
    Handle<SceneObject> animatorsParent;
    std::vector<Handle<LvlObj>> lvlObjs;
    std::vector<Handle<LvlObj>> decks;
    Handle<Collider> drawingMesh;
    Handle<SceneObject> cameraTrans;
    int totalCost = 100;
    int star_1_cost = 0;
    int star_2_cost = 0;
    int totalMass = 50;
    int fallModeMassOffset = 0;
    int increaseDiffMassfOffset = 0;
    bool haveHint = true;
    bool isDrawModeFree = true;
    bool isInited = false;
    /// The build point objects, in child order of `pointsParent`.
    std::vector<Handle<SceneObject>> points;
    int deleteCount = 2;

    /// The file the level was built from: its points' neighbour and hint lists are what the
    /// pre-built and hint beams are made of.
    std::shared_ptr<const LevelFile> definition;

    /// Hands the camera its start and limits, weighs the load for the current mode and,
    /// on a bonus level, swaps the load for the coin spot.
    void Init();
    /// Deck planks first, then the load objects, are handed to physics; moving scenery starts.
    void Go();
    /// Releases the load objects only.
    void FallGo();
    /// Every load object, then every deck plank, back to its authored pose, frozen; moving
    /// scenery holds at the start of its "play" state.
    void Reset();
    /// True when the first load object is not moving.
    bool IsLevelStable() const;
    /// The first load object has not sunk below where it stood (see LvlObj::HasSunk).
    bool IsLoadOnStructure() const;
    /// 0 without hints; otherwise the number of hint beams the points list.
    int GetHintCount() const;
    SceneObject* GetCoinCreateTrans() const { return coinCreateTrans.Get(); }
    bool HaveLeftRightLimit() const { return haveLeftRightLimit; }
    /// The yaws (degrees, 0..360) of the left and right markers seen from the world origin.
    std::pair<float, float> GetLeftRightLimit() const;
    /// The heights of the lower and upper markers.
    std::pair<float, float> GetUpDownLimit() const;

    /// The heading from the world origin towards `position`, in [0, 360); 0 at the origin.
    static float YawFromOrigin(Vector3 position);

private:
    std::vector<Animator*> ChildAnimators() const;
    void SetLoadMass(float massEach);
};

} // namespace spanfall
