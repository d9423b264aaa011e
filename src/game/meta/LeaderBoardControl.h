#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/LBRank.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace spanfall {

class LBListView;

/// The league: ten leagues, seasons that run until 15 o'clock of the next day, a fixed
/// group of generated rivals whose stars grow with the season's hours and the player's
/// level number, the player's stars from completed levels, and promotion (top 15, with 5
/// super beams) or demotion at the season's end. Only the leaderboard cohort has it. Every
/// reading of the time goes through the wall clock; widget fields may be unset (tests).
class LeaderBoardControl : public Singleton<LeaderBoardControl> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* LEAGUE = "联赛";
    static constexpr const char* L_START_TIME = "L_START_TIME";
    static constexpr const char* L_END_TIME = "L_END_TIME";
    static constexpr const char* C_STARS = "C_STARS";
    static constexpr const char* C_LASTPOS = "C_LASTPOS";
    static constexpr int C_LASTPOS_DEFAULT = 29;
    static constexpr const char* C_FIRSTDAY = "C_FIRSTDAY";
    static constexpr const char* LB_NAME = "LB_NAME";
    static constexpr const char* LB_MULTI = "LB_MULTI";
    static constexpr const char* LB_COLOR = "LB_COLOR";

    /// N, the rivals of a season; at least 29 (the list lays the player out at place 30).
    int rivalCount = 29;
    std::vector<LBRank> players;
    LBRank myPlayerRank;
    int currentRank = 0;
    bool isInited = false;
    /// The rivals' star rate along their place on the curve, 0..1.
    Curve scoreCurve;
    std::vector<std::string> leagueNames;
    /// The league icons, in league order, and their tints.
    std::vector<Sprite> leagueSprites;
    std::vector<Color> leagueColors;
    std::vector<std::string> randomNames;

    Handle<LBListView> listView;
    Handle<SceneObject> leaderBoardPanel, congratsPanel, lostPanel, unlockedPanel;
    Handle<Text> congratsPanelTxt, lostPanelTxt, leagueNameTxt, hoursTxt;
    Handle<Image> congratsIcon, lostIcon, beforeLeague, currentLeague;
    Handle<Image> proIcon;
    Handle<Text> proTxt;

    LeaderBoardControl();
    /// Registers the first launch's set-up.
    void Awake() override;
    /// In the leaderboard cohort: UpdateRank, UpdateTimeTxt, UpdateAndShow.
    void Start() override;

    void FirstLoad();
    /// Starts a new season now.
    void EstimateTime();
    /// Draws N new rivals (a run of consecutive names, multipliers, colours) into the store.
    void RegenerateNames();
    /// Builds the rival list of this run from the store (drawing the rivals when there are none).
    void InitPlayers();
    /// Scores the rivals on the clock and ranks the player; nothing before InitPlayers.
    void UpdateRank();
    void AddStars(int count);
    static int GetStars();
    static void ResetStars();
    /// From level number 6 in the leaderboard cohort: scores, and opens the board when the
    /// player's place has changed since it was last shown.
    void UpdateAndShow();
    /// Through the publisher's start gate.
    void ShowLeaderBoard();
    void OnShowLeaderBoard();
    void Enabled();
    void HideLeaderBoard();
    void UpdateLeagueStatus();
    /// Shows the remaining hours; within the last hour, or past the end, starts the minute
    /// updater, which ends the season when the minutes run out.
    void UpdateTimeTxt();
    void UpdateMinutes();
    void BuyNextLeague();
    /// The demotion panel's video: two leagues up from a demotion (one from the first league).
    void RVComplete();
    void NextLeague();
    /// At level number 5 in the leaderboard cohort: announces the league.
    void TryShowUnlocked();
    void UpdateProfile();
    /// Whole days since the first launch; 0 when the clock reads earlier.
    int GetLoginDay() const;
    int GetRemainingHours();
    int GetRemainingMinutes();
    /// The season's hours for the rivals (see LeagueRules::SeasonHours), counted up to the
    /// season's end at most.
    int GetTimeSpan();

    std::string GetName(int index) const;
    float GetMulti(int index) const;
    Color GetColorByIndex(int index) const;
    void SaveName(int index, const std::string& name) const;
    void SaveMulti(int index, float multi) const;
    void SaveColorIndex(int index, int colorIndex) const;

    /// The season's start and end in the store; a missing or damaged pair starts a new season.
    TimePoint SeasonStart();
    TimePoint SeasonEnd();

private:
    Routine MinuteUpdater();
    void EndSeason();
    void ScoreRivals(int hours);
    void ShowLeagueIcon(Image* icon, int league) const;
    /// Sets up what an install from before the league lacks (no season or first day).
    void RepairStore();
    void StopEveryRoutine();

    bool isScored = false;
};

} // namespace spanfall
