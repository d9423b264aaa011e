#pragma once

#include "engine/platform/NotificationService.h"

#include <functional>
#include <string>
#include <vector>

namespace spanfall {

/// Local notifications on a Linux desktop. Every scheduled notification is kept in the data
/// folder (`reminders.txt`), which answers the status query and cancel-all across launches.
/// Where the desktop allows it (a systemd user session and its bus), each one is also a
/// transient user timer that shows it through the freedesktop notification service at its
/// fire time, whether the game runs or not. Programs are started with argument vectors.
class DesktopNotificationService : public NotificationService {
public:
    /// Runs a program from its argument vector; gives its exit status (0 is success).
    using Runner = std::function<int(const std::vector<std::string>&)>;

    /// `runner` empty runs real programs; `timers` false keeps reminders in the folder only.
    DesktopNotificationService(std::string dataFolder, bool timers, Runner runner = {});
    /// Timers when systemd-run, gdbus and a session bus are there.
    static bool DesktopAllowsTimers();

    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationStatus CheckStatus(int id) override;
    void CancelAll() override;
    bool Send(const LocalNotification& notification) override;

    /// The user timer's unit name for a notification id.
    static std::string UnitName(int id);
    /// The systemd-run command that shows `notification` at its fire time.
    static std::vector<std::string> TimerCommand(const LocalNotification& notification,
                                                 const std::string& gdbus);

private:
    struct Kept {
        int id = 0;
        std::string fireTime, title, text;
    };
    std::vector<Kept> Read() const;
    bool Write(const std::vector<Kept>& kept) const;
    int RunProgram(const std::vector<std::string>& argv) const;

    std::string file;
    bool useTimers;
    Runner runner;
};

} // namespace spanfall
