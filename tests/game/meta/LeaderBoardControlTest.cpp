/*
 * Runs the league season through the main scene: how it ends, who moves up or down, when the board
 * opens and how the list animates a change of place. Each test sets the clock, writes a stored
 * season and only then launches, because the launch already acts on what it finds in the store.
 * After that the clock is moved by hand and the controller is called directly, with results read
 * from the store and the panels. The list tests build on the same season helpers and drive the
 * view frame by frame.
 */
#include "game/meta/LeaderBoardControl.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "game/economy/MainSceneFixture.h"
#include "game/economy/SuperBeamCounter.h"
#include "game/meta/LBListView.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using L = LeaderBoardControl;

// An empty handle counts as hidden, and so does an active panel under an inactive parent.
bool Shown(const Handle<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

class LeaderBoardControlTest : public MainSceneFixture {
protected:
    // The wall clock is shared by the whole process, so a stepped clock left behind would reach
    // into later tests.
    ~LeaderBoardControlTest() override { WallClock::Reset(); }

    /// A store that has played before: a season from `start`, ten leagues' worth of rivals.
    void StoreSeason(const char* start, int league, int stars) {
        PrefsStore::SetInt("FIRST_LOAD", 1);
        auto from = *DateTimeText::Parse(start);
        PrefsStore::SetString(L::L_START_TIME, start);
        // This end is exactly 24 hours after the start and does not follow the 15 o'clock rule of
        // later seasons: a start at 09:00 ends at 09:00 the next day.
        PrefsStore::SetString(L::L_END_TIME, DateTimeText::Format(from + std::chrono::hours(24)));
        PrefsStore::SetString(L::C_FIRSTDAY, start);
        PrefsStore::SetInt(L::LEAGUE, league);
        PrefsStore::SetInt(L::C_STARS, stars);
        // These 29 rivals and the player make up 30 places.
        for (int i = 0; i < 29; ++i)
            PrefsStore::SetString(std::string(L::LB_NAME) + "_" + std::to_string(i),
                                  "Rival" + std::to_string(i));
    }
    static void ClockAt(const char* text) { WallClock::StartSteppedAt(*DateTimeText::Parse(text)); }
    static L& League() { return *L::Instance(); }
    /// The rivals as they stand: `above` of them with more stars than the player's 50.
    static void RivalsAbove(int above) {
        L& league = League();
        if (!league.isInited)
            league.InitPlayers();
        // Updating the rank works out the rivals' stars, so it has to run before the loop below
        // puts in its own values.
        league.UpdateRank();
        // With `above` at 14, fourteen rivals hold 100 stars and fifteen hold 10, which puts the
        // player's 50 at place 14 counted from 0, or #15.
        for (size_t i = 0; i < league.players.size(); ++i)
            league.players[i].realStar = static_cast<int>(i) < above ? 100 : 10;
        PrefsStore::SetInt(L::C_STARS, 50);
    }
};

TEST_F(LeaderBoardControlTest, SeasonEndPromotesTheTopFifteenWithFiveSuperBeamsAndDemotesTheRest) {
    struct Row {
        int league;
        int rivalsAbove;
        int leagueAfter;
        bool promoted;
        const char* text;
    };
    // The rows sit on both sides of the border: 14 rivals above still means promotion, 15 above
    // means #16 and a step down. League 0 has nothing beneath it and stays at 0.
    const Row rows[] = {
        {0, 14, 1, true, "你解锁了  白银联赛"},
        {3, 14, 4, true, "你解锁了  红宝石联赛"},
        {9, 0, 10, true, "你解锁了  疯狂联赛"},
        {3, 15, 2, false, "You finished #16 and kept your position in the 蓝宝石联盟"},
        {0, 15, 0, false, "You finished #16 and kept your position in the 青铜联赛"},
    };
    ClockAt("2026-03-01 10:00:00");
    StoreSeason("2026-03-01 09:00:00", 0, 0);
    Launch(2, 0);
    for (const Row& r : rows) {
        PrefsStore::SetInt(L::LEAGUE, r.league);
        // The count carries over from row to row, so only the difference to this value shows what
        // the row gave.
        int beams = SuperBeamCounter::GetCount();
        RivalsAbove(r.rivalsAbove);
        // A season ends on the day after its start, in the 15 o'clock hour at the latest, so 48
        // hours pass its end whichever row started it.
        WallClock::Advance(48 * 3600);
        League().UpdateMinutes();
        EXPECT_EQ(PrefsStore::GetInt(L::LEAGUE, -1), r.leagueAfter) << r.text;
        EXPECT_EQ(Shown(League().congratsPanel), r.promoted) << r.text;
        EXPECT_EQ(Shown(League().lostPanel), !r.promoted) << r.text;
        Text* text = r.promoted ? League().congratsPanelTxt.Get() : League().lostPanelTxt.Get();
        EXPECT_EQ(text->text(), r.text);
        EXPECT_EQ(SuperBeamCounter::GetCount() - beams, r.promoted ? 5 : 0) << r.text;
        // The next season starts now and runs to 15 o'clock of the next day; the stars start over.
        EXPECT_EQ(PrefsStore::GetString(L::L_START_TIME, ""), DateTimeText::Now());
        // The first 11 characters are the date and the space. The end takes its minutes and
        // seconds from the start, and they are zero because the clock moves in whole days from
        // 10:00:00.
        EXPECT_EQ(PrefsStore::GetString(L::L_END_TIME, "").substr(11), "15:00:00");
        EXPECT_EQ(L::GetStars(), 0);
        // Both panels are closed by hand, otherwise the next row would find the panel of this one
        // still showing.
        League().congratsPanel->SetActive(false);
        League().lostPanel->SetActive(false);
    }
}

TEST_F(LeaderBoardControlTest, DemotionVideoGivesTwoLeaguesUpOrOneFromTheFirst) {
    ClockAt("2026-03-01 10:00:00");
    StoreSeason("2026-03-01 09:00:00", 0, 0);
    Launch(2, 0);
    // A demotion from league 3 has stored 2, and two steps lead to 4, where a promotion would have
    // led. In league 0 the demotion took nothing away, so one step to 1 has the same effect.
    for (auto [stored, after] : {std::pair{0, 1}, std::pair{2, 4}}) {
        PrefsStore::SetInt(L::LEAGUE, stored);
        League().lostPanel->SetActive(true);
        League().RVComplete();
        EXPECT_EQ(PrefsStore::GetInt(L::LEAGUE, -1), after);
        EXPECT_FALSE(Shown(League().lostPanel));
    }
}

TEST_F(LeaderBoardControlTest, ASeasonThatEndedWhileClosedEndsAtStartWithTheRivalsScoredAtItsEnd) {
    // A player with a handful of stars cannot beat rivals who played a whole day.
    ClockAt("2026-03-05 08:00:00");
    StoreSeason("2026-03-01 09:00:00", 2, 3);
    // The stored season ended on 2 March at 09:00, three days before this launch, and the launch
    // settles it without a call to UpdateMinutes.
    Launch(7, 0);
    EXPECT_TRUE(Shown(League().lostPanel));
    EXPECT_EQ(PrefsStore::GetInt(L::LEAGUE, -1), 1);
    // The new season counts from the launch on 5 March and not from the old end, so it closes on
    // the 6th.
    EXPECT_EQ(PrefsStore::GetString(L::L_END_TIME, ""), "2026-03-06 15:00:00");
}

TEST_F(LeaderBoardControlTest, AClockSetBackNeitherEndsTheSeasonNorWeakensTheRivals) {
    ClockAt("2026-03-01 12:00:00");
    StoreSeason("2026-03-01 09:00:00", 4, 0);
    Launch(8, 0);
    League().InitPlayers();
    League().UpdateRank();
    std::vector<int> before;
    for (const LBRank& r : League().players)
        before.push_back(r.realStar);
    // The clock now reads 24 February 12:00, which is before both the season's start and the
    // stored first day.
    WallClock::Advance(-5 * 24 * 3600);
    EXPECT_GT(League().GetRemainingHours(), 24);
    League().UpdateTimeTxt();
    League().UpdateRank();
    EXPECT_EQ(PrefsStore::GetInt(L::LEAGUE, -1), 4) << "the season goes on";
    EXPECT_FALSE(Shown(League().congratsPanel));
    ASSERT_EQ(League().players.size(), before.size());
    int total = 0, totalBefore = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        total += League().players[i].realStar;
        totalBefore += before[i];
        EXPECT_GE(League().players[i].realStar, 0);
    }
    // The allowance is 29 * 3 * 12 = 1044 stars, 12 an hour for each rival. Sums are compared
    // because they do not depend on the order in which the rivals stand.
    EXPECT_GE(total, totalBefore - 29 * 3 * 12) << "at most the three hours since the start are lost";
    EXPECT_EQ(League().GetLoginDay(), 0) << "days from the first day never go below 0";
}

