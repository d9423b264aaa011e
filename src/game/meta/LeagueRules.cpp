/*
 * Works out season lengths, star counts, places and league changes from its arguments, keeping no
 * state; RankPlayer also reorders the caller's list.
 */
#include "game/meta/LeagueRules.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/TimeSpan.h"

#include <algorithm>

namespace spanfall {

LeagueRules::TimePoint LeagueRules::SeasonEnd(TimePoint start) {
    // 24 minus the hour reaches midnight and 15 more the end: a start at 10 adds 29 hours, one at
    // 23 adds 16.
    return start + std::chrono::hours(39 - DateTimeText::LocalHour(start));
}

int LeagueRules::SeasonHours(TimePoint start, TimePoint now) {
    return static_cast<int>(std::max(0L, TimeSpan::WholeHours(now - start))) + 2;
}

int LeagueRules::RivalStars(float curveValue, float levelNumberMulti, int hours, int levelNumber) {
    // Curve 0.5, multi 0.25, 10 hours and level number 20 give 60 + 15 = 75.
    return static_cast<int>(curveValue * static_cast<float>(hours) * 12.0f) +
           static_cast<int>(levelNumberMulti * 3.0f * static_cast<float>(levelNumber));
}

int LeagueRules::RankPlayer(std::vector<LBRank>& players, const LBRank& player) {
    players.push_back(player);
    players.back().isPlayer = true;
    std::stable_sort(players.begin(), players.end(),
                     [](const LBRank& a, const LBRank& b) { return a.realStar > b.realStar; });
    // Against rivals with 9, 5, 5 and 2 stars, a player with 5 gets place 3.
    auto it = std::find_if(players.begin(), players.end(), [](const LBRank& r) { return r.isPlayer; });
    int place = static_cast<int>(it - players.begin());
    players.erase(it);
    return place;
}

int LeagueRules::LeagueAfter(int league, int place) {
    return place < PROMOTION_PLACES ? league + 1 : std::max(0, league - 1);
}

int LeagueRules::Shown(int league) {
    return std::clamp(league, 0, LEAGUE_COUNT - 1);
}

} // namespace spanfall
