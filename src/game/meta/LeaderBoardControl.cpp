/*
 * Keeps the league's lasting state in the preference store (season times, stars, league, last
 * shown place, drawn rivals), while `players` and `myPlayerRank` hold this run's working copy.
 * InitPlayers builds that copy, UpdateRank scores and sorts it, and Enabled hands the sorted
 * result to the list view. Opening the board goes through the publisher's gate to
 * OnShowLeaderBoard and then Enabled. Remaining time is worked out from the wall clock at each
 * reading; once no whole hour is left, a routine takes over and leads to EndSeason, which settles
 * the old season before it prepares the next.
 */
#include "game/meta/LeaderBoardControl.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/TimeSpan.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/WidgetHandles.h"
#include "game/construction/InputController.h"
#include "game/core/Constants.h"
#include "game/core/FirstLoadEvent.h"
#include "game/economy/SuperBeamCounter.h"
#include "game/levels/LevelControl.h"
#include "game/meta/LBListView.h"
#include "game/meta/LeagueRules.h"
#include "game/meta/ProfileControl.h"
#include "game/services/AdManager.h"
#include "game/services/PublisherServices.h"

#include <algorithm>

namespace spanfall {

namespace {
using ABTest = Constants::ABTest;

// Index 3 with LB_NAME gives "LB_NAME_3". The index is the rival's position in the draw, not its
// place in the sorted list.
std::string StoreKey(const char* stem, int index) {
    return std::string(stem) + "_" + std::to_string(index);
}
void Show(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}
// Fills only the first occurrence of `slot` and returns the text unchanged when there is none.
std::string Replace(std::string text, const std::string& slot, const std::string& value) {
    if (size_t at = text.find(slot); at != std::string::npos)
        text.replace(at, slot.size(), value);
    return text;
}
void SetInputEnabled(bool enabled) {
    InputController::Instance()->SetEnabled(enabled);
}
std::optional<LeaderBoardControl::TimePoint> StoredTime(const char* key) {
    return DateTimeText::Parse(PrefsStore::GetString(key, ""));
}
} // namespace

LeaderBoardControl::LeaderBoardControl() {
    // These are indexed through LeagueRules::Shown without a size check, so at least LEAGUE_COUNT
    // names must stand here, in league order.
    leagueNames = {"青铜联赛", "白银联赛", "黄金联赛", "蓝宝石联盟", "红宝石联赛",
                   "骑士联赛", "帝王联赛", "钻石联赛", "神仙联赛",   "疯狂联赛"};
    randomNames = {
        "Liam",     "Olivia",  "Noah",    "Emma",    "Oliver",  "Ava",      "Elijah",   "Sophia",    "James",
        "Isabella", "William", "Mia",     "Lucas",   "Amelia",  "Henry",    "Harper",   "Alexander", "Evelyn",
        "Mason",    "Abigail", "Michael", "Emily",   "Ethan",   "Ella",     "Daniel",   "Luna",      "Jacob",
        "Chloe",    "Logan",   "Layla",   "Jackson", "Nora",    "Levi",     "Lily",     "Sebastian", "Zoe",
        "Mateo",    "Riley",   "Jack",    "Hazel",   "Owen",    "Aurora",   "Theodore", "Violet",    "Aiden",
        "Nova",     "Samuel",  "Stella",  "Joseph",  "Ellie",   "John",     "Paisley",  "David",     "Naomi",
        "Wyatt",    "Elena",   "Matthew", "Aria",    "Luke",    "Scarlett", "Asher",    "Grace",     "Carter",
        "Lucy",     "Julian",  "Ivy",     "Grayson", "Alice",   "Leo",      "Ruby",     "Jayden",    "Willow",
        "Gabriel",  "Emilia",  "Isaac",   "Maya",    "Lincoln", "Clara",    "Anthony",  "Elise",     "Hudson",
        "Iris",     "Dylan",   "Leah",    "Ezra",    "Mila",    "Thomas",   "Sadie",    "Charles",   "Hannah",
        "Felix",    "Nina",    "Oscar",   "Rosa",    "Hugo",    "Ida",      "Milo"};
    // Most rivals collect little; the strongest few set the pace at the top.
    scoreCurve.keys = {{0, 0}, {0.5f, 0.01f}, {0.8f, 0.1f}, {1, 0.5f}};
    // The leagues share one star sprite, so the tints below are what tells them apart.
    leagueSprites.assign(leagueNames.size(), Sprite::Icon("star"));
    leagueColors = {{0.8f, 0.5f, 0.3f, 1},   {0.78f, 0.8f, 0.84f, 1}, {1, 0.84f, 0.22f, 1},
                    {0.2f, 0.45f, 0.95f, 1}, {0.9f, 0.2f, 0.3f, 1},   {0.55f, 0.6f, 0.7f, 1},
                    {0.6f, 0.3f, 0.85f, 1},  {0.5f, 0.9f, 1, 1},      {0.95f, 0.6f, 0.9f, 1},
                    {1, 0.4f, 0.1f, 1}};
}

void LeaderBoardControl::Awake() {
    Handle<LeaderBoardControl> self(this);
    FirstLoadEvent::Instance()->FirstLoad([self] {
        if (LeaderBoardControl* league = self.Get())
            league->FirstLoad();
    });
}

void LeaderBoardControl::Start() {
    if (!ABTest::IsLEADERBOARD())
        return;
    // Runs before anything reads the season, so that the calls below work with one stored pair of
    // times. UpdateRank still does nothing here unless the rivals have already been built.
    RepairStore();
    UpdateRank();
    UpdateTimeTxt();
    UpdateAndShow();
}

void LeaderBoardControl::FirstLoad() {
    EstimateTime();
    PrefsStore::SetInt(LEAGUE, 0);
    PrefsStore::SetString(C_FIRSTDAY, DateTimeText::Now());
}

void LeaderBoardControl::RepairStore() {
    if (!StoredTime(L_START_TIME) || !StoredTime(L_END_TIME)) {
        Log::Warning("LeaderBoardControl: no readable season in the store; a new season starts");
        EstimateTime();
    }
    if (!StoredTime(C_FIRSTDAY))
        PrefsStore::SetString(C_FIRSTDAY, DateTimeText::Now());
}

void LeaderBoardControl::EstimateTime() {
    // Read once, so that the start and the end derive from the same instant.
    TimePoint now = WallClock::Now();
    PrefsStore::SetString(L_END_TIME, DateTimeText::Format(LeagueRules::SeasonEnd(now)));
    PrefsStore::SetString(L_START_TIME, DateTimeText::Format(now));
}

void LeaderBoardControl::RegenerateNames() {
    // The start `a` is at most the pool size minus n, which keeps a + i inside the pool: with 97
    // names and 29 rivals, `a` is at most 68 and the last index 96.
    int n = std::clamp(rivalCount, 1, static_cast<int>(randomNames.size()));
    int a = Random::Range(0, static_cast<int>(randomNames.size()) - n);
    ProfileControl* profile = ProfileControl::Instance();
    for (int i = 0; i < n; ++i) {
        SaveName(i, randomNames[static_cast<size_t>(a) + static_cast<size_t>(i)]);
        SaveMulti(i, Random::Range(0.0f, 0.5f));
        SaveColorIndex(i, profile->GetRandomColorIndex());
    }
}

void LeaderBoardControl::InitPlayers() {
    // The first season's rivals are drawn when they are first needed, not at start-up, so
    // that a launch that never shows the league draws nothing from the game's generator.
    if (PrefsStore::GetString(StoreKey(LB_NAME, 0), "").empty())
        RegenerateNames();
    players.clear();
    int n = std::max(1, rivalCount);
    // With 29 rivals the curve positions run from 1/29, about 0.034, up to 1. The position is
    // stored in the rival itself, so ScoreRivals still works after the list has been sorted.
    for (int i = 0; i < n; ++i)
        players.push_back({GetName(i), static_cast<float>(i + 1) / static_cast<float>(n), 0,
                           GetColorByIndex(i), GetMulti(i)});
    ProfileControl* profile = ProfileControl::Instance();
    myPlayerRank = {ProfileControl::GetPlayerName(), 0, 0, profile->GetColor(), 0};
    if (Image* icon = proIcon.Get())
        icon->color = myPlayerRank.color;
    SetText(proTxt, FirstLetterUpper(myPlayerRank.LBName));
    isInited = true;
    // The rebuilt rivals have no stars yet, so EndSeason must not rely on an earlier scoring.
    isScored = false;
}

// Computes the stars afresh instead of adding to them, so repeated calls with the same hours and
// level number give the same result.
void LeaderBoardControl::ScoreRivals(int hours) {
    int levelNumber = LevelControl::GetLevelNumber();
    for (LBRank& rival : players)
        rival.realStar = LeagueRules::RivalStars(scoreCurve.Evaluate(rival.starCollectIndex),
                                                 rival.levelNumberMulti, hours, levelNumber);
    isScored = true;
}

void LeaderBoardControl::UpdateRank() {
    if (!isInited)
        return;
    ScoreRivals(GetTimeSpan());
    myPlayerRank.realStar = GetStars();
    // This also leaves `players` sorted by stars, which the list view needs to give row i the i-th
    // ranked rival.
    currentRank = LeagueRules::RankPlayer(players, myPlayerRank);
}

// Changes only the stored count; `currentRank` keeps its old value until the next UpdateRank.
void LeaderBoardControl::AddStars(int count) {
    PrefsStore::SetInt(C_STARS, GetStars() + count);
}

int LeaderBoardControl::GetStars() {
    return PrefsStore::GetInt(C_STARS, 0);
}

void LeaderBoardControl::ResetStars() {
    PrefsStore::SetInt(C_STARS, 0);
}

void LeaderBoardControl::UpdateAndShow() {
    if (!ABTest::IsLEADERBOARD() || LevelControl::GetLevelNumber() <= 5)
        return;
    if (!isInited)
        InitPlayers();
    UpdateRank();
    // The default, 29, is the 0-based bottom place among 29 rivals and the player, so a player
    // still at the bottom does not open the board. Enabled stores the place it shows, which keeps
    // this test false until the place changes.
    if (currentRank != PrefsStore::GetInt(C_LASTPOS, C_LASTPOS_DEFAULT))
        ShowLeaderBoard();
}

void LeaderBoardControl::ShowLeaderBoard() {
    Handle<LeaderBoardControl> self(this);
    PublisherServices::RequestStartGate([self] {
        if (LeaderBoardControl* league = self.Get())
            league->OnShowLeaderBoard();
    });
}

void LeaderBoardControl::OnShowLeaderBoard() {
    // A season result on screen takes precedence: the board stays closed and the input state is
    // left as it is.
    if (Shown(congratsPanel) || Shown(lostPanel))
        return;
    Show(leaderBoardPanel, true);
    Enabled();
    SetInputEnabled(false);
}

void LeaderBoardControl::Enabled() {
    if (!isInited)
        InitPlayers();
    UpdateRank();
    if (LBListView* list = listView.Get()) {
        list->Fill(players, myPlayerRank, GetStars());
        // The old place must be read before it is overwritten, or the rank animation would start
        // where it ends.
        int from = PrefsStore::GetInt(C_LASTPOS, C_LASTPOS_DEFAULT);
        PrefsStore::SetInt(C_LASTPOS, currentRank);
        list->LookMyRank(from, currentRank);
    }
    UpdateLeagueStatus();
}

// Undoes both steps of OnShowLeaderBoard; hiding the panel alone would leave the game's input
// disabled.
void LeaderBoardControl::HideLeaderBoard() {
    Show(leaderBoardPanel, false);
    SetInputEnabled(true);
}

void LeaderBoardControl::ShowLeagueIcon(Image* icon, int league) const {
    if (!icon)
        return;
    // Shown gives an index of 0 or more, and each list is checked separately, so a shorter list
    // leaves that part of the icon unchanged.
    size_t at = static_cast<size_t>(LeagueRules::Shown(league));
    if (at < leagueSprites.size())
        icon->sprite = leagueSprites[at];
    if (at < leagueColors.size())
        icon->color = leagueColors[at];
}

void LeaderBoardControl::UpdateLeagueStatus() {
    int a = LeagueRules::Shown(PrefsStore::GetInt(LEAGUE, 0));
    SetText(leagueNameTxt, leagueNames[static_cast<size_t>(a)]);
    ShowLeagueIcon(currentLeague.Get(), a);
    if (Image* before = beforeLeague.Get()) {
        // The first league has none below it, so its neighbour's icon is hidden.
        before->gameObject().SetActive(a > 0);
        if (a > 0)
            ShowLeagueIcon(before, a - 1);
    }
    UpdateTimeTxt();
}

void LeaderBoardControl::StopEveryRoutine() {
    // This covers the routines of this component; the rank animation runs on the list view and has
    // to be stopped there.
    StopAllRoutines();
    if (LBListView* list = listView.Get())
        list->StopAnimation();
}

void LeaderBoardControl::UpdateTimeTxt() {
    int hours = GetRemainingHours();
    if (hours > 0) {
        SetText(hoursTxt, Replace("剩下{0}小时", "{0}", std::to_string(hours)));
        return;
    }
    // Stopping first keeps a repeated call in the last hour, such as reopening the board, from
    // running a second minute updater beside the first.
    StopEveryRoutine();
    StartRoutine(MinuteUpdater());
}

// Updates before it waits, so the text does not lag a minute behind the start. The loop has no
// exit of its own and runs until StopEveryRoutine ends it.
Routine LeaderBoardControl::MinuteUpdater() {
    while (true) {
        UpdateMinutes();
        co_await WaitRealSeconds(60);
    }
}

void LeaderBoardControl::UpdateMinutes() {
    // The hours are not looked at here; UpdateTimeTxt starts the updater only when no whole hour
    // is left.
    int m = GetRemainingMinutes();
    if (m > 0) {
        SetText(hoursTxt, Replace("{0} minutes", "{0}", std::to_string(m)));
        return;
    }
    EndSeason();
}

// The result is taken from the old stars, rivals and times first, and only then are these
// replaced, so the order of the steps matters. The place `r` is 0-based: r = 14 is place 15 and
// still promotes, r = 15 does not.
void LeaderBoardControl::EndSeason() {
    if (!isInited)
        InitPlayers();
    // Rivals never scored in this run (a season that ended while the game was closed) are
    // scored as they stood at the season's end, not left at none.
    if (!isScored)
        ScoreRivals(LeagueRules::SeasonHours(SeasonStart(), SeasonEnd()));
    myPlayerRank.realStar = GetStars();
    int r = LeagueRules::RankPlayer(players, myPlayerRank);
    currentRank = r;
    int l = PrefsStore::GetInt(LEAGUE, 0);
    int next = LeagueRules::LeagueAfter(l, r);
    // In the first league a missed promotion gives next = l = 0, so an unchanged league takes the
    // same branch as a demotion.
    if (next > l) {
        // Limited only for the name and icon; the stored league is `next`, which has no upper
        // limit.
        int shown = LeagueRules::Shown(l + 1);
        SetText(congratsPanelTxt, "你解锁了  " + leagueNames[static_cast<size_t>(shown)]);
        ShowLeagueIcon(congratsIcon.Get(), shown);
        Show(congratsPanel, true);
        SuperBeamCounter::Instance()->AddCount(LeagueRules::PROMOTION_SUPER_BEAMS);
    } else {
        int shown = LeagueRules::Shown(l);
        ShowLeagueIcon(lostIcon.Get(), shown);
        SetText(lostPanelTxt, Replace(Replace("You finished #{0} and kept your position in the {1}", "{0}",
                                              std::to_string(r + 1)),
                                      "{1}", leagueNames[static_cast<size_t>(shown)]));
        Show(lostPanel, true);
    }
    Log::Info("the league season ended at place " + std::to_string(r + 1) + " in league " +
              std::to_string(l) + "; now league " + std::to_string(next));
    PrefsStore::SetInt(LEAGUE, next);
    // Ends the minute updater that may have led here; left running, it would go on writing minutes
    // for the new season.
    StopEveryRoutine();
    EstimateTime();
    RegenerateNames();
    ResetStars();
}

void LeaderBoardControl::BuyNextLeague() {
    Handle<LeaderBoardControl> self(this);
    // Asking for the video changes nothing yet; the league moves only when the reward callback
    // reaches RVComplete.
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (LeaderBoardControl* league = self.Get())
                league->RVComplete();
        },
        "BuyNextLeague");
}

