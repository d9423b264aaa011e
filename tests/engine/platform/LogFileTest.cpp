/*
 * These tests check a size-limited log file and the text of the lines that Log writes to one. The
 * rotation test appends lines of known length and compares both files on disk after each rotation,
 * so its result depends on the running byte count in the order of the appends. The other two cover
 * a path that cannot be opened and the layout of a line written through Log.
 */
#include "engine/platform/LogFile.h"
#include "engine/platform/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFileTest, RotatesBeforeTheLimitAndKeepsOneOlderFile) {
    test::TempDir dir;
    const std::string path = dir.path + "/game.log";
    {
        std::ofstream(path) << "from the last run\n"; // 18 bytes already there count
    }
    LogFile file;
    ASSERT_TRUE(file.Open(path, 40));
    file.Append("0123456789");      // 18 + 11 = 29
    // The newline counts too: 15 letters + 1 = 16, and 29 + 16 = 45 is over 40. After the rotation
    // the new file holds 16 bytes, and "pqrst" brings it to 22.
    file.Append("abcdefghijklmno"); // would make 45: rotates first
    file.Append("pqrst");
    EXPECT_EQ(Read(path + ".1"), "from the last run\n0123456789\n");
    EXPECT_EQ(Read(path), "abcdefghijklmno\npqrst\n");
    file.Append(std::string(30, 'x')); // 22 + 31 > 40: the first older file is replaced
    EXPECT_EQ(Read(path + ".1"), "abcdefghijklmno\npqrst\n");
    EXPECT_EQ(Read(path), std::string(30, 'x') + "\n");
    // A line longer than the limit still gets written, alone in its file.
    file.Append(std::string(50, 'y'));
    EXPECT_EQ(Read(path), std::string(50, 'y') + "\n");
    EXPECT_FALSE(fs::exists(path + ".2"));
}

TEST(LogFileTest, AFolderThatCannotHoldTheLogDropsLinesQuietly) {
    test::TempDir dir;
    LogFile file;
    EXPECT_FALSE(file.Open(dir.path + "/missing/game.log"));
    file.Append("nowhere to go");
    EXPECT_FALSE(file.isOpen());
}

TEST(LogTest, FileLinesCarryTheLocalTimeAndLevel) {
    test::TempDir dir;
    const std::string path = dir.path + "/spanfall.log";
    Log::OpenFile(path);
    Log::Warning("the beam is too short");
    // Closing first means the read below does not depend on when the log flushes its lines.
    Log::CloseFile();
    std::string line = Read(path);
    // "2026-05-01 14:03:07.250 [warning] ...": D stands for a digit.
    const std::string shape = "DDDD-DD-DD DD:DD:DD.DDD [warning] the beam is too short\n";
    // The lengths must match before the loop, which indexes line by the positions of shape.
    ASSERT_EQ(line.size(), shape.size()) << line;
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == 'D' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0
                                    : line[i] == shape[i])
            << line << " at " << i;
}

} // namespace
} // namespace spanfall
