/*
 * Gives tests a private temp folder and a temporary environment value, each undone by its
 * destructor.
 */
#include "support/TestEnvironment.h"

#include <cstdlib>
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
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

namespace {
void Apply(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}
} // namespace

ScopedEnv::ScopedEnv(const char* inName, const std::optional<std::string>& value) : name(inName) {
    // previous stays nullopt for an unset variable, which makes the destructor unset it again.
    if (const char* old = std::getenv(name))
        previous = old;
    Apply(name, value);
}

ScopedEnv::~ScopedEnv() {
    Apply(name, previous);
}

} // namespace spanfall::test
