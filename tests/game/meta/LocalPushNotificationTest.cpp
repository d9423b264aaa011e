/*
 * Checks which reminder is chosen, when it fires and that repeated starts do not pile reminders
 * up. The choice is tested as a pure function of first day, draw and start time. The scheduling
 * tests put a recording service in place of the real one and start the game several times against
 * a stepped clock. That service outlives each start, so its counts run over the whole test.
 */
#include "game/meta/LocalPushNotification.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/RecordingNotificationService.h"
#include "engine/platform/WallClock.h"
#include "game/meta/LeaderBoardControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using P = LocalPushNotification;

std::chrono::system_clock::time_point At(const char* text) {
    return *DateTimeText::Parse(text);
}

TEST(LocalPushNotificationTest, FireTimeLandsOnTheNextDayWithTheMinutesOfTheStart) {
    struct Row {
        const char* start;
        bool leagueFirstDay;
        int draw;
        const char* title;
        const char* fires;
    };
    // On the league's first day the draw is ignored and the reminder fires in the 13 o'clock hour,
    // as it does for draw 3; draws 0 to 2 fire in the 18 o'clock hour.
    const Row rows[] = {
        {"2026-03-01 09:40:00", true, 0, P::notificationTitle_2, "2026-03-02 13:40:00"},
        {"2026-03-01 09:40:00", false, 0, P::notificationTitle, "2026-03-02 18:40:00"},
        {"2026-03-01 09:40:00", false, 1, P::notificationTitle_1, "2026-03-02 18:40:00"},
        {"2026-03-01 09:40:00", false, 2, P::notificationTitle_0, "2026-03-02 18:40:00"},
        {"2026-03-01 09:40:00", false, 3, P::notificationTitle_2, "2026-03-02 13:40:00"},
        {"2026-03-01 23:15:00", false, 0, P::notificationTitle, "2026-03-02 18:15:00"},
        {"2026-03-01 23:15:00", true, 2, P::notificationTitle_2, "2026-03-02 13:15:00"},
        {"2026-03-01 00:30:00", true, 0, P::notificationTitle_2, "2026-03-02 13:30:00"},
    };
    for (const Row& r : rows) {
        P::Choice c = P::Choose(r.leagueFirstDay, r.draw, At(r.start));
        EXPECT_EQ(c.title, r.title) << r.start << " draw " << r.draw;
        // The choice is a whole number of hours, which is why the start's minutes survive: 09:40
        // plus 33 hours is 18:40 the next day, and 23:15 plus 19 hours is 18:15.
        EXPECT_EQ(DateTimeText::Format(At(r.start) + std::chrono::hours(c.hours)), r.fires) << r.start;
    }
    EXPECT_EQ(P::Choose(false, 1, At("2026-03-01 09:40:00")).body, P::notificationBody_1);
}

class ReminderFixture : public GameFixture {
protected:
    ReminderFixture() {
        auto service = std::make_unique<RecordingNotificationService>();
        // The pointer has to be taken before the move, which leaves `service` empty. The installed
        // service owns the object, so the pointer holds until the destructor installs null.
        recorder = service.get();
        NotificationService::Install(std::move(service));
    }
    ~ReminderFixture() override {
        NotificationService::Install(nullptr);
        WallClock::Reset();
    }
    // The clock is set before the component exists, because its start-up reads the time. The two
    // frames give that start-up a chance to run.
    void Start(const char* now) {
        WallClock::StartSteppedAt(At(now));
        StartKit("LEADERBOARD");
        SceneObject::Create("LocalPushNotification")->AddComponent<P>();
        engine->RunFrames(2);
    }
    RecordingNotificationService* recorder = nullptr;
};

TEST_F(ReminderFixture, OneReminderIsPendingAndAStartWhileItIsLeavesItAlone) {
    // The first day is the date of the start, which fixes the title and the hour whatever is
    // drawn.
    PrefsStore::SetString(LeaderBoardControl::C_FIRSTDAY, "2026-03-01 08:00:00");
    Start("2026-03-01 09:40:00");
    ASSERT_EQ(recorder->channels.size(), 1u);
    EXPECT_EQ(recorder->channels[0].id, "channel_id");
    EXPECT_EQ(recorder->channels[0].name, "Default_Channel");
    ASSERT_EQ(recorder->pending.size(), 1u);
    const LocalNotification& first = recorder->pending[0];
    EXPECT_EQ(first.id, 10000);
    EXPECT_EQ(first.title, P::notificationTitle_2) << "the league's first day";
    EXPECT_EQ(first.text, P::notificationBody_2);
    EXPECT_EQ(DateTimeText::Format(first.fireTime), "2026-03-02 13:40:00");

    // Started again before it fires: nothing moves, nothing is added.
    Relaunch();
    WallClock::Advance(3600);
    Start(DateTimeText::Now().c_str());
    // Scheduling goes with one cancel of everything, so both counts staying at 1 shows that this
    // start did neither.
    EXPECT_EQ(recorder->sent.size(), 1u);
    EXPECT_EQ(recorder->cancelAllCount, 1);

    // Once it has been delivered, the next start schedules a new one.
    Relaunch();
    // Two more days lead to 3 March 10:40, past the fire time of 2 March 13:40.
    WallClock::Advance(2 * 24 * 3600);
    Start(DateTimeText::Now().c_str());
    ASSERT_EQ(recorder->sent.size(), 2u);
    ASSERT_EQ(recorder->pending.size(), 1u);
    // The first day is over and the draw decides again, so only a time in the future is asked for,
    // not an exact one.
    EXPECT_GT(recorder->pending[0].fireTime, WallClock::Now());
    EXPECT_EQ(recorder->cancelAllCount, 2);
}

} // namespace
} // namespace spanfall
