#include "engine/platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace engine {

namespace {

// `value` in fixed notation with `decimals` places, or "" when it does not fit. The browser
// build's C++ library converts integers only; its C library has only the C locale, so printf
// and strtod are locale-free there and stand in for to_chars and from_chars.
std::string FixedText(double value, int decimals) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "";
    return std::string(buffer, end);
#else
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buffer) return "";
    return std::string(buffer, static_cast<std::size_t>(n));
#endif
}

template <typename T>
std::optional<T> ParsePlain(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
    {
        // strtod takes leading space, "+", hex, "inf" and "nan", which from_chars does not.
        const char first = text.front();
        if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
        for (char c : text) {
            if (c == 'x' || c == 'X' || c == 'n' || c == 'N') return std::nullopt;
        }
        const std::string copy(text);
        char* end = nullptr;
        if constexpr (std::is_same_v<T, float>)
            value = std::strtof(copy.c_str(), &end);
        else
            value = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size()) return std::nullopt;
    }
#endif
    return value;
}

char DecimalSeparator(RegionalFormat format) {
    return format == RegionalFormat::SpanishSpain ? ',' : '.';
}

}  // namespace

std::string FormatDecimalText(float value, int decimals, RegionalFormat format) {
    if (!std::isfinite(value)) return "";
    decimals = decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals);
    // to_chars, not printf: printf follows the C library's LC_NUMERIC, which a host program
    // or a test may have set, and the text must not depend on it.
    std::string text = FixedText(static_cast<double>(value), decimals);
    if (text.empty()) return "";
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
    if (digits == 0 || plain.back() == '.') return std::nullopt;
    const std::optional<float> value = ParsePlain<float>(plain);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<double> ParsePlainNumber(std::string_view text) {
    return ParsePlain<double>(text);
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
