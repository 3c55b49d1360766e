/*
 * Converts between calendar fields and a count of seconds since 1970, and does all arithmetic on
 * that count. A date becomes a day number through DaysFromCivil, seconds are added or subtracted,
 * and FromSeconds clamps the sum and splits it again with CivilFromDays. The ISO text functions
 * stand beside this and rely on IsValid to turn away impossible dates.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a civil date (the well-known era-based algorithm: 400-year
// eras of 146097 days, years starting in March so the leap day comes last).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months of the previous year. For 1970-01-01 this gives y 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Integer division truncates towards zero, so the shift by 399 makes it round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Five months starting in March have 153 days together, so (153 * n + 2) / 5 is the number of
    // days before month n, with March as 0: 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year outside
    // the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

// Reads exactly `width` ASCII digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int* out) {
    if (at + width > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 keeps the table index in range and leaves no day that could be valid.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const DateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

std::int64_t ToSeconds(const DateTime& v) {
    return DaysFromCivil(v.year, v.month, v.day) * kSecondsPerDay + v.hour * 3600 + v.minute * 60 +
           v.second;
}

DateTime FromSeconds(std::int64_t seconds) {
    static const std::int64_t kMin = ToSeconds(kMinDateTime);
    static const std::int64_t kMax = ToSeconds(kMaxDateTime);
    // Clamping comes before the split, so the year handed to CivilFromDays stays within 1 to 9999.
    if (seconds <= kMin) return kMinDateTime;
    if (seconds >= kMax) return kMaxDateTime;
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division leaves a negative rest before 1970. Second -1 gives day 0 and rest -1, which
    // becomes day -1 and rest 86399: 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    DateTime out;
    CivilFromDays(days, &out.year, &out.month, &out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

DateTime AddSeconds(const DateTime& value, std::int64_t seconds) {
    // The whole range of years spans about 3.2e11 seconds; larger steps only clamp.
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    // Bounding the step first keeps the sum below from overflowing 64 bits.
    if (seconds > kLimit) seconds = kLimit;
    if (seconds < -kLimit) seconds = -kLimit;
    return FromSeconds(ToSeconds(value) + seconds);
}

DateTime AddHours(const DateTime& value, std::int64_t hours) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 28;
    // 2^28 hours are about 9.7e11 seconds, still more than the whole range of years, so the bound
    // never changes a result and the product cannot overflow.
    if (hours > kLimit) hours = kLimit;
    if (hours < -kLimit) hours = -kLimit;
    return AddSeconds(value, hours * 3600);
}

std::int64_t DiffSeconds(const DateTime& a, const DateTime& b) {
    return ToSeconds(a) - ToSeconds(b);
}

std::optional<DateTime> ParseIsoDateTime(std::string_view text) {
    // The length is tested first because the fixed positions after it are read without further
    // checks.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    DateTime v;
    if (!ReadDigits(text, 0, 4, &v.year) || !ReadDigits(text, 5, 2, &v.month) ||
        !ReadDigits(text, 8, 2, &v.day) || !ReadDigits(text, 11, 2, &v.hour) ||
        !ReadDigits(text, 14, 2, &v.minute) || !ReadDigits(text, 17, 2, &v.second)) {
        return std::nullopt;
    }
    if (!IsValid(v)) return std::nullopt;
    return v;
}

std::string FormatIsoDateTime(const DateTime& v) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", v.year, v.month, v.day,
                  v.hour, v.minute, v.second);
    return buffer;
}

}  // namespace engine
