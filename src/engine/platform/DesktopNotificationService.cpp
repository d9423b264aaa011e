/*
 * Keeps reminders in a tab-separated text file and, when timers are on, also has systemd show each
 * one at its time. The file is the record that status queries and cancelling work from; each
 * change reads the whole list, edits it and writes it back. The id links a kept line to its timer,
 * because the unit name is built from it. All programs go through one function, so a supplied
 * runner sees every command.
 */
#include "engine/platform/DesktopNotificationService.h"

#include "engine/platform/ChildProcess.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace spanfall {

namespace {
constexpr const char* FILE_NAME = "reminders.txt";

/// A text as a GVariant string literal, the form gdbus reads its arguments in.
std::string GVariantString(const std::string& text) {
    // Only the quote and the backslash need escaping inside single quotes: it's becomes 'it\'s'.
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

/// Tabs and line breaks would break the kept file's lines.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}
} // namespace

DesktopNotificationService::DesktopNotificationService(std::string dataFolder, bool timers, Runner run)
    : file(std::move(dataFolder) + "/" + FILE_NAME), useTimers(timers), runner(std::move(run)) {}

bool DesktopNotificationService::DesktopAllowsTimers() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    bool bus = std::getenv("DBUS_SESSION_BUS_ADDRESS") ||
               (runtime && IO::IsFileExists(std::string(runtime) + "/bus"));
    return bus && !ChildProcess::Find("systemd-run").empty() && !ChildProcess::Find("gdbus").empty();
}

// An empty std::function tests false, which selects the real process launcher.
int DesktopNotificationService::RunProgram(const std::vector<std::string>& argv) const {
    return runner ? runner(argv) : ChildProcess::Run(argv);
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel&) {
    // A desktop has no notification channels: every reminder goes to the one notification service.
}

// CancelAll rebuilds this name from the kept id and adds ".timer", so the format must stay the
// same between launches or older timers can no longer be stopped.
std::string DesktopNotificationService::UnitName(int id) {
    return "spanfall-reminder-" + std::to_string(id);
}

// The "--" ends systemd-run's own options; what follows is the program the timer starts. The
// values after the method name are the positional parameters of Notify, so their order is fixed,
// and each is written in GVariant text form. The final -1 leaves the display time to the
// notification server.
std::vector<std::string> DesktopNotificationService::TimerCommand(const LocalNotification& n,
                                                                  const std::string& gdbus) {
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + UnitName(n.id),
            "--on-calendar=" + DateTimeText::Format(n.fireTime),
            "--timer-property=AccuracySec=1s",
            "--",
            gdbus,
            "call",
            "--session",
            "--dest=org.freedesktop.Notifications",
            "--object-path=/org/freedesktop/Notifications",
            "--method=org.freedesktop.Notifications.Notify",
            GVariantString("Spanfall"),
            "uint32 0",
            GVariantString(""),
            GVariantString(n.title),
            GVariantString(n.text),
            "@as []",
            "@a{sv} {}",
            "int32 -1"};
}

std::vector<DesktopNotificationService::Kept> DesktopNotificationService::Read() const {
    std::vector<Kept> kept;
    if (!IO::IsFileExists(file))
        return kept;
    std::stringstream lines(IO::ReadFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string part; std::getline(parts, part, '\t');)
            fields.push_back(part);
        char* end = nullptr;
        long id = fields.size() == 4 ? std::strtol(fields[0].c_str(), &end, 10) : 0;
        // The field count is tested first because end stays null unless strtol ran. Requiring a
        // date that parses is also what lets CheckStatus dereference the result of Parse without a
        // test.
        if (fields.size() != 4 || *end != '\0' || !DateTimeText::Parse(fields[1])) {
            Log::Warning("notifications: a damaged line in " + file + " is left out");
            continue;
        }
        kept.push_back({static_cast<int>(id), fields[1], fields[2], fields[3]});
    }
    return kept;
}

bool DesktopNotificationService::Write(const std::vector<Kept>& kept) const {
    std::string text;
    // The fields go out in the order Read expects: id, fire time, title, text. OneLine keeps a tab
    // inside a title from adding a fifth field, which would make Read drop the line.
    for (const Kept& k : kept)
        text += std::to_string(k.id) + "\t" + k.fireTime + "\t" + OneLine(k.title) + "\t" + OneLine(k.text) +
                "\n";
    if (IO::CrtFile(file, text))
        return true;
    Log::Error("notifications: " + file + " cannot be written");
    return false;
}

NotificationStatus DesktopNotificationService::CheckStatus(int id) {
    // Delivered is worked out from the clock alone: a reminder whose fire time equals the current
    // second already counts as delivered. An id that is not in the file gives Unknown.
    for (const Kept& k : Read())
        if (k.id == id)
            return *DateTimeText::Parse(k.fireTime) > WallClock::Now() ? NotificationStatus::Scheduled
                                                                       : NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

void DesktopNotificationService::CancelAll() {
    // The timers are stopped before the list is emptied, since the file is the only source of
    // their ids. Exit statuses are ignored, so one failed stop does not hold up the others.
    if (useTimers)
        for (const Kept& k : Read())
            RunProgram({"systemctl", "--user", "stop", UnitName(k.id) + ".timer"});
    Write({});
}

bool DesktopNotificationService::Send(const LocalNotification& n) {
    std::vector<Kept> kept = Read();
    // A reminder sent again under the same id replaces its kept line, so the file holds one line
    // for that id afterwards.
    std::erase_if(kept, [&](const Kept& k) { return k.id == n.id; });
    kept.push_back({n.id, DateTimeText::Format(n.fireTime), OneLine(n.title), OneLine(n.text)});
    // Stored before the timer is tried, so a failing systemd-run still leaves the reminder in the
    // file; the result then tells whether that write worked.
    bool stored = Write(kept);
    if (!useTimers) {
        Log::Info("notifications: the reminder for " + kept.back().fireTime +
                  " is kept in the data folder only");
        return stored;
    }
    std::string gdbus = ChildProcess::Find("gdbus");
    int status = RunProgram(TimerCommand(n, gdbus.empty() ? "gdbus" : gdbus));
    if (status != 0) {
        Log::Warning("notifications: systemd-run gave " + std::to_string(status) + "; the reminder for " +
                     kept.back().fireTime + " is kept in the data folder only");
        return stored;
    }
    Log::Info("notifications: a user timer shows the reminder at " + kept.back().fireTime);
    return true;
}

} // namespace spanfall
