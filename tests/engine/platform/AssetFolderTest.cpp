#include "engine/platform/AssetFolder.h"
#include "engine/platform/BuildInfo.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

TEST(AssetFolderTest, LooksBesideTheBinaryThenWhereItIsInstalled) {
    std::vector<std::string> candidates = AssetFolder::Candidates("/opt/root/usr/bin");
    const std::vector<std::string> expected = {
        "/opt/root/usr/bin/data", "/opt/root/usr/data", "/opt/root/data", "/opt/data",
        // An unpacked package finds its share/ folder however deep its root lies.
        (fs::path("/opt/root/usr/bin") / BuildInfo::DATA_DIR_FROM_BINARY).lexically_normal().string(),
        BuildInfo::INSTALL_DATA_DIR};
    EXPECT_EQ(candidates, expected);
    EXPECT_EQ(fs::path(BuildInfo::DATA_DIR_FROM_BINARY).filename(), "spanfall");
    // Near the file system's root the walk up stops at "/".
    EXPECT_EQ(AssetFolder::Candidates("/bin")[1], "/data");
}

TEST(AssetFolderTest, TheVariableWinsAndTheBuildTreeIsFound) {
    {
        test::ScopedEnv env(AssetFolder::ENV, "/somewhere/data");
        EXPECT_EQ(AssetFolder::Folder(), "/somewhere/data");
        EXPECT_EQ(AssetFolder::Path("levels"), "/somewhere/data/levels");
    }
    test::ScopedEnv env(AssetFolder::ENV, std::nullopt);
    // The test binary lives in the build folder inside the source tree, whose data/ has levels.
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(fs::equivalent(AssetFolder::Folder(), fs::path(source) / "data"));
}

} // namespace
} // namespace spanfall