TEST_F(LeaderBoardControlTest, BoardOpensByItselfFromLevelSixWhenThePlaceChanged) {
    struct Row {
        int levelNumber;
        bool opens;
        bool unlockedPanel;
    };
    for (Row r : {Row{5, false, true}, Row{6, true, false}}) {
        SCOPED_TRACE(r.levelNumber);
        ClockAt("2026-03-01 10:00:00");
        // With 1000 stars only an hour into the season the player is expected in first place.
        StoreSeason("2026-03-01 09:00:00", 0, 1000);
        Launch(r.levelNumber, 0);
        EXPECT_EQ(Shown(League().leaderBoardPanel), r.opens);
        EXPECT_EQ(Shown(League().unlockedPanel), r.unlockedPanel);
        if (r.opens) {
            // The default of -1 tells a place that was never stored from the first place, which is
            // 0.
            EXPECT_EQ(PrefsStore::GetInt(L::C_LASTPOS, -1), 0) << "shown at the first place";
            EXPECT_EQ(League().hoursTxt->text(), "剩下22小时");
            ASSERT_TRUE(Click("leaderBoardCloseBtn"));
            EXPECT_FALSE(Shown(League().leaderBoardPanel));
        }
        // Ends this run, so that the next row can write its own clock and season ahead of its
        // launch.
        Relaunch();
    }
}

