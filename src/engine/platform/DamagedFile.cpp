/*
 * Moves a damaged file and its SQLite companions to one timestamped name. The name is settled
 * first, then the main file is renamed; if that fails, the companions have not been touched. Only
 * after it succeeds do they follow.
 */
#include "engine/platform/DamagedFile.h"

#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace spanfall {

namespace fs = std::filesystem;

namespace {
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// SQLite's files that belong with a database file.
constexpr const char* COMPANIONS[] = {"-wal", "-shm", "-journal"};

bool Taken(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symlink still counts as taken.
    return fs::exists(fs::symlink_status(path, ec));
}

// A rename replaces an existing file, so a name is free only when the main file and its companions
// would all land on unused paths.
bool SetTaken(const std::string& path) {
    if (Taken(path))
        return true;
    for (const char* companion : COMPANIONS)
        if (Taken(path + companion))
            return true;
    return false;
}
} // namespace

std::string DamagedFile::MoveAside(const std::string& path, std::string& outError) {
    std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    for (int n = 2; SetTaken(target); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        outError = "cannot rename " + path + " to " + target + ": " + ec.message();
        return "";
    }
    // The main file has already moved, so a companion's failure is not reported and the new path
    // is returned either way.
    for (const char* companion : COMPANIONS) {
        std::string from = path + companion;
        if (!Taken(from))
            continue;
        fs::rename(from, target + companion, ec);
        if (ec) {
            // A stale log or journal beside a fresh database would be replayed into it.
            fs::remove(from, ec);
        }
    }
    return target;
}

} // namespace spanfall
