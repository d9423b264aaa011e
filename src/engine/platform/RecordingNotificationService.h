#pragma once

#include "engine/platform/NotificationService.h"

#include <vector>

namespace spanfall {

/// Keeps what the game scheduled in memory: a notification is scheduled until its fire time
/// on the wall clock, delivered after it, unknown when never sent or cancelled.
class RecordingNotificationService : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationStatus CheckStatus(int id) override;
    void CancelAll() override;
    bool Send(const LocalNotification& notification) override;

    std::vector<NotificationChannel> channels;
    /// Every notification sent, in order, cancelled ones included.
    std::vector<LocalNotification> sent;
    /// The notifications not cancelled.
    std::vector<LocalNotification> pending;
    int cancelAllCount = 0;
};

} // namespace spanfall
