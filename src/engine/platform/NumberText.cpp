/*
 * Turns floats into fixed-point text and back with the separator of a regional format, independent
 * of the process's locale. Both directions go through the plain '.' form that to_chars and
 * from_chars use, and DecimalSeparator is the one place that picks the mark, so writer and reader
 * agree. Unusable input comes back as empty text or nullopt.
 */
#include "engine/platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

char DecimalSeparator(RegionalFormat format) {
    return format == RegionalFormat::SpanishSpain ? ',' : '.';
}

}  // namespace

std::string FormatDecimalText(float value, int decimals, RegionalFormat format) {
    if (!std::isfinite(value)) return "";
    decimals = decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals);
    // Room for the longest case: the largest float has 39 integer digits, and sign, point and six
    // decimals make 47 characters.
    char buffer[64];
    // to_chars, not printf: printf follows the C library's LC_NUMERIC, which a host program
    // or a test may have set, and the text must not depend on it.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "";
    std::string text(buffer, end);
    if (const auto point = text.find('.'); point != std::string::npos)
        text[point] = DecimalSeparator(format);
    return text;
}

std::optional<float> ParseDecimalText(std::string_view text, RegionalFormat format) {
    const char separator = DecimalSeparator(format);
    std::string plain;
    plain.reserve(text.size());
    std::size_t digits = 0;
    bool separated = false;
    // Rewrites the text into '.' form while checking it. In Spanish "1,50" becomes "1.50" and
    // reads as 1.5, while "1.50" is refused at the point. A separator needs a digit before it, so
    // ",5" is refused too.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain.push_back(c);
            ++digits;
        } else if (c == '-' && i == 0) {
            plain.push_back(c);
        } else if (c == separator && !separated && digits > 0) {
            plain.push_back('.');
            separated = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses "", "-" and "5,". The digit count is tested first because back() on an empty string
    // is undefined.
    if (digits == 0 || plain.back() == '.') return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// With two places 1.7777 becomes "1.78" and then 1.78. A value that is not finite formats as "",
// which parses to nullopt.
std::optional<float> RoundThroughText(float value, int decimals, RegionalFormat format) {
    return ParseDecimalText(FormatDecimalText(value, decimals, format), format);
}

}  // namespace engine

namespace engine {

RegionalFormat CurrentNumberFormat() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, so the search moves on to the next.
        if (value && *value) return RegionalFormatForLocale(value);
    }
    return RegionalFormat::Iso;
}

}  // namespace engine
