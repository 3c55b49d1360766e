#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A naive local date and time: proleptic Gregorian calendar, whole seconds, no time zone.
// Years run from 1 to 9999, the range every date-time text of the game can write.
struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    auto operator<=>(const DateTime&) const = default;
};

inline constexpr DateTime kMinDateTime{1, 1, 1, 0, 0, 0};
inline constexpr DateTime kMaxDateTime{9999, 12, 31, 23, 59, 59};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Whether every field lies in its range (the day within its month, the year in 1..9999).
bool IsValid(const DateTime& value);

// Seconds since 1970-01-01 00:00:00 of the same naive calendar (negative before it).
// `value` must be valid.
std::int64_t ToSeconds(const DateTime& value);
// The inverse of ToSeconds; seconds outside the range of years clamp to its ends.
DateTime FromSeconds(std::int64_t seconds);

// Arithmetic clamps to kMinDateTime..kMaxDateTime.
DateTime AddSeconds(const DateTime& value, std::int64_t seconds);
DateTime AddHours(const DateTime& value, std::int64_t hours);
// a - b in seconds.
std::int64_t DiffSeconds(const DateTime& a, const DateTime& b);

// Reads exactly "YYYY-MM-DDTHH:MM:SS" with every field in range; nothing before or after.
std::optional<DateTime> ParseIsoDateTime(std::string_view text);
// Writes "YYYY-MM-DDTHH:MM:SS".
std::string FormatIsoDateTime(const DateTime& value);

}  // namespace engine
