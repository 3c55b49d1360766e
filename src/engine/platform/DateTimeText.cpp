/*
 * Writes and reads date-times in three fixed regional forms. Each parser walks the text once with
 * a Reader, demands that nothing is left over and passes the fields through Checked, so a parsed
 * value is always a real date. ParseDateTimeText tries the current form before the others, and
 * RemainingSeconds builds on it. The locale functions only choose a form and never touch the C
 * library's own locale state.
 */
#include "engine/platform/DateTimeText.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Walks a text strictly from left to right.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }

    bool Literal(std::string_view expected) {
        // A mismatch leaves the position where it was, so a caller can try another literal at the
        // same place, as the English parser does with its two kinds of space and with PM and AM.
        if (text_.substr(at_, expected.size()) != expected) return false;
        at_ += expected.size();
        return true;
    }

    // Between `minDigits` and `maxDigits` ASCII digits.
    bool Number(std::size_t minDigits, std::size_t maxDigits, int* out) {
        // Like Literal, this moves on only when it succeeds. With limits 1 and 2, "7/" gives 7 and
        // stops at the slash, while "123" fails because a third digit follows. The callers ask for
        // at most 4 digits, so the value fits an int.
        std::size_t count = 0;
        int value = 0;
        while (count < maxDigits && at_ + count < text_.size() && text_[at_ + count] >= '0' &&
               text_[at_ + count] <= '9') {
            value = value * 10 + (text_[at_ + count] - '0');
            ++count;
        }
        if (count < minDigits) return false;
        // A longer run of digits is not this field.
        if (at_ + count < text_.size() && text_[at_ + count] >= '0' && text_[at_ + count] <= '9') {
            return false;
        }
        at_ += count;
        *out = value;
        return true;
    }

  private:
    std::string_view text_;
    // Never passes the end of the text, which substr in Literal depends on, as it throws for a
    // start beyond the end.
    std::size_t at_ = 0;
};

std::optional<DateTime> Checked(const DateTime& value) {
    // The Reader limits only how many digits a field has; month 13 or 30 February is stopped here.
    if (!IsValid(value)) return std::nullopt;
    return value;
}

std::optional<DateTime> ParseEnglishUnitedStates(std::string_view text) {
    Reader r(text);
    DateTime v;
    int hour12 = 0;
    if (!r.Number(1, 2, &v.month) || !r.Literal("/") || !r.Number(1, 2, &v.day) ||
        !r.Literal("/") || !r.Number(4, 4, &v.year) || !r.Literal(" ") ||
        !r.Number(1, 2, &hour12) || !r.Literal(":") || !r.Number(2, 2, &v.minute) ||
        !r.Literal(":") || !r.Number(2, 2, &v.second)) {
        return std::nullopt;
    }
    // Newer system libraries put a narrow no-break space before the day half.
    if (!r.Literal(" ") && !r.Literal("\u202F")) return std::nullopt;
    bool pm = false;
    if (r.Literal("PM")) {
        pm = true;
    } else if (!r.Literal("AM")) {
        return std::nullopt;
    }
    // The hour has to be tested before it is converted, because the remainder below would quietly
    // turn 13 into 1.
    if (!r.AtEnd() || hour12 < 1 || hour12 > 12) return std::nullopt;
    // 12 counts as 0 in its half of the day: 12 AM becomes 0, 12 PM becomes 12 and 9 PM becomes
    // 21.
    v.hour = hour12 % 12 + (pm ? 12 : 0);
    return Checked(v);
}

std::optional<DateTime> ParseSpanishSpain(std::string_view text) {
    Reader r(text);
    DateTime v;
    // One digit is enough for day and month here, although FormatDateTimeText pads both to two.
    if (!r.Number(1, 2, &v.day) || !r.Literal("/") || !r.Number(1, 2, &v.month) ||
        !r.Literal("/") || !r.Number(4, 4, &v.year) || !r.Literal(" ") ||
        !r.Number(1, 2, &v.hour) || !r.Literal(":") || !r.Number(2, 2, &v.minute) ||
        !r.Literal(":") || !r.Number(2, 2, &v.second) || !r.AtEnd()) {
        return std::nullopt;
    }
    return Checked(v);
}

