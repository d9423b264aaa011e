#include "support/TestEnvironment.h"

#include <filesystem>
#include <random>

namespace spanfall::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() / ("spanfall-test-" + std::to_string(rd()));
    std::filesystem::create_directories(base);
    path = base.string();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

} // namespace spanfall::test
