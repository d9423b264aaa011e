/*
 * Checks that reminders are kept in a folder, reported by status and handed to the user's systemd
 * timer. The fixture holds the clock at a fixed time and replaces the command runner with one that
 * records argument vectors, so no real timer is started. Each test sends reminders to a service on
 * the temporary folder and then looks at the status, the log or the recorded commands.
 */
#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::StartSteppedAt(*DateTimeText::Parse("2026-03-01 09:40:00")); }
    void TearDown() override { WallClock::Reset(); }
    // The id is always 10000, which the status checks and unit names rely on. Fractions of a
    // second in the delay are dropped.
    LocalNotification Reminder(double hours) {
        return {10000, "channel_id", "Can You Complete All 10 HARD Levels?",
                "Only the best players can do it!",
                WallClock::Now() + std::chrono::seconds(static_cast<long>(hours * 3600))};
    }
    test::TempDir dir;
    std::vector<std::vector<std::string>> commands;
    // The returned function writes into the fixture's commands, so the service using it must not
    // outlive the fixture. The exit status decides whether the timer seems to start (0) or to be
    // refused.
    DesktopNotificationService::Runner Recorder(int exitStatus) {
        return [this, exitStatus](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return exitStatus;
        };
    }
};

TEST_F(DesktopNotificationServiceTest, KeptReminderAnswersStatusAndCancelAcrossLaunches) {
    {
        DesktopNotificationService service(dir.path, false);
        EXPECT_EQ(service.CheckStatus(10000), NotificationStatus::Unknown);
        ASSERT_TRUE(service.Send(Reminder(33)));
    }
    // A second service on the same folder stands for the next launch. The first is already
    // destroyed, so whatever this one knows comes from the files.
    DesktopNotificationService next(dir.path, false);
    EXPECT_EQ(next.CheckStatus(10000), NotificationStatus::Scheduled) << "the next launch reads the folder";
    EXPECT_EQ(next.CheckStatus(7), NotificationStatus::Unknown);
    // Moves the clock exactly to the due time, which already counts as delivered.
    WallClock::Advance(33 * 3600);
    EXPECT_EQ(next.CheckStatus(10000), NotificationStatus::Delivered);
    next.CancelAll();
    EXPECT_EQ(next.CheckStatus(10000), NotificationStatus::Unknown);
}

TEST_F(DesktopNotificationServiceTest, DamagedLinesAreLeftOutWithALogLine) {
    ASSERT_TRUE(IO::CrtFile(dir.path + "/reminders.txt", "10000\tsoon\tx\ty\ngarbage\n"));
    DesktopNotificationService service(dir.path, false);
    // Capturing starts after the constructor, so the log line has to come from CheckStatus, which
    // reads the folder. The first damaged line bears the id asked for and still must not count.
    LogCapture log;
    EXPECT_EQ(service.CheckStatus(10000), NotificationStatus::Unknown);
    EXPECT_TRUE(log.Contains("damaged line"));
    ASSERT_TRUE(service.Send(Reminder(1)));
    EXPECT_EQ(service.CheckStatus(10000), NotificationStatus::Scheduled);
}

TEST_F(DesktopNotificationServiceTest, UserTimerIsStartedFromAnArgumentVector) {
    DesktopNotificationService service(dir.path, true, Recorder(0));
    LocalNotification reminder = Reminder(33);
    reminder.title = "It's a \\ 'test'; rm -rf ~";
    ASSERT_TRUE(service.Send(reminder));
    ASSERT_EQ(commands.size(), 1u);
    const std::vector<std::string>& argv = commands[0];
    // 33 hours after 2026-03-01 09:40 is 2026-03-02 18:40. The unit name contains the reminder's
    // id, and cancelling uses it to find the timer again.
    std::vector<std::string> expectedStart{"systemd-run",
                                           "--user",
                                           "--quiet",
                                           "--collect",
                                           "--unit=spanfall-reminder-10000",
                                           "--on-calendar=2026-03-02 18:40:00"};
    // Needed before std::equal, which would read past the end of a shorter argv.
    ASSERT_GE(argv.size(), expectedStart.size());
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), argv.begin()));
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--method=org.freedesktop.Notifications.Notify"),
              argv.end());
    // The title is one argument, quoted for gdbus, with its quote and backslash escaped.
    EXPECT_NE(std::find(argv.begin(), argv.end(), "'It\\'s a \\\\ \\'test\\'; rm -rf ~'"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "'Only the best players can do it!'"), argv.end());

    service.CancelAll();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1],
              (std::vector<std::string>{"systemctl", "--user", "stop", "spanfall-reminder-10000.timer"}));
}

// Send still succeeds when the command fails: the reminder stays in the folder and keeps its
// status, and the log tells that no timer backs it.
TEST_F(DesktopNotificationServiceTest, RefusedTimerKeepsTheReminderInTheFolder) {
    DesktopNotificationService service(dir.path, true, Recorder(1));
    LogCapture log;
    ASSERT_TRUE(service.Send(Reminder(5)));
    EXPECT_TRUE(log.Contains("kept in the data folder only"));
    EXPECT_EQ(service.CheckStatus(10000), NotificationStatus::Scheduled);
}

} // namespace
} // namespace spanfall
