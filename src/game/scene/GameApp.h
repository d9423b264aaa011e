#pragma once

#include "game/scene/LaunchOptions.h"

#include <functional>

namespace spanfall {

class Engine;

/// Where the frames of a `--record` session come from: empty is the window and its player;
/// a test plays the player itself, feeding input and running one frame of the engine per
/// call (false, without a frame, ends the session as closing the window does).
using RecordFrames = std::function<bool(Engine&)>;

/// Sets up the data folder, log, store, random generator, publisher kit and scenes, runs
/// the game as the options say and returns the process exit status.
int RunGame(const LaunchOptions& options, const RecordFrames& recordFrames = {});

} // namespace spanfall
