/*
 * Checks how the game's data and state folders are chosen and that choosing one also creates it.
 * One table of cases runs against both resolvers, with HOME and the XDG variables pointed into a
 * temporary directory. A second test covers setting the current folder directly.
 */
#include "engine/platform/DataFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHomeAndCreatesTheFolder) {
    test::TempDir dir;
    const std::string home = dir.path + "/home";
    const std::string xdg = dir.path + "/xdg";
    struct Kind {
        const char* variable;
        // Both resolvers share this signature, which lets one loop drive them.
        std::string (*resolve)(const std::string&);
        std::string homeFolder;
    };
    // The store's folder and the logs' folder follow the same rules with their own variables.
    const Kind kinds[] = {{"XDG_DATA_HOME", DataFolder::Resolve, home + "/.local/share/spanfall"},
                          {"XDG_STATE_HOME", DataFolder::ResolveState, home + "/.local/state/spanfall"}};
    struct Case {
        const char* name;
        std::string overridePath;
        std::optional<std::string> xdgValue;
        std::string expected; ///< empty: the kind's folder under HOME
    };
    // An override is used exactly as given, while an XDG value gets "/spanfall" appended. A
    // relative XDG value is passed over in favour of HOME.
    const Case cases[] = {
        {"override wins", dir.path + "/custom/data", xdg, dir.path + "/custom/data"},
        {"XDG variable", "", xdg, xdg + "/spanfall"},
        {"XDG variable unset", "", std::nullopt, ""},
        {"XDG variable empty", "", "", ""},
        {"XDG variable relative", "", "relative/xdg", ""},
    };
    test::ScopedEnv homeEnv("HOME", home);
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.variable) + ": " + c.name);
            test::ScopedEnv xdgEnv(k.variable, c.xdgValue);
            std::string expected = c.expected.empty() ? k.homeFolder : c.expected;
            EXPECT_EQ(k.resolve(c.overridePath), expected);
            // Several cases lead to the same path, for example the XDG one for both kinds, so
            // resolving must also succeed when the folder already exists.
            EXPECT_TRUE(fs::is_directory(expected));
        }
    }
    // The ignored relative value must not have left a folder in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST(DataFolderTest, SetMakesTheFolderCurrentAndCreatesIt) {
    test::TempDir dir;
    // Two new levels, so the parent has to be created as well.
    const std::string path = dir.path + "/a/b";
    DataFolder::Set(path);
    EXPECT_EQ(DataFolder::Get(), path);
    EXPECT_TRUE(fs::is_directory(path));
}

} // namespace
} // namespace spanfall
