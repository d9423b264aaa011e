// The store's reads over a file of any bytes: open (with its checks and the move aside of
// a damaged file), the listing, typed reads of rows of any type code, and one write.
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spanfall::Log::SetEchoToStderr(false);
    char name[] = "/tmp/spanfall-fuzz-store-XXXXXX";
    if (!mkdtemp(name))
        std::abort();
    Folder() = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    {
        std::ofstream out(fs::path(Folder()) / spanfall::PrefsStore::FILE_NAME, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (spanfall::PrefsStore::Open(Folder())) {
        for (const spanfall::PrefsEntry& e : spanfall::PrefsStore::AllEntries()) {
            spanfall::PrefsStore::GetInt(e.key);
            spanfall::PrefsStore::GetFloat(e.key);
            spanfall::PrefsStore::GetString(e.key);
        }
        spanfall::PrefsStore::GetIntInRange("关卡", 0, 0, 999999);
        spanfall::PrefsStore::SetInt("COIN", 1);
        spanfall::PrefsStore::Close();
    }
    return 0;
}
