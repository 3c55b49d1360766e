#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTimeText.h"

namespace engine {

// Numbers written and read the way the regional settings the game knows write them: a
// decimal comma for Spanish (Spain), a decimal point otherwise. No grouping of thousands.

// `value` rounded to `decimals` places (0 to 6), every place written: 1.5 with two places is
// "1.50", or "1,50" in Spanish. A value that is not finite gives "".
std::string FormatDecimalText(float value, int decimals, RegionalFormat format);

// Reads a text of FormatDecimalText in the same regional format: an optional '-', digits, and
// optionally the format's own decimal separator and more digits. The other separator, spaces,
// exponents and trailing characters make it unreadable (nullopt).
std::optional<float> ParseDecimalText(std::string_view text, RegionalFormat format);

// The text round trip of a value: formatted with `decimals` places and read back, both in
// `format`; what a screen ratio "rounded through its text" comes to.
std::optional<float> RoundThroughText(float value, int decimals, RegionalFormat format);

// The format of the environment's number settings: the first non-empty of LC_ALL, LC_NUMERIC
// and LANG, as POSIX orders them. Only Spanish (Spain) writes a comma.
RegionalFormat CurrentNumberFormat();

// A whole text read as a plain number ("12.5", "-3", "1e3"), whatever the C library's
// locale: std::from_chars where the C++ library has it for floating point; nullopt for
// anything else, trailing characters included.
std::optional<double> ParsePlainNumber(std::string_view text);

}  // namespace engine
