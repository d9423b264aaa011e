#pragma once

#include "game/services/LocalPublisherKit.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// The longest run --seconds may ask for: a day of game time.
inline constexpr double MAX_RUN_SECONDS = 86400;
/// The most worker processes and beams per design a search may ask for.
inline constexpr int MAX_SEARCH_JOBS = 256, MAX_SEARCH_DEPTH = 6;

/// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    /// Game seconds to run before exiting; unset runs until the window closes.
    std::optional<double> seconds;
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::optional<std::string> cohort;
    AdsOutcome ads = AdsOutcome::REWARD;
    bool offline = false;
    std::string screenshot;
    /// The local date-time the game's wall clock starts at ("yyyy-MM-dd HH:mm:ss"); unset
    /// is the machine's clock.
    std::optional<std::chrono::system_clock::time_point> clock;
    /// A scenario file to play, headless with `headless`, else in the window at real speed;
    /// the run ends with its last step.
    std::string script;
    /// Where the scenario's report goes; empty writes it to standard output.
    std::string report;
    /// Where the session played in the window is written as a scenario file.
    std::string record;
    /// A level file to play outside the level list, on a scratch copy of the store.
    std::string levelFile;
    /// Prove level files headless and exit (0 when every one passed, 1 when one failed).
    bool validateLevels = false;
    /// The level files to prove; empty proves every shipped level.
    std::vector<std::string> validateFiles;
    /// With validateLevels: the worker processes that prove the levels and run the searches
    /// (0: one per core).
    int validateJobs = 0;
    /// With validateLevels: also search each level for shortcuts, up to `searchDepth` beams
    /// (0: the depth its proof states).
    bool search = false;
    int searchDepth = 0;
    bool help = false;
    bool version = false;
};

struct LaunchParse {
    LaunchOptions options;
    /// One line per problem; empty when the command line is good.
    std::vector<std::string> errors;
};

/// Every flag that takes a value accepts it as the next argument or after "=" (--seed=7).
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);
/// The usage text printed by --help and after a bad command line.
const char* LaunchUsage();

} // namespace spanfall