std::optional<DateTime> ParseIso(std::string_view text) {
    Reader r(text);
    DateTime v;
    if (!r.Number(4, 4, &v.year) || !r.Literal("-") || !r.Number(2, 2, &v.month) ||
        !r.Literal("-") || !r.Number(2, 2, &v.day) || !r.Literal(" ") || !r.Number(2, 2, &v.hour) ||
        !r.Literal(":") || !r.Number(2, 2, &v.minute) || !r.Literal(":") ||
        !r.Number(2, 2, &v.second) || !r.AtEnd()) {
        return std::nullopt;
    }
    return Checked(v);
}

std::optional<DateTime> ParseIn(std::string_view text, RegionalFormat format) {
    switch (format) {
        case RegionalFormat::EnglishUnitedStates:
            return ParseEnglishUnitedStates(text);
        case RegionalFormat::SpanishSpain:
            return ParseSpanishSpain(text);
        case RegionalFormat::Iso:
            return ParseIso(text);
    }
    return std::nullopt;
}

}  // namespace

RegionalFormat RegionalFormatForLocale(std::string_view localeName) {
    // Without a codeset or modifier the search gives npos, and substr then keeps the whole name.
    std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
    if (base == "en_US") return RegionalFormat::EnglishUnitedStates;
    if (base == "es_ES") return RegionalFormat::SpanishSpain;
    return RegionalFormat::Iso;
}

RegionalFormat CurrentRegionalFormat() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even if its locale is unknown:
        // LC_ALL=C gives Iso whatever LANG says.
        if (value && *value) return RegionalFormatForLocale(value);
    }
    return RegionalFormat::Iso;
}

std::string_view RegionalFormatName(RegionalFormat format) {
    switch (format) {
        case RegionalFormat::EnglishUnitedStates:
            return "English (United States)";
        case RegionalFormat::SpanishSpain:
            return "Spanish (Spain)";
        case RegionalFormat::Iso:
            return "ISO";
    }
    return "ISO";
}

std::string FormatDateTimeText(const DateTime& v, RegionalFormat format) {
    char buffer[96];
    switch (format) {
        case RegionalFormat::EnglishUnitedStates: {
            // Midnight and noon are both shown as 12, and 13 becomes 1.
            int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
            std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", v.month, v.day,
                          v.year, hour12, v.minute, v.second, v.hour < 12 ? "AM" : "PM");
            break;
        }
        case RegionalFormat::SpanishSpain:
            std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %d:%02d:%02d", v.day, v.month,
                          v.year, v.hour, v.minute, v.second);
            break;
        case RegionalFormat::Iso:
        // A value outside the enumerators is written as Iso too, so the buffer is filled on every
        // path.
        default:
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", v.year, v.month,
                          v.day, v.hour, v.minute, v.second);
            break;
    }
    return buffer;
}

std::optional<DateTime> ParseDateTimeText(std::string_view text, RegionalFormat current) {
    // With the English form current, "3/7/2026 21:05:03" fails for lack of AM or PM and is then
    // read by the Spanish form as 3 July.
    if (auto value = ParseIn(text, current)) return value;
    for (RegionalFormat other :
         {RegionalFormat::EnglishUnitedStates, RegionalFormat::SpanishSpain, RegionalFormat::Iso}) {
        if (other == current) continue;
        if (auto value = ParseIn(text, other)) return value;
    }
    return std::nullopt;
}

std::optional<double> RemainingSeconds(std::string_view text, const DateTime& now,
                                       RegionalFormat current) {
    std::optional<DateTime> end = ParseDateTimeText(text, current);
    // ToSeconds needs valid dates; `end` was checked while parsing, but `now` comes straight from
    // the caller.
    if (!end || !IsValid(now)) return std::nullopt;
    // Differences stay near 3.2e11 at most, which a double holds exactly.
    return static_cast<double>(DiffSeconds(*end, now));
}

}  // namespace engine
