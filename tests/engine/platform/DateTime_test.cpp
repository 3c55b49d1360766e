/*
 * Checks the calendar arithmetic under DateTime: conversion to and from seconds since 1970, leap
 * years, adding and subtracting, and the strict ISO text form. The conversions are pinned to known
 * values first and then walked day by day through four centuries. Later tests cover what happens
 * at the ends of the supported years and with malformed text.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

TEST(DateTimeTest, SecondsOfKnownDates) {
    struct Case {
        DateTime value;
        std::int64_t seconds;
    };
    // The rows sit where conversions tend to break: one second before 1970 is -1, 1 March 2000
    // follows a leap day in a century year, and 2147483648 is one more than a signed 32-bit
    // integer holds. The last two rows are the ends of the year range.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},           {{1970, 1, 2, 0, 0, 1}, 86401},
        {{1969, 12, 31, 23, 59, 59}, -1},     {{2000, 3, 1, 0, 0, 0}, 951868800},
        {{2026, 3, 7, 21, 5, 3}, 1772917503}, {{2038, 1, 19, 3, 14, 8}, 2147483648},
        {{1, 1, 1, 0, 0, 0}, -62135596800},   {{9999, 12, 31, 23, 59, 59}, 253402300799},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ToSeconds(c.value), c.seconds) << engine::FormatIsoDateTime(c.value);
        EXPECT_EQ(engine::FromSeconds(c.seconds), c.value) << c.seconds;
    }
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTripsAndFollowsTheDayBefore) {
    // Noon makes the seconds before 1970 no multiple of a day. 31 December 1969 at noon is -43200,
    // which a division that rounds towards zero would put on 1 January 1970.
    DateTime day{1899, 12, 31, 12, 0, 0};
    std::int64_t seconds = engine::ToSeconds(day);
    // 400 Gregorian years hold 146097 days, and the extra step leads from 31 December 1899 to 1
    // January 1900. The walk therefore ends on 1 January 2300.
    for (int i = 0; i < 146097 + 1; ++i) {
        DateTime next = engine::FromSeconds(seconds + 86400);
        ASSERT_TRUE(engine::IsValid(next));
        bool sameMonth = next.year == day.year && next.month == day.month;
        bool nextMonth = next.day == 1 && day.day == engine::DaysInMonth(day.year, day.month);
        // ASSERT stops at the first wrong day, where EXPECT could report a failure for each day
        // after it.
        ASSERT_TRUE(sameMonth ? next.day == day.day + 1 : nextMonth)
            << engine::FormatIsoDateTime(day) << " -> " << engine::FormatIsoDateTime(next);
        ASSERT_EQ(engine::ToSeconds(next), seconds + 86400);
        day = next;
        seconds += 86400;
    }
    EXPECT_EQ(day, (DateTime{2300, 1, 1, 12, 0, 0}));
}

TEST(DateTimeTest, LeapYears) {
    EXPECT_EQ(engine::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(engine::DaysInMonth(2026, 2), 28);
    // Century years are leap years only when divisible by 400, hence 28 days in 1900 and 29 in
    // 2000.
    EXPECT_EQ(engine::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(engine::DaysInMonth(2000, 2), 29);
    EXPECT_TRUE(engine::IsValid({2024, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(engine::IsValid({2026, 2, 29, 0, 0, 0}));
}

TEST(DateTimeTest, ArithmeticCrossesDaysMonthsAndYears) {
    EXPECT_EQ(engine::AddHours({2026, 12, 31, 23, 30, 0}, 24), (DateTime{2027, 1, 1, 23, 30, 0}));
    EXPECT_EQ(engine::AddHours({2024, 2, 28, 12, 0, 0}, 24), (DateTime{2024, 2, 29, 12, 0, 0}));
    EXPECT_EQ(engine::AddHours({2026, 2, 28, 12, 0, 0}, 24), (DateTime{2026, 3, 1, 12, 0, 0}));
    EXPECT_EQ(engine::AddSeconds({2026, 3, 7, 23, 59, 59}, 1), (DateTime{2026, 3, 8, 0, 0, 0}));
    EXPECT_EQ(engine::AddSeconds({2026, 3, 1, 0, 0, 0}, -1), (DateTime{2026, 2, 28, 23, 59, 59}));
    EXPECT_EQ(engine::DiffSeconds({2026, 3, 8, 21, 5, 3}, {2026, 3, 7, 21, 5, 3}), 86400);
    EXPECT_EQ(engine::DiffSeconds({2026, 3, 7, 21, 5, 3}, {2026, 3, 8, 21, 5, 4}), -86401);
}

TEST(DateTimeTest, ArithmeticClampsToTheRangeOfYears) {
    EXPECT_EQ(engine::AddHours({9999, 12, 31, 0, 0, 0}, 48), engine::kMaxDateTime);
    EXPECT_EQ(engine::AddSeconds({1, 1, 1, 0, 0, 5}, -10), engine::kMinDateTime);
    // Adding INT64_MAX to the seconds of 2026 would overflow, so the limit has to apply before the
    // sum. With hours the multiplication by 3600 would overflow even earlier.
    EXPECT_EQ(engine::AddSeconds({2026, 1, 1, 0, 0, 0}, INT64_MAX), engine::kMaxDateTime);
    EXPECT_EQ(engine::AddSeconds({2026, 1, 1, 0, 0, 0}, INT64_MIN), engine::kMinDateTime);
    EXPECT_EQ(engine::AddHours({2026, 1, 1, 0, 0, 0}, INT64_MAX), engine::kMaxDateTime);
}

TEST(DateTimeTest, ParsesStrictIsoDateTimes) {
    EXPECT_EQ(engine::ParseIsoDateTime("2026-03-07T21:05:03"), (DateTime{2026, 3, 7, 21, 5, 3}));
    EXPECT_EQ(engine::ParseIsoDateTime("2024-02-29T00:00:00"), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(engine::ParseIsoDateTime("0001-01-01T00:00:00"), engine::kMinDateTime);
    // Several of these have the right length of 19 and fail only on their content. "+026" would
    // pass a number parser that accepts signs, and "20260307T210503xxxx" has no separators in
    // their places.
    for (const char* bad :
         {"", "2026-03-07", "2026-03-07 21:05:03", "2026-03-07T21:05:03Z", " 2026-03-07T21:05:03",
          "2026-3-07T21:05:03", "2026-03-07T21:05:3", "2026-13-07T21:05:03", "2026-00-07T21:05:03",
          "2026-02-29T21:05:03", "2026-04-31T21:05:03", "2026-03-07T24:00:00",
          "2026-03-07T23:60:00", "2026-03-07T23:59:60", "0000-01-01T00:00:00",
          "+026-03-07T21:05:03", "2026-03-07T21:05:0a", "20260307T210503xxxx"}) {
        EXPECT_FALSE(engine::ParseIsoDateTime(bad).has_value()) << bad;
    }
    EXPECT_EQ(engine::FormatIsoDateTime({2026, 3, 7, 9, 5, 3}), "2026-03-07T09:05:03");
}

}  // namespace
