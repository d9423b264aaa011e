#pragma once

#include "game/meta/LBRank.h"

#include <chrono>
#include <vector>

namespace spanfall {

/// The league's arithmetic, apart from the clock and the store so that it can be checked
/// against any moment.
struct LeagueRules {
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr int LEAGUE_COUNT = 10;
    /// Places 1 to 15 move up a league.
    static constexpr int PROMOTION_PLACES = 15;
    static constexpr int PROMOTION_SUPER_BEAMS = 5;

    /// 15 o'clock of the next calendar day, with the minutes and seconds of `start`.
    static TimePoint SeasonEnd(TimePoint start);
    /// The season's hours for the rivals' stars: the whole hours from `start` to `now`, plus 2.
    /// A clock set back before the start counts as no hours gone, never fewer.
    static int SeasonHours(TimePoint start, TimePoint now);
    /// trunc(curve x hours x 12) + trunc(multi x 3 x levelNumber), each part truncated.
    static int RivalStars(float curveValue, float levelNumberMulti, int hours, int levelNumber);
    /// Sorts `players` (rivals and the player) by stars, highest first; equal counts keep
    /// their order, and the player, put last before sorting, stays below every rival with the
    /// same count. Gives the player's 0-based place and removes the player from the list.
    static int RankPlayer(std::vector<LBRank>& players, const LBRank& player);
    /// The league after a season finished at the 0-based `place`: one up for a place in the
    /// top 15, else one down but never below the first league.
    static int LeagueAfter(int league, int place);
    /// `league` limited to the leagues that exist, for names and icons.
    static int Shown(int league);
};

} // namespace spanfall
