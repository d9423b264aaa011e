#pragma once

#include "game/services/LocalPublisherKit.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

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
    bool help = false;
};

struct LaunchParse {
    LaunchOptions options;
    /// One line per problem; empty when the command line is good.
    std::vector<std::string> errors;
};

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);
/// The usage text printed by --help and after a bad command line.
const char* LaunchUsage();

} // namespace spanfall
