/*
 * These tests put broken or odd files where the preferences store expects its database, then open
 * the store and look at what is left in the folder and in the log. Damaged input must be moved
 * aside byte for byte, together with its companion files, and a working empty store must take its
 * place. Input that only looks suspicious must open without a move or a log line. PrefsStore is
 * used through static calls, so each case closes it before the next one opens its own folder.
 */
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The standard fixes the output of mt19937 for a given seed, so a case damages its file with the
// same bytes on every run.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(gen() & 0xff);
    return bytes;
}

void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The bytes of a real store holding enough strings to span many pages.
std::string FullStoreBytes(const std::string& folder) {
    // 200 values of 500 bytes make 100000 bytes of text alone, which is why the caller can count
    // on more than 40000. The file is removed after reading, so the folder no longer holds a
    // prefs.db.
    EXPECT_TRUE(PrefsStore::Open(folder));
    for (int i = 0; i < 200; ++i)
        PrefsStore::SetString("key" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
    // The store is closed before its file is read, so the bytes are those of a finished database
    // and not of one still in use.
    PrefsStore::Close();
    std::string bytes = ReadBytes(fs::path(folder) / "prefs.db");
    fs::remove(fs::path(folder) / "prefs.db");
    return bytes;
}

std::vector<fs::path> MovedAside(const std::string& folder) {
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0)
            moved.push_back(entry.path());
    // Directory order is unspecified, so the sort gives callers fixed positions. A name sorts
    // before the same name with a suffix, which puts the database first, then -journal, -shm and
    // -wal.
    std::sort(moved.begin(), moved.end());
    return moved;
}

struct DamageCase {
    const char* name;
    // Puts the damaged file(s) at `db` (the path of prefs.db inside a scratch folder).
    std::function<void(const fs::path& db)> make;
};

TEST(PrefsStoreDamageTest, DamagedFileIsMovedAsideLoggedAndReplacedByAFreshStore) {
    test::TempDir scratch;
    const std::string full = FullStoreBytes(scratch.path);
    // The cases below cut and patch at fixed offsets up to 16384, so the file must reach well past
    // them. Half of it is still more than 20000 bytes.
    ASSERT_GT(full.size(), 40000u);

    const DamageCase cases[] = {
        {"random bytes", [](const fs::path& db) { WriteBytes(db, RandomBytes(8192, 1)); }},
        {"a few random bytes", [](const fs::path& db) { WriteBytes(db, RandomBytes(7, 2)); }},
        {"png header",
         [](const fs::path& db) { WriteBytes(db, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); }},
        {"text file", [](const fs::path& db) { WriteBytes(db, "COIN=250\nSOUND=1\n"); }},
        {"truncated to its header", [&](const fs::path& db) { WriteBytes(db, full.substr(0, 60)); }},
        {"truncated to half", [&](const fs::path& db) { WriteBytes(db, full.substr(0, full.size() / 2)); }},
        {"garbage over inner pages",
         [&](const fs::path& db) {
             // Bytes 8192 to 16383 are replaced and the total length stays the same. The start of
             // the file is intact, so neither the header nor the size gives the damage away.
             WriteBytes(db, full.substr(0, 8192) + RandomBytes(8192, 3) + full.substr(16384));
         }},
        {"random bytes with -wal, -shm and -journal beside",
         [](const fs::path& db) {
             // All three companions must travel with the database. A journal or -wal left behind
             // would sit beside the fresh store that takes the same name.
             WriteBytes(db, RandomBytes(4096, 4));
             WriteBytes(db.string() + "-wal", RandomBytes(5000, 5));
             WriteBytes(db.string() + "-shm", RandomBytes(32768, 6));
             WriteBytes(db.string() + "-journal", RandomBytes(512, 8));
         }},
        {"another program's database",
         [](const fs::path& db) { RunSql(db, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"prefs table of the wrong shape",
         [](const fs::path& db) { RunSql(db, "CREATE TABLE prefs (k, v)"); }},
        {"a folder in the file's place", [](const fs::path& db) { fs::create_directory(db); }},
    };

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path db = fs::path(dir.path) / "prefs.db";
        c.make(db);
        // The folder case has no bytes to compare, so original stays empty and the content check
        // below is skipped for it.
        const bool wasFile = fs::is_regular_file(db);
        const std::string original = wasFile ? ReadBytes(db) : "";
        std::vector<std::string> companions;
        // This order matches the sorted order of MovedAside, which lets companions[i] be compared
        // with moved[1 + i].
        for (const char* suffix : {"-journal", "-shm", "-wal"})
            if (fs::exists(db.string() + suffix))
                companions.push_back(suffix);

        // The capture starts once the damage is in place, so the lines it holds come from opening
        // the store and from what follows.
        LogCapture log;
        ASSERT_TRUE(PrefsStore::Open(dir.path));

        std::vector<fs::path> moved = MovedAside(dir.path);
        // With three companions this expects 1 + 3 = 4 entries, and with none just 1. It has to be
        // fatal because moved[0] is used next.
        ASSERT_EQ(moved.size(), 1 + companions.size());
        const fs::path& movedDb = moved[0];
        if (wasFile) {
            EXPECT_TRUE(ReadBytes(movedDb) == original) << "moved aside untouched";
        }
        for (size_t i = 0; i < companions.size(); ++i)
            EXPECT_EQ(moved[1 + i], movedDb.string() + companions[i]);
        EXPECT_TRUE(log.Contains(db.string())) << "the log names the file";
        EXPECT_TRUE(log.Contains(movedDb.string())) << "the log names where it went";

        // The fresh store works and keeps its values: the next launch does not move it again.
        EXPECT_TRUE(PrefsStore::AllEntries().empty());
        PrefsStore::SetInt("COIN", 250);
        PrefsStore::Close();
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        EXPECT_EQ(PrefsStore::GetInt("COIN"), 250);
        EXPECT_EQ(MovedAside(dir.path).size(), moved.size());
        PrefsStore::Close();
    }
}

struct SoundCase {
    const char* name;
    std::function<void(const fs::path& db)> make;
    // Zero stands for a store without the key, since GetInt then returns its default.
    int coinAfterOpen;
};

TEST(PrefsStoreDamageTest, SoundFilesAreNotMistakenForDamage) {
    const SoundCase cases[] = {
        {"zero-length file", [](const fs::path& db) { WriteBytes(db, ""); }, 0},
        {"good store with a garbage -wal beside",
         [](const fs::path& db) {
             PrefsStore::Open(db.parent_path().string());
             PrefsStore::SetInt("COIN", 250);
             PrefsStore::Close();
             // The garbage is written after Close, beside a finished store. The expected 250 must
             // therefore come from prefs.db itself, with the -wal ignored.
             WriteBytes(db.string() + "-wal", RandomBytes(5000, 7));
         },
         250},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        c.make(fs::path(dir.path) / "prefs.db");
        LogCapture log;
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        EXPECT_TRUE(MovedAside(dir.path).empty());
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(PrefsStore::GetInt("COIN"), c.coinAfterOpen);
        // A write and a second open show that the store is usable and still keeps values, not
        // merely that it opened.
        PrefsStore::SetInt("LEVEL", 3);
        PrefsStore::Close();
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        EXPECT_EQ(PrefsStore::GetInt("LEVEL"), 3);
        PrefsStore::Close();
    }
}

} // namespace
} // namespace spanfall
