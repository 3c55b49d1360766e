#include "engine/platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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
    char buffer[64];
    // printf itself always writes a point: the program never changes the C locale.
    const int n =
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    if (n <= 0 || n >= static_cast<int>(sizeof buffer)) return "";
    std::string text(buffer, static_cast<std::size_t>(n));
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
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> RoundThroughText(float value, int decimals, RegionalFormat format) {
    return ParseDecimalText(FormatDecimalText(value, decimals, format), format);
}

}  // namespace engine
