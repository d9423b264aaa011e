#pragma once

#include "game/levels/LevelFile.h"
#include "support/game/GameFixture.h"

#include <string>

namespace spanfall {

class BridgeBeam;

/// The real main scene over the shipped levels, outside the interleaving cohort, with fall
/// stages played as a player does: beams removed by double taps at their middles on the
/// screen, real physics deciding where the load goes.
class FallStageFixture : public GameFixture {
public:
    /// The load rests on solid ground; three beams hang between anchors beside it, so
    /// removing them never moves the load. Two removals allowed.
    static LevelFile GroundStage();
    /// The load lies on one beam between two anchors (points 0 to 1) over a drop of about
    /// 36 m into the lose volume, with a beam off to the side (2 to 3). Two removals allowed.
    static LevelFile DropStage();

protected:
    /// Builds the main scene over the shipped levels with the level counter at `counter`;
    /// nothing has run yet.
    void OpenMainScene(const std::string& cohort, int counter, AdsOutcome ads = AdsOutcome::REWARD);
    /// Builds the main scene with `stage` as every level (`cohort` from the kit), starts
    /// fall stage `stageNumber` from the stage selection and runs until it is released.
    void StartStage(const LevelFile& stage, int stageNumber = 1, const std::string& cohort = "");
    /// The beam joining build points `from` and `to` of the current level.
    BridgeBeam* Beam(int from, int to) const;
    /// Two taps 0.2 s apart on the middle of `beam` on the screen.
    void DoubleTap(BridgeBeam& beam);
    void RunSeconds(double seconds);
    /// Runs frames until `done` holds or `seconds` passed; the game seconds it took.
    double RunUntil(const std::function<bool()>& done, double seconds);
};

} // namespace spanfall
