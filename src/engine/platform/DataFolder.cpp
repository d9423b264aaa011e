/*
 * Picks the data and state folders and creates them when needed. An override comes first, then the
 * matching XDG variable, then HOME. Set() and Get() share one process-wide value: the first Get()
 * without an earlier Set() resolves the default and keeps it.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace spanfall {

namespace fs = std::filesystem;

namespace {
std::optional<std::string>& Current() {
    // Empty means no folder has been chosen yet, which is what makes Get() resolve one.
    static std::optional<std::string> current;
    return current;
}

// Environment values that are unset or empty count as missing; XDG says relative ones too.
std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

void EnsureExists(const std::string& path) {
    // An existing folder is no error. A failure is only logged and callers still get the path, so
    // IsUsable() is how to tell whether the folder is there.
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec)
        Log::Error("DataFolder: cannot create " + path + ": " + ec.message());
}
} // namespace

std::string DataFolder::Resolve(const std::string& overridePath) {
    std::string path;
    // With XDG_DATA_HOME=data, a relative value, and HOME=/home/u, the first variable is passed
    // over and the path starts with /home/u/.local/share.
    if (!overridePath.empty())
        path = overridePath;
    else if (auto xdg = AbsoluteEnv("XDG_DATA_HOME"))
        path = (*xdg / APP_FOLDER).string();
    else if (auto home = AbsoluteEnv("HOME"))
        path = (*home / ".local" / "share" / APP_FOLDER).string();
    else {
        path = (fs::path(".") / "spanfall-data").string();
        Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using " + path);
    }
    EnsureExists(path);
    return path;
}

bool DataFolder::IsUsable(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string DataFolder::ResolveState(const std::string& overridePath) {
    // When neither variable serves, state shares the data folder, which may still come from
    // XDG_DATA_HOME.
    std::string path;
    if (!overridePath.empty())
        path = overridePath;
    else if (auto xdg = AbsoluteEnv("XDG_STATE_HOME"))
        path = (*xdg / APP_FOLDER).string();
    else if (auto home = AbsoluteEnv("HOME"))
        path = (*home / ".local" / "state" / APP_FOLDER).string();
    else
        return Resolve();
    EnsureExists(path);
    return path;
}

void DataFolder::Set(const std::string& path) {
    EnsureExists(path);
    Current() = path;
}

const std::string& DataFolder::Get() {
    if (!Current())
        Current() = Resolve();
    // The reference is to the shared string, so a caller that keeps it sees the path of a later
    // Set().
    return *Current();
}

} // namespace spanfall
