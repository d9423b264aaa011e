#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace spanfall {

/// What the platform knows of a notification scheduled under an id.
enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct LocalNotification {
    int id = 0;
    std::string channelId, title, text;
    std::chrono::system_clock::time_point fireTime;
};

/// The platform's local notifications: a reminder that reaches the player at a set time,
/// also when the game is closed where the platform allows it. One service is installed per
/// process; until one is, a recording service answers (headless runs, tests).
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus CheckStatus(int id) = 0;
    /// Cancels every notification of the game, pending or not.
    virtual void CancelAll() = 0;
    /// False when the notification could not be scheduled at all (logged).
    virtual bool Send(const LocalNotification& notification) = 0;

    static NotificationService& Current();
    /// Null puts the recording service back.
    static void Install(std::unique_ptr<NotificationService> service);
};

} // namespace spanfall
