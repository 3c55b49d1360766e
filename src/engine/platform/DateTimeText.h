#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace engine {

// The general date-and-time form (short date, a space, long time) of the regional settings
// the game knows. The forms are built in, so no system locale data is needed.
enum class RegionalFormat {
    EnglishUnitedStates,  // "M/d/yyyy h:mm:ss AM" : 3/7/2026 9:05:03 PM
    SpanishSpain,         // "dd/MM/yyyy H:mm:ss"  : 07/03/2026 21:05:03
    Iso,                  // "yyyy-MM-dd HH:mm:ss" : 2026-03-07 21:05:03, for everything else
};

// The format of a POSIX locale name: "en_US" and "es_ES" with any codeset or modifier
// ("en_US.UTF-8", "es_ES@euro") pick their own form; every other name (C, C.UTF-8, POSIX,
// other countries of the same language, empty) gets Iso.
RegionalFormat RegionalFormatForLocale(std::string_view localeName);

// The format of the environment's time settings: the first non-empty of LC_ALL, LC_TIME and
// LANG, as POSIX orders them.
RegionalFormat CurrentRegionalFormat();

std::string_view RegionalFormatName(RegionalFormat format);

// `value` must be valid.
std::string FormatDateTimeText(const DateTime& value, RegionalFormat format);

// Reads a text in the `current` form, and failing that in the other known forms (a text
// written before the regional settings changed). Forms never overlap: only the English one
// has AM/PM and only Iso uses '-'. nullopt ("unreadable") for empty, damaged or out-of-range
// texts.
std::optional<DateTime> ParseDateTimeText(std::string_view text, RegionalFormat current);

// Seconds from `now` to the date-time of `text` (positive when it lies ahead); nullopt when
// the text is unreadable, which a countdown should treat as already run out.
std::optional<double> RemainingSeconds(std::string_view text, const DateTime& now,
                                       RegionalFormat current);

}  // namespace engine
