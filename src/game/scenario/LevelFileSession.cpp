/*
 * Swaps the open store for a temporary copy, puts one level file in place of the main levels, and
 * takes the copy away again. OpenSandbox returns the folder that CloseSandbox later needs, and
 * both act on the one store that PrefsStore holds open. Install works on the built main scene and
 * makes its checks before it changes anything.
 */
#include "game/scenario/LevelFileSession.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Constants.h"
#include "game/levels/EnvironmentControl.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelControl.h"
#include "game/services/LocalPublisherKit.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace spanfall {

std::string LevelFileSession::OpenSandbox() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    // mkdtemp overwrites the six X characters in place, so from then on pattern is the name of the
    // folder itself.
    std::string pattern = (base / "spanfall-level-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        Log::Error("no scratch folder for the level file could be made in " + base.string());
        return "";
    }
    // The entries and the folder are read while the player's store is still the open one; after
    // the Open below they would come from the scratch store.
    std::vector<PrefsEntry> entries = PrefsStore::AllEntries();
    std::string playerFolder = std::filesystem::path(PrefsStore::Path()).parent_path().string();
    if (!PrefsStore::Open(pattern)) {
        Log::Error("the scratch store could not be opened; the level file is not played");
        if (!playerFolder.empty())
            PrefsStore::Open(playerFolder);
        std::filesystem::remove_all(pattern, error);
        return "";
    }
    for (const PrefsEntry& e : entries)
        PrefsStore::Set(e);
    // Written after the copy loop, which would otherwise put the player's own counter back.
    PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, SANDBOX_LEVEL_COUNTER);
    // The player keeps their cohort: the kit keeps it in a file of its own.
    std::filesystem::path cohort = std::filesystem::path(playerFolder) / LocalPublisherKit::COHORT_FILE;
    if (!playerFolder.empty() && std::filesystem::exists(cohort, error))
        std::filesystem::copy_file(cohort, std::filesystem::path(pattern) / LocalPublisherKit::COHORT_FILE,
                                   error);
    Log::Info("level file: playing on a scratch copy of the store in " + pattern);
    return pattern;
}

void LevelFileSession::CloseSandbox(const std::string& folder) {
    PrefsStore::Close();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
        Log::Warning("the scratch folder " + folder + " could not be removed: " + error.message());
}

std::vector<std::string> LevelFileSession::Install(const LevelFile& file) {
    LevelControl* levels = FindObjectOfType<LevelControl>();
    if (!levels || levels->_levels.empty())
        return {"the main scene has no level list to play " + file.path + " in"};
    SceneObject* environment = nullptr;
    if (!file.environment.empty()) {
        EnvironmentControl* environments = FindObjectOfType<EnvironmentControl>();
        if (environments)
            for (const Handle<SceneObject>& env : environments->envs)
                if (env && env->name == "Environment " + file.environment)
                    environment = env.Get();
        if (!environment)
            return {file.path + ": environment: \"" + file.environment + "\" is not a shipped environment"};
    }
    // The level gets a shared copy of file, so the caller's object need not outlive the call.
    Level* level = LevelBuilder::BuildLevel(std::make_shared<LevelFile>(file), environment);
    // The list keeps its length, so an index that was valid before still is, and now leads to the
    // new level: 40 entries become 40 handles to one level.
    levels->_levels.assign(levels->_levels.size(), Handle<Level>(level));
    levels->fallLevels.clear();
    return {};
}

} // namespace spanfall
