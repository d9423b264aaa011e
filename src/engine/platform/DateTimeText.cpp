/*
 * Converts between time points and local-time text of one fixed layout. Writing goes through
 * localtime_r. Reading runs in stages, each relying on the one before: the shape is checked, then
 * the calendar ranges, then mktime applies the time zone, and last the result is tested against
 * the clock's range.
 */
#include "engine/platform/DateTimeText.h"

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace spanfall {

namespace {

// A 'd' accepts one digit and the other characters must match exactly. The offsets that Parse
// passes to Number follow this layout, so the two change together.
constexpr std::string_view LAYOUT = "dddd-dd-dd dd:dd:dd";

// Needs month in 1..12, since it indexes the table. 2000 is a leap year through the 400 rule,
// while 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Does no checking of its own: Parse calls it only after the layout loop has proved these
// positions to be digits.
int Number(std::string_view text, size_t at, size_t digits) {
    int value = 0;
    for (size_t i = at; i < at + digits; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool SameFields(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

} // namespace

std::string DateTimeText::Format(TimePoint time) {
    // Floor rather than a cast, which would round towards zero: half a second before 1970 must
    // give -1, not 0.
    auto seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local) || local.tm_year + 1900 < 1 || local.tm_year + 1900 > 9999) {
        Log::Error("DateTimeText: cannot express " + std::to_string(seconds) +
                   " s since 1970 as a local date");
        return "";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string DateTimeText::Now() {
    return Format(WallClock::Now());
}

int DateTimeText::LocalHour(TimePoint time) {
    std::time_t t =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count());
    std::tm local{};
    return localtime_r(&t, &local) ? local.tm_hour : 0;
}

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
    if (text.size() != LAYOUT.size())
        return std::nullopt;
    for (size_t i = 0; i < LAYOUT.size(); ++i) {
        bool ok = LAYOUT[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == LAYOUT[i];
        if (!ok)
            return std::nullopt;
    }
    int year = Number(text, 0, 4);
    int month = Number(text, 5, 2);
    int day = Number(text, 8, 2);
    int hour = Number(text, 11, 2);
    int minute = Number(text, 14, 2);
    int second = Number(text, 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime decide whether daylight saving applies on that date.
    local.tm_isdst = -1;
    // Copied first because mktime normalises its argument in place. At UTC+1, "1970-01-01
    // 00:59:59" really is -1, and converting back matches this copy.
    std::tm asked = local;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) {
        // -1 is also one second before 1970 (UTC): tell it from a failure by converting back.
        std::tm back{};
        if (!localtime_r(&t, &back) || !SameFields(back, asked))
            return std::nullopt;
    }
    // The clock's time point holds only a few centuries around 1970.
    using std::chrono::seconds;
    // Compared as 64 bits: where time_t is 32 bits every value is in range.
    const int64_t wide = t;
    // Both limits round inwards, so the conversion to the clock's finer ticks below cannot
    // overflow.
    if (wide < std::chrono::ceil<seconds>(TimePoint::min().time_since_epoch()).count() ||
        wide > std::chrono::floor<seconds>(TimePoint::max().time_since_epoch()).count())
        return std::nullopt;
    return TimePoint(seconds(t));
}

} // namespace spanfall
