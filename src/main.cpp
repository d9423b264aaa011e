/*
 * Turns the command line into launch options and hands them to RunGame, whose result becomes the
 * exit status; help, version and parse errors end the process before that.
 */
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "game/scene/GameApp.h"
#include "game/scene/LaunchOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    spanfall::LaunchParse parse = spanfall::ParseLaunchOptions(args);
    // Help and version come before the error check, so asking for them exits with 0 even when
    // another argument failed to parse.
    if (parse.options.help) {
        std::fputs(spanfall::LaunchUsage(), stdout);
        return 0;
    }
    if (parse.options.version) {
        std::printf("spanfall %s\n", spanfall::BuildInfo::VERSION);
        return 0;
    }
    if (!parse.errors.empty()) {
        for (const std::string& e : parse.errors)
            spanfall::Log::Error(e);
        std::fputs(spanfall::LaunchUsage(), stderr);
        return 2;
    }
    return spanfall::RunGame(parse.options);
}
