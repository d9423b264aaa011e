/*
 * These tests cover the everyday contract of the preferences store: typed values, defaults,
 * replacement, deletion, listing, and its behaviour while closed. The fixture opens a store in a
 * scratch folder before each test and closes it afterwards, which matters because the store is one
 * shared static state. Tests that care about the disk close and reopen it between writing and
 * reading. Those that expect a complaint capture the log around the call in question.
 */
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace spanfall {
namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a store that
    // did not open.
    void SetUp() override { ASSERT_TRUE(PrefsStore::Open(dir.path)); }
    void TearDown() override { PrefsStore::Close(); }

    // Opens the same folder again, so that later reads have to be served from what was saved and
    // not from state kept by the open store.
    void Reopen() {
        PrefsStore::Close();
        ASSERT_TRUE(PrefsStore::Open(dir.path));
    }

    test::TempDir dir;
};

TEST_F(PrefsStoreTest, ValuesOfEveryTypeSurviveReopenExactly) {
    const std::string longText(100000, 'x');
    // The explicit length keeps all three bytes. Built from the literal alone, the string would
    // end at the zero byte and hold just "a".
    const std::string withNul("a\0b", 3);
    // Used as both key and value below. It must come back as plain data, which fails if text is
    // ever pasted into an SQL statement.
    const std::string hostile = "'); DROP TABLE prefs; --";
    PrefsStore::SetInt("关卡", 41);
    PrefsStore::SetInt("MIN", std::numeric_limits<int>::min());
    PrefsStore::SetInt("MAX", std::numeric_limits<int>::max());
    // 0.1f has no exact binary form and denorm_min is the smallest positive float. Both are
    // compared for equality, so rounding or flushing to zero on the way to disk would show.
    PrefsStore::SetFloat("tenth", 0.1f);
    PrefsStore::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PrefsStore::SetFloat("inf", std::numeric_limits<float>::infinity());
    PrefsStore::SetString("教程", "完成");
    PrefsStore::SetString("long", longText);
    PrefsStore::SetString("nul", withNul);
    PrefsStore::SetString(hostile, hostile);
    // A default string_view has a null data pointer. It must still be stored as an empty string:
    // the key exists and the read gives "" rather than the fallback.
    PrefsStore::SetString("empty", std::string_view());

    Reopen();

    EXPECT_EQ(PrefsStore::GetInt("关卡"), 41);
    EXPECT_EQ(PrefsStore::GetInt("MIN"), std::numeric_limits<int>::min());
    EXPECT_EQ(PrefsStore::GetInt("MAX"), std::numeric_limits<int>::max());
    EXPECT_EQ(PrefsStore::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PrefsStore::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PrefsStore::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(PrefsStore::GetString("教程"), "完成");
    EXPECT_EQ(PrefsStore::GetString("long"), longText);
    EXPECT_EQ(PrefsStore::GetString("nul"), withNul);
    EXPECT_EQ(PrefsStore::GetString(hostile), hostile);
    EXPECT_TRUE(PrefsStore::HasKey("empty"));
    EXPECT_EQ(PrefsStore::GetString("empty", "fallback"), "");
    // Eleven different keys were set above, so a lost or additional row would show here.
    EXPECT_EQ(PrefsStore::AllEntries().size(), 11u);
}

TEST_F(PrefsStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(PrefsStore::GetInt("COIN"), 0);
    EXPECT_EQ(PrefsStore::GetInt("COIN", 250), 250);
    EXPECT_EQ(PrefsStore::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PrefsStore::GetString("date", "none"), "none");
    // Asking for a key with a default must not create it.
    EXPECT_FALSE(PrefsStore::HasKey("COIN"));
}

TEST_F(PrefsStoreTest, SetReplacesTheValueAndItsType) {
    PrefsStore::SetInt("k", 1);
    PrefsStore::SetInt("k", 2);
    EXPECT_EQ(PrefsStore::GetInt("k"), 2);
    PrefsStore::SetString("k", "two");
    EXPECT_EQ(PrefsStore::GetString("k"), "two");
    // Three writes to "k" leave a single entry, whose type is that of the last write.
    ASSERT_EQ(PrefsStore::AllEntries().size(), 1u);
    EXPECT_EQ(PrefsStore::AllEntries()[0].Type(), PrefsType::String);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllRemoveOnDisk) {
    PrefsStore::SetInt("a", 1);
    PrefsStore::SetFloat("b", 2.0f);
    PrefsStore::SetString("c", "3");
    // "a" is deleted alone first, and "b" must survive the reopen. A DeleteAll that emptied only
    // the open store would fail after the second one.
    PrefsStore::DeleteKey("a");
    Reopen();
    EXPECT_FALSE(PrefsStore::HasKey("a"));
    EXPECT_TRUE(PrefsStore::HasKey("b"));
    PrefsStore::DeleteAll();
    Reopen();
    EXPECT_TRUE(PrefsStore::AllEntries().empty());
}

TEST_F(PrefsStoreTest, AllEntriesListsKeysInOrderWithTypes) {
    PrefsStore::SetString("c", "three");
    PrefsStore::SetInt("a", 1);
    PrefsStore::SetFloat("b", 2.5f);
    // The keys were written as c, a, b and must be listed as a, b, c, whatever the order of
    // writing.
    std::vector<PrefsEntry> entries = PrefsStore::AllEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    // std::get throws when the variant holds another type, so these lines check the type as well
    // as the value.
    EXPECT_EQ(std::get<int>(entries[0].value), 1);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(std::get<float>(entries[1].value), 2.5f);
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(std::get<std::string>(entries[2].value), "three");
}

struct WrongTypeCase {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing.
    void (*store)();
    void (*readAndCheck)();
    const char* storedType;
    const char* readType;
};

TEST_F(PrefsStoreTest, EntriesCopiedIntoAnotherStoreKeepTheirTypes) {
    PrefsStore::SetString("c", "three");
    PrefsStore::SetInt("a", 1);
    PrefsStore::SetFloat("b", 2.5f);
    std::vector<PrefsEntry> entries = PrefsStore::AllEntries();
    test::TempDir other;
    // Opens the second folder without closing the first store. The entries are already held in the
    // vector, so they can be written to the new one.
    ASSERT_TRUE(PrefsStore::Open(other.path));
    for (const PrefsEntry& e : entries)
        PrefsStore::Set(e);
    std::vector<PrefsEntry> copied = PrefsStore::AllEntries();
    ASSERT_EQ(copied.size(), entries.size());
    for (size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].key, entries[i].key);
        // Variants are equal only when they hold the same type and the same value, so an int that
        // came back as a float would fail.
        EXPECT_EQ(copied[i].value, entries[i].value);
    }
}

