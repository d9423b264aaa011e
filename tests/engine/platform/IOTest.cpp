/*
 * Checks the file helpers on a small real folder tree that is built anew for each test. Listings
 * are compared as whole vectors, so both their contents and their order matter. Failures are
 * checked twice, by the returned value and by the log line naming the path. The write tests also
 * list the folder afterwards, which would reveal a leftover temporary file.
 */
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(path) << "x";
}

// root/a.png  root/b.txt  root/sub/c.png  root/sub/d.PNG  root/sub/deeper/e.jpg  root/empty/
class IOTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(dir.path) / "root";
        fs::create_directories(root / "sub" / "deeper");
        fs::create_directories(root / "empty");
        Touch(root / "a.png");
        Touch(root / "b.txt");
        Touch(root / "sub" / "c.png");
        // The upper-case extension is there to be missed by a search for ".png".
        Touch(root / "sub" / "d.PNG");
        Touch(root / "sub" / "deeper" / "e.jpg");
    }
    std::string P(const fs::path& relative) const { return (root / relative).string(); }

    test::TempDir dir;
    fs::path root;
};

TEST_F(IOTreeTest, ListsFoldersAndFilesDirectlyInAFolder) {
    // Directory iteration has no guaranteed order, so these comparisons hold only if the helper
    // sorts its result.
    EXPECT_EQ(IO::GetDirs(root.string()), (std::vector<std::string>{P("empty"), P("sub")}));
    EXPECT_EQ(IO::GetFiles(root.string()), (std::vector<std::string>{P("a.png"), P("b.txt")}));
    EXPECT_TRUE(IO::GetFiles(P("empty")).empty());
}

TEST_F(IOTreeTest, FindsFilesByExtensionInAllSubFolders) {
    // Given extensions, the search goes down into subfolders; without them, as above, it stays in
    // the folder itself. The comparison is case-sensitive, so sub/d.PNG is absent.
    EXPECT_EQ(IO::GetFiles(root.string(), {".png", ".jpg"}),
              (std::vector<std::string>{P("a.png"), P("sub/c.png"), P("sub/deeper/e.jpg")}));
    EXPECT_EQ(IO::GetFiles(root.string(), {"txt"}), std::vector<std::string>{}) << "the dot is part of it";
}

TEST_F(IOTreeTest, ExistenceTellsFilesFromFolders) {
    EXPECT_TRUE(IO::IsDirExists(P("sub")));
    EXPECT_FALSE(IO::IsFileExists(P("sub")));
    EXPECT_TRUE(IO::IsFileExists(P("a.png")));
    EXPECT_FALSE(IO::IsDirExists(P("a.png")));
    EXPECT_FALSE(IO::IsDirExists(P("missing")));
    EXPECT_FALSE(IO::IsFileExists(P("missing")));
}

TEST_F(IOTreeTest, ListingAMissingFolderLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_TRUE(IO::GetDirs(P("missing")).empty());
    EXPECT_TRUE(IO::GetFiles(P("missing")).empty());
    EXPECT_TRUE(IO::GetFiles(P("missing"), {".png"}).empty());
    // One line for each of the three calls.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains(P("missing")));
}

TEST_F(IOTreeTest, CreatingFolders) {
    EXPECT_TRUE(IO::CrtDir(P("new/nested/deep")));
    EXPECT_TRUE(IO::IsDirExists(P("new/nested/deep")));
    EXPECT_TRUE(IO::CheckCrtDir(P("sub")));
    EXPECT_TRUE(IO::IsFileExists(P("sub/c.png"))) << "an existing folder keeps its contents";
    LogCapture log;
    // A file already has this name, so no folder can be made there.
    EXPECT_FALSE(IO::CheckCrtDir(P("a.png")));
    EXPECT_TRUE(log.Contains(P("a.png")));
}

TEST_F(IOTreeTest, WriteReplacesTheWholeTextAndLeavesNoTemporaryFile) {
    const std::string path = P("SaveData.json");
    // The text holds non-ASCII characters, a NUL and a byte that is not valid UTF-8, and must come
    // back byte for byte. The length 2 is passed because the NUL would otherwise end the string.
    const std::string text = std::string("{\"名字\": \"桥\"}\n") + std::string("\0\xff", 2);
    // Much longer than the next text, so a write that did not replace the whole file would leave a
    // tail of z's.
    ASSERT_TRUE(IO::CrtFile(path, std::string(10000, 'z')));
    ASSERT_TRUE(IO::CrtFile(path, text));
    EXPECT_EQ(IO::ReadFile(path), text);
    ASSERT_TRUE(IO::CrtFile(path, ""));
    EXPECT_EQ(IO::ReadFile(path), "");
    EXPECT_TRUE(IO::IsFileExists(path));
    // "SaveData.json" comes first because upper-case letters sort before lower-case ones in byte
    // order.
    EXPECT_EQ(IO::GetFiles(root.string()),
              (std::vector<std::string>{P("SaveData.json"), P("a.png"), P("b.txt")}));
}

TEST_F(IOTreeTest, FailedWriteIsLoggedAndLeavesNoTrace) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing folder", P("missing/SaveData.json")},
        {"a folder in the file's place", P("sub")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(IO::CrtFile(c.path, "data"));
        EXPECT_TRUE(log.Contains(c.path));
    }
    // The folder that stood in the way must keep its contents, and the listing below must show no
    // temporary file beside it.
    EXPECT_TRUE(IO::IsFileExists(P("sub/c.png")));
    EXPECT_EQ(IO::GetFiles(root.string()), (std::vector<std::string>{P("a.png"), P("b.txt")}));
}

// A missing file and a failed read return the same empty text, so a caller cannot tell them apart
// by the result; only the log differs.
TEST_F(IOTreeTest, ReadOfAMissingFileIsEmptyAndQuietOtherFailuresAreLogged) {
    {
        LogCapture log;
        EXPECT_EQ(IO::ReadFile(P("missing.json")), "");
        EXPECT_TRUE(log.Lines().empty());
    }
    LogCapture log;
    EXPECT_EQ(IO::ReadFile(P("sub")), "");
    EXPECT_TRUE(log.Contains(P("sub")));
}

} // namespace
} // namespace spanfall
