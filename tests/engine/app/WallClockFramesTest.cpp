/*
 * Checks that headless frames move a stepped wall clock: 120 frames of 1/60 s are 2 s, enough to
 * cross midnight into a new year.
 */
#include "engine/app/Engine.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(WallClockFramesTest, HeadlessFramesMoveASteppedClockByTheirTime) {
    Engine engine;
    WallClock::StartSteppedAt(*DateTimeText::Parse("2026-12-31 23:59:58"));
    engine.RunFrames(120);
    EXPECT_EQ(DateTimeText::Now(), "2027-01-01 00:00:00");
    // The clock is static and would stay stepped for later tests.
    WallClock::Reset();
}

} // namespace
} // namespace spanfall
