#include "engine/platform/DataFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for nullopt) and puts the old value back at the end.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        if (const char* old = std::getenv(name))
            previous = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(previous); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    const char* name;
    std::optional<std::string> previous;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHomeAndCreatesTheFolder) {
    test::TempDir dir;
    const std::string home = dir.path + "/home";
    const std::string xdg = dir.path + "/xdg";
    struct Case {
        const char* name;
        std::string overridePath;
        std::optional<std::string> xdgValue;
        std::string expected;
    };
    const Case cases[] = {
        {"override wins", dir.path + "/custom/data", xdg, dir.path + "/custom/data"},
        {"XDG_DATA_HOME", "", xdg, xdg + "/spanfall"},
        {"XDG_DATA_HOME unset", "", std::nullopt, home + "/.local/share/spanfall"},
        {"XDG_DATA_HOME empty", "", "", home + "/.local/share/spanfall"},
        {"XDG_DATA_HOME relative", "", "relative/xdg", home + "/.local/share/spanfall"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(DataFolder::Resolve(c.overridePath), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(DataFolderTest, SetMakesTheFolderCurrentAndCreatesIt) {
    test::TempDir dir;
    const std::string path = dir.path + "/a/b";
    DataFolder::Set(path);
    EXPECT_EQ(DataFolder::Get(), path);
    EXPECT_TRUE(fs::is_directory(path));
}

} // namespace
} // namespace spanfall
