/*
 * Checks the conversion between time points and "YYYY-MM-DD HH:MM:SS" text in local time. TimeZone
 * switches the process to a known zone for the length of a scope, which makes the expected texts
 * independent of the machine. The tests cover formatting, the round trip through both directions,
 * and the texts the parser must refuse.
 */
#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace spanfall {
namespace {

using namespace std::chrono;

// Runs a test body in a given time zone (a POSIX TZ string, no tz database needed).
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // No value means TZ was unset, and the destructor then unsets it again.
        if (const char* old = std::getenv("TZ"))
            previous = old;
        setenv("TZ", tz, 1);
        // Makes the C library take over the new TZ value; the destructor needs the same call after
        // restoring.
        tzset();
    }
    ~TimeZone() {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore TZ a second time, at the end of its own scope.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

TEST(DateTimeTextTest, FormatsInLocalTime) {
    const system_clock::time_point epoch{};
    {
        TimeZone utc("UTC0");
        EXPECT_EQ(DateTimeText::Format(epoch), "1970-01-01 00:00:00");
        // Cutting the fraction toward zero would give 00:00:00 of the next day instead.
        EXPECT_EQ(DateTimeText::Format(epoch - milliseconds(1)), "1969-12-31 23:59:59") << "rounded down";
    }
    // POSIX zone strings count hours west of UTC as positive, so -8 is eight hours ahead.
    TimeZone beijing("CST-8");
    EXPECT_EQ(DateTimeText::Format(epoch), "1970-01-01 08:00:00");
    EXPECT_EQ(DateTimeText::Format(epoch + seconds(1709215199) + milliseconds(999)), "2024-02-29 21:59:59");
    EXPECT_EQ(DateTimeText::Parse("1970-01-01 08:00:00"), epoch);
}

TEST(DateTimeTextTest, RoundTripsToTheSecond) {
    TimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    // These include a summer date, when the zone is two hours ahead instead of one, and the second
    // before the epoch, whose time_t is -1, the value mktime also returns on failure.
    const system_clock::time_point times[] = {
        system_clock::now(),
        system_clock::time_point{} + seconds(1709215199) + milliseconds(999),
        system_clock::time_point{} - seconds(1),
        system_clock::time_point{} + seconds(1719792000),
        system_clock::time_point{} + seconds(4102444799),
    };
    for (auto t : times) {
        std::string text = DateTimeText::Format(t);
        SCOPED_TRACE(text);
        std::optional<system_clock::time_point> back = DateTimeText::Parse(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, floor<seconds>(t));
    }
    // A summer time read with the winter offset would come back an hour off.
    EXPECT_EQ(DateTimeText::Format(*DateTimeText::Parse("2024-07-01 15:00:00")), "2024-07-01 15:00:00");
}

TEST(DateTimeTextTest, RejectsEveryOtherText) {
    // Several texts have the right length of 19, so a length check alone would not refuse them:
    // "2024-1-01 12:00:00 " makes up for a missing digit with a trailing space. The text with a
    // NUL passes its length, as the view would otherwise end there, and its literal is split so
    // that "\0" and "12" are not read as one octal escape.
    const std::string_view cases[] = {
        "",
        "2024-01-01",
        "2024-01-01 12:00",
        "2024-01-01 12:00:00 ",
        " 2024-01-01 12:00:00",
        "2024-01-01T12:00:00",
        "2024/01/01 12:00:00",
        "2024-1-01 12:00:00 ",
        "+024-01-01 12:00:00",
        "2024-01-01 12:0a:00",
        "abcd-ef-gh ij:kl:mn",
        "2024-00-10 00:00:00",
        "2024-13-01 00:00:00",
        "2024-01-00 00:00:00",
        "2023-02-29 00:00:00",
        "2024-04-31 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 12:60:00",
        "2024-01-01 12:00:60",
        "0000-01-01 00:00:00",
        "1200-01-01 00:00:00",
        "9999-12-31 23:59:59",
        std::string_view("2024-01-01\0"
                         "12:00:00",
                         19),
        "２０２４-01-01 12:00",
    };
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(DateTimeText::Parse(text), std::nullopt);
    }
    EXPECT_TRUE(DateTimeText::Parse("2024-02-29 23:59:59").has_value()) << "a real leap day";
    EXPECT_TRUE(DateTimeText::Parse("2000-02-29 00:00:00").has_value()) << "400-year leap day";
    EXPECT_FALSE(DateTimeText::Parse("1900-02-29 00:00:00").has_value()) << "100-year non-leap";
}

} // namespace
} // namespace spanfall
