/*
 * Checks the league arithmetic on plain values, with no scene, store or running clock. The cases
 * follow a season from its end time through the rivals' stars and the player's place to the league
 * that comes next. Places and leagues count from 0 throughout.
 */
#include "game/meta/LeagueRules.h"
#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using std::chrono::hours;

// The parse result is dereferenced, so the text has to be a valid date and time.
LeagueRules::TimePoint At(const std::string& text) {
    return *DateTimeText::Parse(text);
}

TEST(LeagueRulesTest, SeasonEndsAtFifteenOClockOfTheNextDayWithTheStartsMinutes) {
    struct Row {
        const char* start;
        const char* end;
    };
    // The hour is set to 15 on the next calendar day whatever the start was, so the length varies:
    // 23:00 gives 16 hours and 00:30 gives 39. The last row crosses the end of a month.
    const Row rows[] = {
        {"2026-03-01 14:59:59", "2026-03-02 15:59:59"}, {"2026-03-01 15:00:00", "2026-03-02 15:00:00"},
        {"2026-03-01 23:00:00", "2026-03-02 15:00:00"}, {"2026-03-01 09:20:00", "2026-03-02 15:20:00"},
        {"2026-03-01 23:50:00", "2026-03-02 15:50:00"}, {"2026-03-01 00:30:00", "2026-03-02 15:30:00"},
        {"2026-02-28 18:10:05", "2026-03-01 15:10:05"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DateTimeText::Format(LeagueRules::SeasonEnd(At(r.start))), r.end) << r.start;
}

TEST(LeagueRulesTest, RivalsStarsGrowWithTheHoursAndTheLevelNumber) {
    // A rival at curve value 0.5 with multiplier 0.25, for a player at level number 10.
    const auto start = At("2026-03-01 09:00:00");
    struct Row {
        double hoursGone;
        int seasonHours;
        int stars;
    };
    // Two hours are added to the full hours gone, so 6 becomes 8 and 23.99 becomes 25; a negative
    // time counts as 0 and gives 2. Each season hour is worth 6 stars here, and the 7 does not
    // depend on the hours.
    const Row rows[] = {{0, 2, 12 + 7},    {2, 4, 24 + 7},       {6, 8, 48 + 7},
                        {23, 25, 150 + 7}, {23.99, 25, 150 + 7}, {-3, 2, 12 + 7}};
    for (const Row& r : rows) {
        auto now = start + std::chrono::duration_cast<LeagueRules::TimePoint::duration>(
                               std::chrono::duration<double, std::ratio<3600>>(r.hoursGone));
        int h = LeagueRules::SeasonHours(start, now);
        EXPECT_EQ(h, r.seasonHours) << r.hoursGone << " h gone (negative: the clock was set back)";
        EXPECT_EQ(LeagueRules::RivalStars(0.5f, 0.25f, h, 10), r.stars) << r.hoursGone;
    }
    EXPECT_EQ(LeagueRules::RivalStars(0.0f, 0.0f, 500, 300), 0) << "a rival without curve or multiplier";
}

TEST(LeagueRulesTest, PlayerRanksBelowEqualRivalsAndKeepsTheRivalsSorted) {
    auto rank = [](const char* name, int stars) {
        LBRank r;
        r.LBName = name;
        r.realStar = stars;
        return r;
    };
    std::vector<LBRank> rivals{rank("a", 5), rank("b", 9), rank("c", 7), rank("d", 7)};
    LBRank me = rank("me", 7);
    EXPECT_EQ(LeagueRules::RankPlayer(rivals, me), 3) << "after b, c and d, both of them at 7";
    ASSERT_EQ(rivals.size(), 4u);
    // Ranking sorts the rivals in place without adding the player, and c stays ahead of d because
    // equal stars keep their given order.
    const char* order[] = {"b", "c", "d", "a"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rivals[i].LBName, order[i]);
    me.realStar = 10;
    EXPECT_EQ(LeagueRules::RankPlayer(rivals, me), 0);
    me.realStar = 0;
    // Below everyone the place equals the number of rivals, one past the last index.
    EXPECT_EQ(LeagueRules::RankPlayer(rivals, me), 4);
}

TEST(LeagueRulesTest, TopFifteenMoveUpOthersDownNeverBelowTheFirstLeague) {
    struct Row {
        int league, place, after;
    };
    const Row rows[] = {{0, 0, 1}, {3, 14, 4}, {3, 15, 2}, {0, 15, 0}, {0, 29, 0}, {9, 3, 10}, {12, 20, 11}};
    for (const Row& r : rows)
        EXPECT_EQ(LeagueRules::LeagueAfter(r.league, r.place), r.after) << r.league << " at " << r.place;
    // The stored league may climb past 9, as the 9 to 10 row shows, so the value for display is
    // held between 0 and 9.
    EXPECT_EQ(LeagueRules::Shown(12), 9);
    EXPECT_EQ(LeagueRules::Shown(-1), 0);
}

} // namespace
} // namespace spanfall
