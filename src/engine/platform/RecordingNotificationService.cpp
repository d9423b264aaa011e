/*
 * Records notification calls in memory and derives their status from the stored fire time and the
 * wall clock, so no delivery event is needed.
 */
#include "engine/platform/RecordingNotificationService.h"

#include "engine/platform/WallClock.h"

#include <algorithm>

namespace spanfall {

void RecordingNotificationService::RegisterChannel(const NotificationChannel& channel) {
    channels.push_back(channel);
}

NotificationStatus RecordingNotificationService::CheckStatus(int id) {
    auto it = std::find_if(pending.rbegin(), pending.rend(),
                           [id](const LocalNotification& n) { return n.id == id; });
    if (it == pending.rend())
        return NotificationStatus::Unknown;
    // A fire time equal to the current time already counts as Delivered.
    return it->fireTime > WallClock::Now() ? NotificationStatus::Scheduled : NotificationStatus::Delivered;
}

void RecordingNotificationService::CancelAll() {
    pending.clear();
    ++cancelAllCount;
}

bool RecordingNotificationService::Send(const LocalNotification& notification) {
    sent.push_back(notification);
    // Removing the older entry with this id makes a resend replace it in pending, while sent keeps
    // both.
    std::erase_if(pending, [&](const LocalNotification& n) { return n.id == notification.id; });
    pending.push_back(notification);
    return true;
}

} // namespace spanfall