class LBListViewTest : public LeaderBoardControlTest {
protected:
    LBListView& List() { return *League().listView.Get(); }
    std::string Index(const LBItem& row) { return row.indexTxt->text(); }
    // Plays one rank change to its end, for at most 600 frames. Row position plus content position
    // is where the row appears on screen; it is measured right after the call and must hold from
    // frame 41 on, while the list moves beneath it.
    void Animate(int from, int to) {
        LBListView& list = List();
        list.LookMyRank(from, to);
        float shown = RowY(*list.myLbItem) + list.scrollRect->contentPosition();
        for (int i = 0; i < 600 && list.animating(); ++i) {
            engine->RunFrames(1);
            if (list.animating() && i > 40) {
                EXPECT_NEAR(RowY(*list.myLbItem) + list.scrollRect->contentPosition(), shown, 0.01f)
                    << "the player's row stays still while the list scrolls";
            }
        }
        ASSERT_FALSE(list.animating());
    }
};

TEST_F(LBListViewTest, RankAnimationCountsThePlayerToTheNewPlaceAndShiftsTheRowsBetween) {
    ClockAt("2026-03-01 10:00:00");
    StoreSeason("2026-03-01 09:00:00", 0, 0);
    Launch(2, 0);
    League().OnShowLeaderBoard();
    LBListView& list = List();
    struct Row {
        int from, to;
        const char* label;
        Color color;
        int shiftedSlot; // where rows 2, 3 and 4 end, relative to their index
    };
    // The rivals' rows leave a gap at the player's place. With the player at 5, rows 2 to 4 fill
    // slots 2 to 4, a shift of 0; with the player at 2 they move to slots 3 to 5, a shift of 1.
    // Labels count from 1, so row 4 then reads 6.
    const Row rows[] = {{2, 5, "-3", {1, 0, 0, 1}, 0}, {5, 2, "+3", {0, 1, 0, 1}, 1}};
    for (const Row& r : rows) {
        Animate(r.from, r.to);
        EXPECT_EQ(list.changedTxt->text(), r.label);
        // Red and green are enough to tell the two colours apart, since blue is 0 in both.
        EXPECT_EQ(list.changedTxt->color.r, r.color.r);
        EXPECT_EQ(list.changedTxt->color.g, r.color.g);
        EXPECT_EQ(Index(*list.myLbItem), std::to_string(r.to + 1));
        EXPECT_FLOAT_EQ(RowY(*list.myLbItem), LBListView::SlotY(r.to));
        for (int i = 2; i <= 4; ++i) {
            EXPECT_FLOAT_EQ(RowY(*list.lBItems[i]), LBListView::SlotY(i + r.shiftedSlot))
                << r.label << " row " << i;
            EXPECT_EQ(Index(*list.lBItems[i]), std::to_string(i + r.shiftedSlot + 1))
                << r.label << " row " << i;
        }
        EXPECT_TRUE(list.scrollRect->draggable);
    }
    // An unchanged place still gets a label but starts no animation, and the list can be dragged
    // at once.
    list.LookMyRank(7, 7);
    EXPECT_EQ(list.changedTxt->text(), "+0");
    EXPECT_FALSE(list.animating());
    EXPECT_TRUE(list.scrollRect->draggable);
}

TEST_F(LBListViewTest, PullingPastTheTopShowsTheRemainingTime) {
    ClockAt("2026-03-01 10:30:00");
    StoreSeason("2026-03-01 09:00:00", 0, 0);
    Launch(2, 0);
    LBListView& list = List();
    // A finger pulling the list down past its top.
    League().OnShowLeaderBoard();
    engine->RunFrames(120);
    ScrollRect& scroll = *list.scrollRect;
    scroll.OnBeginDrag();
    // The delta first takes back whatever scroll the opening has left and then goes 400 further,
    // beyond the top.
    scroll.OnDrag({0, -scroll.contentPosition() - 400});
    EXPECT_GT(scroll.verticalNormalizedPosition(), LBListView::SHOW_LIMIT);
    EXPECT_TRUE(list.loadIndicator->activeSelf());
    scroll.OnEndDrag({0, 0});
    EXPECT_FALSE(list.loadIndicator->activeSelf());
    // From here the handler gets its values directly. 1 is the top of the list, so 1.05 lies
    // beyond the limit and 1.0 does not.
    list.ScrollChanged(1.05f);
    EXPECT_TRUE(list.loadIndicator->activeSelf());
    // From 10:30 to the stored end at 09:00 is 22 and a half hours, and only whole hours are
    // shown.
    EXPECT_EQ(League().hoursTxt->text(), "剩下22小时");
    list.ScrollChanged(1.0f);
    EXPECT_FALSE(list.loadIndicator->activeSelf());
    EXPECT_TRUE(list.isHide);
    // In the last hour the minutes count down.
    WallClock::Advance(22 * 3600 + 14 * 60 + 30);
    list.ScrollChanged(1.05f);
    EXPECT_EQ(League().hoursTxt->text(), "15 minutes");
}

} // namespace
} // namespace spanfall
