/*
 * Checks that writes made to PrefsStore while a Transaction is open reach the disk together on
 * Commit, or not at all. The fixture opens a store with known old values in a temporary folder;
 * Writes changes them, and HoldsWrites or HoldsOld tells which state the store is in, often after
 * Reopen has made it load from disk. Nested transactions, a store closed midway and a store that
 * was never opened follow. The last test runs a writer in a child process, kills it over and over,
 * and checks the total that the files still hold.
 */
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "support/KilledChild.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <random>

namespace spanfall {
namespace {

class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        PrefsStore::SetInt("coins", 100);
        PrefsStore::SetString("name", "old");
    }
    void TearDown() override { PrefsStore::Close(); }
    void Reopen() {
        PrefsStore::Close();
        ASSERT_TRUE(PrefsStore::Open(dir.path));
    }
    /// Spends 30 coins on an item, renames and drops a key: three kinds of write.
    static void Writes() {
        // An overwritten number, a key that did not exist and an overwritten string: taking them
        // back means restoring old values as well as removing a key.
        PrefsStore::SetInt("coins", 70);
        PrefsStore::SetInt("item", 1);
        PrefsStore::SetString("name", "new");
    }
    static bool HoldsWrites() {
        return PrefsStore::GetInt("coins") == 70 && PrefsStore::GetInt("item") == 1 &&
               PrefsStore::GetString("name") == "new";
    }
    // Asks HasKey for the item because a missing key reads as 0 through GetInt, which would look
    // the same as a stored 0.
    static bool HoldsOld() {
        return PrefsStore::GetInt("coins") == 100 && !PrefsStore::HasKey("item") &&
               PrefsStore::GetString("name") == "old";
    }

    // Lives as long as the fixture, so the files are still there when Reopen opens the same path.
    test::TempDir dir;
};

TEST_F(PrefsTransactionTest, CommittedWritesLandTogetherAndAbandonedOnesNotAtAll) {
    {
        PrefsStore::Transaction tx;
        Writes();
        EXPECT_TRUE(HoldsWrites()) << "reads inside see the writes made so far";
    }
    EXPECT_TRUE(HoldsOld()) << "a transaction that ends without Commit takes every write back";
    // The check above may be answered from memory; after reopening, the old values have to come
    // from the files.
    Reopen();
    EXPECT_TRUE(HoldsOld());
    {
        PrefsStore::Transaction tx;
        Writes();
        EXPECT_TRUE(tx.Commit());
        EXPECT_TRUE(tx.Commit()) << "a second Commit repeats the answer";
    }
    Reopen();
    EXPECT_TRUE(HoldsWrites());
}

TEST_F(PrefsTransactionTest, AnInnerTransactionLandsOnlyWithTheOuter) {
    struct Row {
        bool innerCommits, outerCommits;
        int coins, item;
    };
    // With only the inner committed, the outer takes both writes back (100, 0). With only the
    // outer committed, its own write stays and the inner's is gone (70, 0).
    for (Row r : {Row{true, true, 70, 1}, Row{true, false, 100, 0}, Row{false, true, 70, 0},
                  Row{false, false, 100, 0}}) {
        // The previous row's result is still stored, so each row starts again from 100 coins and
        // no item, written outside any transaction.
        PrefsStore::SetInt("coins", 100);
        PrefsStore::DeleteKey("item");
        {
            PrefsStore::Transaction outer;
            PrefsStore::SetInt("coins", 70);
            {
                PrefsStore::Transaction inner;
                PrefsStore::SetInt("item", 1);
                if (r.innerCommits) {
                    EXPECT_TRUE(inner.Commit());
                }
            }
            if (r.outerCommits) {
                EXPECT_TRUE(outer.Commit());
            }
        }
        Reopen();
        EXPECT_EQ(PrefsStore::GetInt("coins"), r.coins) << r.innerCommits << r.outerCommits;
        EXPECT_EQ(PrefsStore::GetInt("item"), r.item) << r.innerCommits << r.outerCommits;
    }
}

TEST_F(PrefsTransactionTest, ClosingUnderAnOpenTransactionLosesItsWritesAndSaysSo) {
    PrefsStore::Transaction tx;
    Writes();
    PrefsStore::Close();
    // Capturing starts after Close, so the message looked for has to come from Commit.
    LogCapture log;
    EXPECT_FALSE(tx.Commit());
    EXPECT_TRUE(log.Contains("closed under an open transaction"));
    ASSERT_TRUE(PrefsStore::Open(dir.path));
    EXPECT_TRUE(HoldsOld());
    // tx is still in scope here, and must not hold back writes made to the store that was opened
    // after it.
    PrefsStore::SetInt("after", 1);
    EXPECT_EQ(PrefsStore::GetInt("after"), 1) << "the reopened store writes on its own again";
}

// Uses no fixture, so no store is open when the transaction starts.
TEST(PrefsTransactionClosedTest, ATransactionOnAClosedStoreHoldsNothingAndCommits) {
    LogCapture log;
    PrefsStore::Transaction tx;
    PrefsStore::SetInt("coins", 1);
    EXPECT_TRUE(tx.Commit());
    EXPECT_TRUE(log.Contains("dropped")) << "its write is dropped as any write while closed";
}

// A child keeps moving coins between two keys in transactions and is killed with SIGKILL at
// random moments; the total must never change, whatever the moment of the kill.
TEST(PrefsTransactionKillTest, AKilledWriterNeverLeavesHalfATransaction) {
    test::TempDir dir;
    constexpr int TOTAL = 1000;
    std::mt19937 gen(7);
    int transfers = 0;
    for (int round = 0; round < 25; ++round) {
        test::KilledChild child = test::RunAndKill(
            [&](int reportFd) {
                Log::SetEchoToStderr(false);
                if (!PrefsStore::Open(dir.path))
                    _exit(2);
                // Later rounds carry on from what the killed writer left. The key b is not created
                // here: missing, it reads as 0, so the sum starts at 1000 + 0.
                if (!PrefsStore::HasKey("a"))
                    PrefsStore::SetInt("a", TOTAL);
                // The loop has no end of its own; the child leaves it by the kill, or by _exit
                // with a status that names the failed step.
                for (unsigned i = 0;; ++i) {
                    PrefsStore::Transaction tx;
                    int moved = static_cast<int>(i % 7) + 1;
                    PrefsStore::SetInt("a", PrefsStore::GetInt("a") - moved);
                    // Sits between the two halves of the transfer and varies from 0 to 4999 bytes,
                    // so the amount to be written differs from one transaction to the next.
                    PrefsStore::SetString("padding", std::string(i % 5000, 'x'));
                    PrefsStore::SetInt("b", PrefsStore::GetInt("b") + moved);
                    if (!tx.Commit())
                        _exit(3);
                    char done = 1;
                    if (write(reportFd, &done, 1) != 1)
                        _exit(4);
                }
            },
            std::uniform_int_distribution<int>(1, 200)(gen));
        transfers += child.reported;
        ASSERT_TRUE(child.killed) << "the writer stopped by itself with status " << child.exitStatus;

        ASSERT_TRUE(PrefsStore::Open(dir.path));
        // If only the first half of a transfer of 3 had survived, the sum would be 997.
        EXPECT_EQ(PrefsStore::GetInt("a") + PrefsStore::GetInt("b"), TOTAL) << "round " << round;
        PrefsStore::Close();
    }
    // Guards against passing for nothing, with writers killed before they had moved any coins.
    EXPECT_GT(transfers, 25);
}

} // namespace
} // namespace spanfall
