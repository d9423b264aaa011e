#include "engine/platform/DamagedFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace spanfall {

namespace fs = std::filesystem;

namespace {
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Taken(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}
} // namespace

std::string DamagedFile::MoveAside(const std::string& path, std::string& outError) {
    std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    for (int n = 2; Taken(target) || Taken(target + "-wal") || Taken(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        outError = "cannot rename " + path + " to " + target + ": " + ec.message();
        return "";
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::string from = path + companion;
        if (!Taken(from))
            continue;
        fs::rename(from, target + companion, ec);
        if (ec) {
            // A stale log beside a fresh database would be replayed into it: remove it instead.
            fs::remove(from, ec);
        }
    }
    return target;
}

} // namespace spanfall
