#pragma once

#include "engine/platform/NotificationService.h"
#include "engine/scene/Component.h"

#include <chrono>
#include <string>

namespace spanfall {

/// Schedules the daily reminder once per start, when the publisher's kit is ready: one
/// notification under one id for the next day at 13 or 18 o'clock (with the minutes of now),
/// left alone while one is still pending.
class LocalPushNotification : public Component {
public:
    static constexpr int notificationID = 10000;
    static constexpr const char* notificationTitle = "Protect your day 1 streak!";
    static constexpr const char* notificationBody = "Construct towers again!";
    static constexpr const char* notificationTitle_0 = "Construct towers again!";
    static constexpr const char* notificationBody_0 = "Test your construction skill again!";
    static constexpr const char* notificationTitle_1 = "Can You Complete All 10 HARD Levels?";
    static constexpr const char* notificationBody_1 = "Only the best players can do it!";
    static constexpr const char* notificationTitle_2 = "Last chance to advance!";
    static constexpr const char* notificationBody_2 = "Keep climbing to get promoted the next league";

    /// What PushNot chose.
    struct Choice {
        std::string title, body;
        int hours = 0;
    };

    /// Registers VSInited with the publisher's kit.
    void Start() override;
    void VSInited();
    void PushNot();

    /// 37 - the local hour: the delay to 13 o'clock of the next day.
    static int EstimeHours(std::chrono::system_clock::time_point now);
    /// 42 - the local hour: the delay to 18 o'clock of the next day.
    static int EstimeHoursEvening(std::chrono::system_clock::time_point now);
    /// The message and delay: the league's on the league's first day in the leaderboard
    /// cohort, else one of four by `draw` (0..3).
    static Choice Choose(bool leagueFirstDay, int draw, std::chrono::system_clock::time_point now);
};

} // namespace spanfall