void LeaderBoardControl::RVComplete() {
    int l = PrefsStore::GetInt(LEAGUE, 0);
    // EndSeason has already stored the lower league: a player who dropped from 3 to 2 goes to 4,
    // one above the league just played.
    PrefsStore::SetInt(LEAGUE, l != 0 ? l + 2 : l + 1);
    Show(lostPanel, false);
    HideLeaderBoard();
}

void LeaderBoardControl::NextLeague() {
    PrefsStore::SetInt(LEAGUE, PrefsStore::GetInt(LEAGUE, 0) + 1);
}

// Nothing records that the panel was shown, so each call at this level shows it again.
void LeaderBoardControl::TryShowUnlocked() {
    if (ABTest::IsLEADERBOARD() && LevelControl::level == 4)
        Show(unlockedPanel, true);
}

// Neither name nor colour affects the ranking, so the player's row is changed in place without
// scoring or refilling the list.
void LeaderBoardControl::UpdateProfile() {
    ProfileControl* profile = ProfileControl::Instance();
    myPlayerRank.LBName = ProfileControl::GetPlayerName();
    myPlayerRank.color = profile->GetColor();
    if (Image* icon = proIcon.Get())
        icon->color = myPlayerRank.color;
    SetText(proTxt, FirstLetterUpper(myPlayerRank.LBName));
    if (LBListView* list = listView.Get())
        if (LBItem* me = list->myLbItem.Get())
            me->UpdateNAndC(myPlayerRank.LBName, myPlayerRank.color);
}

