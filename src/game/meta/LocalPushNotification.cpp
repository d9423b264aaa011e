/*
 * Sets one local reminder for the next day, with its text picked from four. Start waits for the
 * publisher's services, VSInited then registers the channel, and PushNot picks the message and
 * hands it to NotificationService. The channel is registered before anything is sent, because the
 * notification refers to it by its id.
 */
#include "game/meta/LocalPushNotification.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "game/core/Constants.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

void LocalPushNotification::Start() {
    // The callback may run after this component is gone, so it holds a handle and tests it instead
    // of keeping a bare pointer.
    Handle<LocalPushNotification> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (LocalPushNotification* push = self.Get())
            push->VSInited();
    });
}

void LocalPushNotification::VSInited() {
    NotificationService::Current().RegisterChannel(
        {"channel_id", "Default_Channel", "Generic notifications", 3});
    PushNot();
}

// At 9:20 this gives 28 hours, so the reminder falls at 13:20 the next day.
int LocalPushNotification::EstimeHours(std::chrono::system_clock::time_point now) {
    return 37 - DateTimeText::LocalHour(now);
}

int LocalPushNotification::EstimeHoursEvening(std::chrono::system_clock::time_point now) {
    return 42 - DateTimeText::LocalHour(now);
}

LocalPushNotification::Choice LocalPushNotification::Choose(bool leagueFirstDay, int draw,
                                                            std::chrono::system_clock::time_point now) {
    if (leagueFirstDay || draw == 3)
        return {notificationTitle_2, notificationBody_2, EstimeHours(now)};
    if (draw == 0)
        return {notificationTitle, notificationBody, EstimeHoursEvening(now)};
    if (draw == 1)
        return {notificationTitle_1, notificationBody_1, EstimeHoursEvening(now)};
    return {notificationTitle_0, notificationBody_0, EstimeHoursEvening(now)};
}

void LocalPushNotification::PushNot() {
    auto now = WallClock::Now();
    bool leagueFirstDay =
        Constants::ABTest::IsLEADERBOARD() && LeaderBoardControl::Instance()->GetLoginDay() == 0;
    // The league's first day settles the message by itself, so no random draw is made and Choose
    // ignores the 0 passed in its place.
    Choice choice = Choose(leagueFirstDay, leagueFirstDay ? 0 : Random::Range(0, 4), now);
    NotificationService& service = NotificationService::Current();
    // Tested before CancelAll, which would drop the pending reminder too and move its time at each
    // start.
    if (service.CheckStatus(notificationID) == NotificationStatus::Scheduled)
        return;
    service.CancelAll();
    LocalNotification n{notificationID, "channel_id", choice.title, choice.body,
                        now + std::chrono::hours(choice.hours)};
    if (service.Send(n))
        Log::Info("the reminder \"" + choice.title + "\" is set for " + DateTimeText::Format(n.fireTime));
}

} // namespace spanfall
