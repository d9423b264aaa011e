/*
 * Checks that AppendRecent drops the oldest entries to keep a history within its bound, and that
 * the record of vibrations in Haptics stays bounded too.
 */
#include "engine/platform/RecentHistory.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(RecentHistoryTest, KeepsTheMostRecentInOrderWithinItsBound) {
    std::vector<int> history;
    for (int i = 0; i < 2500; ++i) {
        AppendRecent(history, i, 1000);
        ASSERT_LE(history.size(), 1000u);
    }
    // The history may shrink to half its bound, which leaves room for dropping old entries in
    // blocks.
    EXPECT_GE(history.size(), 500u);
    EXPECT_EQ(history.back(), 2499);
    for (size_t i = 1; i < history.size(); ++i)
        EXPECT_EQ(history[i], history[i - 1] + 1);
}

// A long session on a desktop (whose device only records) must not grow without end.
TEST(RecentHistoryTest, HapticsRecordStaysBounded) {
    // The record is shared, so it is emptied before and after.
    Haptics::ClearPlayed();
    for (size_t i = 0; i < 3 * RECENT_HISTORY_MAX; ++i)
        Haptics::Vibrate(static_cast<int>(i % 100));
    EXPECT_LE(Haptics::Played().size(), RECENT_HISTORY_MAX);
    EXPECT_EQ(Haptics::Played().back().milliseconds, static_cast<int>((3 * RECENT_HISTORY_MAX - 1) % 100));
    Haptics::ClearPlayed();
}

} // namespace
} // namespace spanfall
