/*
 * These tests change single rows of the store's database through a separate SQLite connection and
 * then check how the store reads, logs and protects them. The fixture writes two integers and
 * closes the store, so a test can edit the file before it opens the store itself. The last test
 * instead keeps the second connection inside a transaction, so the store has to open while another
 * writer holds the lock.
 */
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

/// A raw connection to the store's file, as another program (or a hand repair) would open it.
class RawStore {
public:
    explicit RawStore(const std::string& folder) {
        EXPECT_EQ(sqlite3_open((fs::path(folder) / PrefsStore::FILE_NAME).c_str(), &db), SQLITE_OK);
    }
    ~RawStore() { sqlite3_close(db); }
    void Run(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    /// "type|value" of the key's row, "" when there is none.
    std::string Row(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        // quote() renders the value as an SQL literal, so text and numbers stay distinguishable:
        // the number 12 stored with type 0 gives "0|12", while the text lots would show in quotes.
        sqlite3_prepare_v2(db, "SELECT type, quote(value) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string row;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            row = std::to_string(sqlite3_column_int64(stmt, 0)) + "|" +
                  reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
        return row;
    }

private:
    sqlite3* db = nullptr;
};

// Counts matching lines, not matches: each comparison adds 0 or 1, so a line with the fragment
// twice counts once.
size_t LinesWith(const LogCapture& log, const std::string& fragment) {
    size_t n = 0;
    for (const std::string& line : log.Lines())
        n += line.find(fragment) != std::string::npos;
    return n;
}

class PrefsStoreRowTest : public ::testing::Test {
protected:
    PrefsStoreRowTest() {
        PrefsStore::Open(dir.path);
        PrefsStore::SetInt("COIN", 250);
        PrefsStore::SetInt("关卡", 12);
        PrefsStore::Close();
    }
    // Closes the store even when a fatal assertion ended the test early. This body runs before the
    // member dir is destroyed.
    ~PrefsStoreRowTest() override { PrefsStore::Close(); }

    test::TempDir dir;
};

TEST_F(PrefsStoreRowTest, ADamagedRowGivesTheDefaultIsLoggedOnceAndIsNeverWrittenOver) {
    // In turn: a type number of 7, text in an integer row, 4294967296 (2^32, too large for an
    // int), and type 2 over a value that is still a number.
    const char* damages[] = {
        "UPDATE prefs SET type = 7 WHERE key = 'COIN'",
        "UPDATE prefs SET value = 'lots' WHERE key = 'COIN'",
        "UPDATE prefs SET value = 4294967296 WHERE key = 'COIN'",
        "UPDATE prefs SET type = 2 WHERE key = 'COIN'",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        std::string before;
        {
            RawStore raw(dir.path);
            // The previous damage is still in the file, since the store leaves it there. Both
            // columns are reset so that each case has only its own damage.
            raw.Run("UPDATE prefs SET type = 0, value = 250 WHERE key = 'COIN'");
            raw.Run(damage);
            before = raw.Row("COIN");
        }
        LogCapture log;
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        EXPECT_EQ(PrefsStore::GetInt("COIN", 0), 0);
        EXPECT_EQ(PrefsStore::GetInt("COIN", 0), 0);
        // This write must be dropped, as the row is compared with its earlier state below.
        // Together with the two reads it may produce only one log line.
        PrefsStore::SetInt("COIN", 5);
        PrefsStore::SetInt("关卡", 13);
        EXPECT_EQ(LinesWith(log, "\"COIN\" holds a damaged value"), 1u);
        PrefsStore::Close();
        RawStore raw(dir.path);
        EXPECT_EQ(raw.Row("COIN"), before) << "the damaged row is left as it was";
        EXPECT_EQ(raw.Row("关卡"), "0|13") << "the sound rows are still written";
    }
}

TEST_F(PrefsStoreRowTest, AnIntOutsideItsRangeIsClampedWithALogLineAndTheRowUntouched) {
    struct Case {
        // The bounds are inclusive and read is the clamped result: -5 in 0 to 999999 reads as 0,
        // and INT_MIN in -10 to 10 as -10. The value 12 is in range, so it comes back unchanged
        // and without a log line.
        int stored, lo, hi, read;
    } cases[] = {
        {INT_MAX, 0, 999999, 999999}, {-5, 0, 999999, 0}, {INT_MIN, -10, 10, -10}, {12, 0, 999999, 12}};
    for (const Case& c : cases) {
        {
            RawStore raw(dir.path);
            raw.Run("UPDATE prefs SET value = " + std::to_string(c.stored) + " WHERE key = '关卡'");
        }
        LogCapture log;
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        EXPECT_EQ(PrefsStore::GetIntInRange("关卡", 0, c.lo, c.hi), c.read) << c.stored;
        EXPECT_EQ(LinesWith(log, "\"关卡\" holds " + std::to_string(c.stored) + ", outside"),
                  c.read == c.stored ? 0u : 1u);
        // The plain read still returns the stored number, which shows that clamping changed the
        // result and not the row.
        EXPECT_EQ(PrefsStore::GetInt("关卡"), c.stored);
        PrefsStore::Close();
    }
}

TEST_F(PrefsStoreRowTest, AStoreLockedByAnotherProcessOpensReadOnlyAndSaysSoOnce) {
    RawStore other(dir.path);
    // BEGIN IMMEDIATE takes the write lock at once, while others can still read the last commit.
    // The 300 set next stays invisible to the store until COMMIT, so it reads 250.
    other.Run("BEGIN IMMEDIATE");
    other.Run("UPDATE prefs SET value = 300 WHERE key = 'COIN'");
    LogCapture log;
    ASSERT_TRUE(PrefsStore::Open(dir.path));
    EXPECT_TRUE(PrefsStore::IsReadOnly());
    EXPECT_EQ(PrefsStore::GetInt("COIN"), 250) << "reads still see the last commit";
    // These 20 writes and the transaction after them are all dropped, and together they may add no
    // log line beyond the one expected below.
    for (int i = 0; i < 20; ++i)
        PrefsStore::SetInt("COIN", i);
    PrefsStore::Transaction purchase;
    PrefsStore::SetInt("SB_COUNT", 3);
    EXPECT_TRUE(purchase.Commit()) << "as with a closed store, a transaction holds nothing";
    ASSERT_EQ(log.Lines().size(), 1u) << "said once, not once per write";
    EXPECT_NE(log.Lines()[0].find("progress of this run will not be kept"), std::string::npos);
    PrefsStore::Close();
    // The lock is released only after the store was closed. The second open can then write again,
    // sees 300, and finds no trace of the dropped SB_COUNT.
    other.Run("COMMIT");
    ASSERT_TRUE(PrefsStore::Open(dir.path));
    EXPECT_FALSE(PrefsStore::IsReadOnly());
    EXPECT_EQ(PrefsStore::GetInt("COIN"), 300);
    EXPECT_FALSE(PrefsStore::HasKey("SB_COUNT"));
}

} // namespace
} // namespace spanfall
