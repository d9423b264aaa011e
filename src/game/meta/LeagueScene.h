#pragma once

namespace spanfall {

class SceneObject;

/// Builds the league's part of the main scene: LeaderBoardControl, its list, the
/// promotion, demotion and "unlocked" panels on a canvas of their own, the play screens'
/// league buttons, and the daily reminder (LocalPushNotification). Call after the screens
/// are built.
struct LeagueScene {
    static constexpr int LEAGUE_SORT = 20;
    static void Build();
};

} // namespace spanfall
