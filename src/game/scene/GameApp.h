#pragma once

#include "game/scene/LaunchOptions.h"

namespace spanfall {

/// Sets up the data folder, log, store, random generator, publisher kit and scenes, runs
/// the game as the options say and returns the process exit status.
int RunGame(const LaunchOptions& options);

} // namespace spanfall