int LeaderBoardControl::GetLoginDay() const {
    std::optional<TimePoint> first = StoredTime(C_FIRSTDAY);
    if (!first)
        return 0;
    // Only full days count: 47 hours after the first launch gives 1.
    return static_cast<int>(std::max(0L, TimeSpan::WholeDays(WallClock::Now() - *first)));
}

LeaderBoardControl::TimePoint LeaderBoardControl::SeasonStart() {
    std::optional<TimePoint> start = StoredTime(L_START_TIME);
    // A readable start is not enough. Both times are replaced together, so that a start is not
    // paired with another season's end.
    if (!start || !StoredTime(L_END_TIME)) {
        Log::Warning(
            "LeaderBoardControl: the season's times in the store cannot be read; a new season starts");
        EstimateTime();
        start = StoredTime(L_START_TIME);
    }
    return start.value_or(WallClock::Now());
}

LeaderBoardControl::TimePoint LeaderBoardControl::SeasonEnd() {
    // Called for its effect: an unreadable pair is replaced before the end is read.
    SeasonStart();
    return StoredTime(L_END_TIME).value_or(LeagueRules::SeasonEnd(WallClock::Now()));
}

int LeaderBoardControl::GetRemainingHours() {
    return static_cast<int>(TimeSpan::WholeHours(SeasonEnd() - WallClock::Now()));
}

