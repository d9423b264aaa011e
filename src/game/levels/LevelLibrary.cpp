/*
 * Reads three folders into one library and gathers the findings in a single problem list, so one
 * run reports them together instead of stopping at the first. The checks across files work on the
 * filled lists, so loading has to come before them.
 */
#include "game/levels/LevelLibrary.h"

#include "engine/platform/IO.h"
#include "game/levels/LevelFileLoader.h"

#include <filesystem>
#include <set>

namespace spanfall {

namespace {
template <class T, class F>
void LoadAll(const std::string& folder, std::vector<T>& out, std::vector<std::string>& problems, F load) {
    if (!IO::IsDirExists(folder)) {
        problems.push_back(folder + ": the folder is missing");
        return;
    }
    for (const std::string& path : IO::GetFiles(folder)) {
        if (std::filesystem::path(path).extension() != ".json")
            continue;
        auto loaded = load(path);
        problems.insert(problems.end(), loaded.problems.begin(), loaded.problems.end());
        // A refused file adds its problems but no record, so later checks do not count it: six
        // main files with one refused leave five, and the level count is reported too.
        if (loaded.value)
            out.push_back(std::move(*loaded.value));
    }
}
} // namespace

LevelLibrary LevelLibrary::Load(const std::string& levelsFolder) {
    LevelLibrary lib;
    LoadAll(levelsFolder + "/environments", lib.environments, lib.problems, LevelFileLoader::LoadEnvironment);
    LoadAll(levelsFolder + "/main", lib.mainLevels, lib.problems, LevelFileLoader::LoadLevel);
    LoadAll(levelsFolder + "/famous", lib.famousLevels, lib.problems, LevelFileLoader::LoadLevel);

    std::set<std::string> names;
    for (const EnvironmentFile& env : lib.environments)
        if (!names.insert(env.name).second)
            lib.problems.push_back(env.path + ": name: \"" + env.name + "\" is used by another environment");
    // An empty environment name is accepted. An environment whose own file was refused is not in
    // `names`, so levels using it are reported as well.
    for (const auto* list : {&lib.mainLevels, &lib.famousLevels})
        for (const LevelFile& level : *list)
            if (!level.environment.empty() && !names.count(level.environment))
                lib.problems.push_back(level.path + ": environment: \"" + level.environment +
                                       "\" is not an environment in " + levelsFolder + "/environments");
    // A missing folder already has its line from LoadAll, so the count is checked only when the
    // folder exists.
    if (lib.mainLevels.size() <= 5 && IO::IsDirExists(levelsFolder + "/main"))
        lib.problems.push_back(levelsFolder + "/main: " + std::to_string(lib.mainLevels.size()) +
                               " main levels; the game needs more than five");
    if (lib.famousLevels.empty() && IO::IsDirExists(levelsFolder + "/famous"))
        lib.problems.push_back(levelsFolder + "/famous: no famous building; the game needs at least one");
    return lib;
}

} // namespace spanfall
