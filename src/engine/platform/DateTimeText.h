#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace spanfall {

/// The text form in which dates are stored: local time as "yyyy-MM-dd HH:mm:ss".
class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// `time` in the local time zone; the fraction of a second is dropped (rounded down).
    /// A time the platform cannot express gives an empty string (logged).
    static std::string Format(TimePoint time);
    /// Reads exactly the form that Format writes, as local time. Anything else (another layout,
    /// extra characters, a day that does not exist such as 2023-02-29) gives nullopt; it never
    /// throws; so does a year outside what a time point holds (roughly 1678 to 2261). A local time skipped by
    /// a daylight-saving change is moved forward by the gap.
    static std::optional<TimePoint> Parse(std::string_view text);
    /// The wall clock's reading (WallClock) in the stored form.
    static std::string Now();
    /// The hour of the day (0..23) of `time` in the local time zone; 0 when the platform
    /// cannot express it.
    static int LocalHour(TimePoint time);
};

} // namespace spanfall