int LeaderBoardControl::GetRemainingMinutes() {
    return static_cast<int>(TimeSpan::MinutesPart(SeasonEnd() - WallClock::Now()));
}

int LeaderBoardControl::GetTimeSpan() {
    // Reading the end first settles any repair before the start is read. The cap stops the rivals
    // from gaining stars once the season is over.
    TimePoint end = SeasonEnd();
    return LeagueRules::SeasonHours(SeasonStart(), std::min(WallClock::Now(), end));
}

// InitPlayers takes an empty name at index 0 as the sign that no rivals have been drawn.
std::string LeaderBoardControl::GetName(int index) const {
    return PrefsStore::GetString(StoreKey(LB_NAME, index), "");
}

float LeaderBoardControl::GetMulti(int index) const {
    return PrefsStore::GetFloat(StoreKey(LB_MULTI, index), 0);
}

Color LeaderBoardControl::GetColorByIndex(int index) const {
    return ProfileControl::Instance()->GetColorByIndex(PrefsStore::GetInt(StoreKey(LB_COLOR, index), 0));
}

void LeaderBoardControl::SaveName(int index, const std::string& name) const {
    PrefsStore::SetString(StoreKey(LB_NAME, index), name);
}

void LeaderBoardControl::SaveMulti(int index, float multi) const {
    PrefsStore::SetFloat(StoreKey(LB_MULTI, index), multi);
}

void LeaderBoardControl::SaveColorIndex(int index, int colorIndex) const {
    PrefsStore::SetInt(StoreKey(LB_COLOR, index), colorIndex);
}

} // namespace spanfall
