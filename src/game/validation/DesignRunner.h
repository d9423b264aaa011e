#pragma once

#include "engine/platform/PrefsStore.h"
#include "game/core/GameStatus.h"
#include "game/levels/LevelFile.h"
#include "game/validation/LevelProof.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spanfall {

class BridgeBeam;

/// How one design ended.
struct DesignOutcome {
    /// Empty when the design could be played; otherwise why not (a gesture that drew no
    /// beam, a point off the screen, a scene that could not be built).
    std::string problem;
    /// COMPLETE or GAMEOVER; RUNNING when no verdict came in time.
    Status verdict = Status::NONE;
    double secondsToVerdict = 0;
    int usedCost = 0;
    int totalCost = 0;
    int stars = 0;
    int beamsDrawn = 0;
    /// PhysicsWorld::StateHash at the verdict.
    uint64_t hash = 0;
    /// On a bonus level, the coins the rain made before it stopped.
    int coinsCreated = 0;
};

/// Plays one design of one level the way a player does: a fresh headless engine over a
/// scratch store, the real main scene with the level as its main level, the play button,
/// every beam drawn with a finger from its first point to its second, the Go button, then
/// game time until the verdict. Runs with one seed, so the same design gives the same
/// outcome every time. Leaves the process's store, data folder and game state as it found
/// them closed and reset.
class DesignRunner {
public:
    static constexpr uint32_t SEED = 7;
    /// The longest wait for a verdict after Go; the end timer decides within 6 s.
    static constexpr double VERDICT_SECONDS = 9;

    /// `storeSeed` is written to the scratch store before the game starts (the strongest
    /// upgrades, say); without it the player has bought nothing.
    static DesignOutcome Run(const LevelFile& level, const std::vector<ProofBeam>& beams,
                             const std::vector<PrefsEntry>& storeSeed = {});
    /// Draws `beam` alone on the level, without Go: the build points the drawn beam joins,
    /// start first, or nothing when the gesture drew no beam (a finger that snaps to another
    /// point on its way joins that one).
    static std::optional<ProofLink> Drawn(const LevelFile& level, const ProofBeam& beam);
    /// The same as `Run`, with every load `massScale` times as heavy as the level file
    /// weighs it (the margin of a design over the load it is proven with).
    static DesignOutcome RunScaledLoad(const LevelFile& level, const std::vector<ProofBeam>& beams,
                                       float massScale);
    /// The same as `Run`, with every beam drawn as a free stroke along the same path.
    static DesignOutcome RunFreeDrawing(const LevelFile& level, const std::vector<ProofBeam>& beams);
    /// Plays the level as the bonus level at level number 5: `beams` drawn, Go, then
    /// `seconds` of game time; `coinsCreated` is what the rain made by then (it stops at
    /// the first contact with a lose volume) and `verdict` the status at the end.
    static DesignOutcome RunBonus(const LevelFile& level, const std::vector<ProofBeam>& beams,
                                  double seconds);
    /// Plays the level as a fall stage: stage 1 from the stage selection, each of
    /// `removals` removed by a double tap on the middle of its beam, then game time until
    /// the verdict (`beamsDrawn` counts the removals made, `secondsToVerdict` runs from the
    /// last). With no removals the stage must still be running when the wait ends.
    static DesignOutcome RunFall(const LevelFile& level, const std::vector<ProofLink>& removals);
    /// The beam of the current level between its build points `from` and `to` (either way
    /// round), matched by where its ends are; ask before the structure moves. Null if none.
    static BridgeBeam* StageBeam(int from, int to);
};

} // namespace spanfall