TEST_F(PrefsStoreTest, ReadAsAnotherTypeGivesTheDefaultAndNamesKeyAndTypes) {
    const WrongTypeCase cases[] = {
        {"int as float", [] { PrefsStore::SetInt("KEY", 7); },
         [] { EXPECT_EQ(PrefsStore::GetFloat("KEY", 1.5f), 1.5f); }, "int", "float"},
        {"int as string", [] { PrefsStore::SetInt("KEY", 7); },
         [] { EXPECT_EQ(PrefsStore::GetString("KEY", "d"), "d"); }, "int", "string"},
        {"float as int", [] { PrefsStore::SetFloat("KEY", 7.0f); },
         [] { EXPECT_EQ(PrefsStore::GetInt("KEY", 3), 3); }, "float", "int"},
        {"string as int", [] { PrefsStore::SetString("KEY", "7"); },
         [] { EXPECT_EQ(PrefsStore::GetInt("KEY", 3), 3); }, "string", "int"},
        {"string as float", [] { PrefsStore::SetString("KEY", "7"); },
         [] { EXPECT_EQ(PrefsStore::GetFloat("KEY", 2.0f), 2.0f); }, "string", "float"},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses "KEY", so its store step replaces the value and type left by the case
        // before. It runs ahead of the capture, so the one expected line comes from the read.
        c.store();
        LogCapture log;
        c.readAndCheck();
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find("\"KEY\""), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("holds ") + c.storedType), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("read as ") + c.readType), std::string::npos) << line;
    }
}

TEST_F(PrefsStoreTest, NaNIsRefusedAndTheOldValueKept) {
    PrefsStore::SetFloat("f", 1.0f);
    LogCapture log;
    // NaN never equals itself, so the test looks for the old 1.0f. The log must name the key whose
    // write was refused.
    PrefsStore::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains("\"f\""));
    EXPECT_EQ(PrefsStore::GetFloat("f"), 1.0f);
}

TEST(PrefsStoreClosedTest, ReadsGiveDefaultsWithOneLogLineAndWritesAreDropped) {
    // The store is shared by the whole process, so it is closed here whatever state it was in
    // before.
    PrefsStore::Close();
    {
        LogCapture log;
        EXPECT_EQ(PrefsStore::GetInt("COIN", 5), 5);
        EXPECT_EQ(PrefsStore::GetString("name", "n"), "n");
        EXPECT_FALSE(PrefsStore::HasKey("COIN"));
        // Three reads, one of them HasKey, share one log line. The write further down is captured
        // separately and must name its key.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    test::TempDir dir;
    {
        LogCapture log;
        PrefsStore::SetInt("COIN", 99);
        EXPECT_TRUE(log.Contains("\"COIN\""));
    }
    // Opening a store later must not bring the 99 back: a write made while closed is dropped, not
    // queued.
    ASSERT_TRUE(PrefsStore::Open(dir.path));
    EXPECT_FALSE(PrefsStore::HasKey("COIN"));
    PrefsStore::Close();
}

TEST(PrefsStoreOpenTest, CreatesMissingFolders) {
    test::TempDir dir;
    // None of the three folder levels exists yet, so Open has to create the whole chain before it
    // can create the database.
    std::string nested = dir.path + "/a/b/c";
    ASSERT_TRUE(PrefsStore::Open(nested));
    EXPECT_EQ(PrefsStore::Path(), nested + "/prefs.db");
    EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/prefs.db"));
    PrefsStore::Close();
}

} // namespace
} // namespace spanfall
