#pragma once

#include "game/levels/LevelFile.h"
#include "support/game/GameFixture.h"

#include <string>
#include <vector>

namespace spanfall {

class EndTimer;
class GameController;
class Level;
class LevelControl;

/// The game flow's controllers in a headless scene with real physics, over levels made in
/// code: the camera rig, LevelControl, the end timer and the game controller (whose Start
/// prepares the level chosen by the counter on the first frame).
class FlowFixture : public GameFixture {
public:
    /// A load resting on solid ground, with a lose volume far below.
    static LevelFile GroundLevel(const std::string& title);
    /// A load over a gap with nothing under it but a lose volume.
    static LevelFile GapLevel(const std::string& title);

    /// `count` ground levels titled "L1", "L2", ...
    static std::vector<LevelFile> Numbered(int count);

protected:
    /// Builds the scene with `mains` and `famous` levels and runs one frame.
    void Build(const std::string& cohort, const std::vector<LevelFile>& mains,
               const std::vector<LevelFile>& famous = {});
    /// Runs frames until `done` holds or `seconds` of game time passed; the time it took.
    double RunUntil(const std::function<bool()>& done, double seconds);

    Level* Current() const;
    std::string CurrentTitle() const;

    GameController* game = nullptr;
    LevelControl* levels = nullptr;
    EndTimer* endTimer = nullptr;
};

} // namespace spanfall
