/*
 * Checks both ways of running WallClock: stepped, where time moves only through Step and Advance,
 * and running, where it follows real time from a chosen start.
 */
#include "engine/platform/WallClock.h"

#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

class WallClockTest : public ::testing::Test {
protected:
    // The clock is shared, so a chosen time would otherwise carry over into the next test.
    void TearDown() override { WallClock::Reset(); }
    // Dereferences the parsed result directly, so the text must be a valid date and time.
    static system_clock::time_point At(const char* text) { return *DateTimeText::Parse(text); }
};

TEST_F(WallClockTest, SteppedClockMovesOnlyByStepsAndAdvances) {
    WallClock::StartSteppedAt(At("2026-03-01 14:59:59"));
    EXPECT_TRUE(WallClock::stepped());
    EXPECT_EQ(DateTimeText::Now(), "2026-03-01 14:59:59");
    // 1/60 has no exact binary form, yet sixty steps must not end a hair short and show 14:59:59.
    for (int frame = 0; frame < 60; ++frame)
        WallClock::Step(1.0 / 60.0);
    EXPECT_EQ(DateTimeText::Now(), "2026-03-01 15:00:00") << "sixty frames make a second";
    EXPECT_EQ(DateTimeText::LocalHour(WallClock::Now()), 15);
    WallClock::Advance(86400);
    EXPECT_EQ(DateTimeText::Now(), "2026-03-02 15:00:00");
    WallClock::Advance(-3 * 86400);
    EXPECT_EQ(DateTimeText::Now(), "2026-02-27 15:00:00") << "back over a month's end";
}

TEST_F(WallClockTest, RunningClockStartsWhereAskedAndKeepsRealTime) {
    WallClock::StartAt(At("2030-07-01 09:40:00"));
    EXPECT_FALSE(WallClock::stepped());
    // Were this step counted, the clock would read 10:40 and fail the upper limit below.
    WallClock::Step(3600);
    auto now = WallClock::Now();
    EXPECT_GE(now, At("2030-07-01 09:40:00"));
    EXPECT_LT(now, At("2030-07-01 09:41:00")) << "a running clock ignores frame steps";
    WallClock::Advance(2 * 3600);
    EXPECT_GE(WallClock::Now(), At("2030-07-01 11:40:00"));

    WallClock::Reset();
    auto machine = system_clock::now();
    EXPECT_LT(WallClock::Now() - machine, seconds(5));
    EXPECT_GT(WallClock::Now() - machine, seconds(-5));
}

} // namespace
} // namespace spanfall
