/*
 * Checks the conversion between date-times and the three regional text forms, and the choice of
 * form from the locale. One table holds each date-time in all three forms, and the writing and
 * reading tests both walk it. Reading goes by the shape of the text and not by the format passed
 * in, so a text saved under one setting can still be read after the setting changes. The last part
 * goes from locale names to formats and from environment variables to the current format.
 */
#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

#include "engine/platform/support/EnvGuard.h"

namespace {

using engine::DateTime;
using engine::RegionalFormat;
using testing_support::EnvGuard;

constexpr RegionalFormat kEnglish = RegionalFormat::EnglishUnitedStates;
constexpr RegionalFormat kSpanish = RegionalFormat::SpanishSpain;
constexpr RegionalFormat kIso = RegionalFormat::Iso;
constexpr RegionalFormat kAllFormats[] = {kEnglish, kSpanish, kIso};

struct TextCase {
    DateTime value;
    const char* english;
    const char* spanish;
    const char* iso;
};

// Midnight and noon are the awkward rows: hour 0 is written 12 AM and hour 12 is written 12 PM, so
// 0:30:59 becomes 12:30:59 AM. The Spanish form pads day and month but not the hour, the English
// form pads none of them, and the ISO form pads every field. Years are four digits wide
// throughout, as year 1 shows with 0001.
const TextCase kTextCases[] = {
    {{2026, 3, 7, 21, 5, 3}, "3/7/2026 9:05:03 PM", "07/03/2026 21:05:03", "2026-03-07 21:05:03"},
    {{2026, 3, 7, 0, 0, 0}, "3/7/2026 12:00:00 AM", "07/03/2026 0:00:00", "2026-03-07 00:00:00"},
    {{2026, 3, 7, 12, 0, 0}, "3/7/2026 12:00:00 PM", "07/03/2026 12:00:00", "2026-03-07 12:00:00"},
    {{2026, 3, 7, 0, 30, 59}, "3/7/2026 12:30:59 AM", "07/03/2026 0:30:59", "2026-03-07 00:30:59"},
    {{2026, 3, 7, 12, 59, 1}, "3/7/2026 12:59:01 PM", "07/03/2026 12:59:01", "2026-03-07 12:59:01"},
    {{2026, 3, 7, 11, 59, 59},
     "3/7/2026 11:59:59 AM",
     "07/03/2026 11:59:59",
     "2026-03-07 11:59:59"},
    {{2026, 3, 7, 23, 59, 59},
     "3/7/2026 11:59:59 PM",
     "07/03/2026 23:59:59",
     "2026-03-07 23:59:59"},
    {{2026, 1, 1, 1, 2, 3}, "1/1/2026 1:02:03 AM", "01/01/2026 1:02:03", "2026-01-01 01:02:03"},
    {{2025, 12, 31, 13, 0, 0},
     "12/31/2025 1:00:00 PM",
     "31/12/2025 13:00:00",
     "2025-12-31 13:00:00"},
    {{2024, 2, 29, 10, 10, 10},
     "2/29/2024 10:10:10 AM",
     "29/02/2024 10:10:10",
     "2024-02-29 10:10:10"},
    {{1, 1, 1, 0, 0, 0}, "1/1/0001 12:00:00 AM", "01/01/0001 0:00:00", "0001-01-01 00:00:00"},
    {{9999, 12, 31, 23, 59, 59},
     "12/31/9999 11:59:59 PM",
     "31/12/9999 23:59:59",
     "9999-12-31 23:59:59"},
};

// The format constants are constexpr, which lets them serve as case labels.
const char* TextIn(const TextCase& c, RegionalFormat format) {
    switch (format) {
        case kEnglish:
            return c.english;
        case kSpanish:
            return c.spanish;
        case kIso:
            return c.iso;
    }
    // Reached only by a value outside the three formats; the empty text would then fail the
    // comparison in the test.
    return "";
}

TEST(DateTimeTextTest, WritesEachFormAndReadsItBack) {
    for (const TextCase& c : kTextCases) {
        for (RegionalFormat format : kAllFormats) {
            std::string text = engine::FormatDateTimeText(c.value, format);
            EXPECT_EQ(text, TextIn(c, format));
            EXPECT_EQ(engine::ParseDateTimeText(text, format), c.value) << text;
        }
    }
}

// The half of the day tells the two slash forms apart. "3/7/2026 9:05:03 PM" has one and is read
// month first, "07/03/2026 21:05:03" has none and is read day first, and both give 7 March
// whatever the current format is.
TEST(DateTimeTextTest, ReadsATextWrittenUnderOtherSettings) {
    for (const TextCase& c : kTextCases) {
        for (RegionalFormat written : kAllFormats) {
            for (RegionalFormat current : kAllFormats) {
                EXPECT_EQ(engine::ParseDateTimeText(TextIn(c, written), current), c.value)
                    << TextIn(c, written) << " read under " << engine::RegionalFormatName(current);
            }
        }
    }
}

// Leading zeros are optional in the day, the month and the hour of the slash forms. The space
// before AM may also be U+202F, the narrow no-break space that some locale data puts there. All
// are read under kIso, so the current format does not help.
TEST(DateTimeTextTest, AcceptsTheUsualVariantsOfEachForm) {
    const DateTime expected{2026, 3, 7, 9, 5, 3};
    for (const char* text : {"03/07/2026 09:05:03 AM",
                             "3/7/2026 9:05:03\u202F"
                             "AM",
                             "7/3/2026 09:05:03", "07/3/2026 9:05:03"}) {
        EXPECT_EQ(engine::ParseDateTimeText(text, kIso), expected) << text;
    }
}

// A text must match one form completely; there is no trimming and no second guess. "13/7/2026
// 9:05:03 PM" would be 13 July if read day first, but its PM fixes the order as month first, and
// month 13 is refused. Texts with a T between date and time are refused here, although
// ParseIsoDateTime requires it.
TEST(DateTimeTextTest, UnreadableTextsGiveNothing) {
    for (const char* text : {
             "",
             " ",
             "nonsense",
             "3/7/2026",
             "9:05:03 PM",
             "3/7/2026 9:05:03 ",     // a 12-hour time needs its half of the day
             "3/7/2026 21:05:03 PM",  // and 12 hours at most
             "3/7/2026 0:05:03 AM",   // the 12-hour clock has no hour 0
             "3/7/2026 9:05:03 pm",   // the halves are written in capitals
             "3/7/2026 9:05:03 XM",
             "3/7/2026 9:05:03 PM extra",
             " 3/7/2026 9:05:03 PM",
             "3/7/26 9:05:03 PM",  // a two-digit year is not ours
             "3/7/02026 9:05:03 PM",
             "13/7/2026 9:05:03 PM",  // month out of range
             "2/30/2026 9:05:03 PM",  // day out of range
             "2/29/2026 9:05:03 PM",  // not a leap year
             "3/7/2026 9:5:03 PM",
             "3/7/2026 9:05:60 PM",
             "3/7/2026 9:60:03 PM",
             "32/01/2026 21:05:03",
             "29/02/2026 21:05:03",
             "07/00/2026 21:05:03",
             "00/03/2026 21:05:03",
             "07/03/2026 24:00:00",
             "07/03/2026 123:00:00",
             "07/03/2026 21:05",
             "07/03/2026T21:05:03",
             "07-03-2026 21:05:03",
             "2026-03-07T21:05:03",
             "2026-3-7 21:05:03",
             "2026-03-07 21:05:03.5",
             "0000-01-01 00:00:00",
             "1/1/0000 12:00:00 AM",
             "2026-03-07 21:05:03\n",
             "\xff\xfe\x01",
         }) {
        for (RegionalFormat current : kAllFormats) {
            EXPECT_FALSE(engine::ParseDateTimeText(text, current).has_value())
                << "\"" << text << "\" under " << engine::RegionalFormatName(current);
        }
    }
    // An embedded NUL ends nothing: the whole text must be read.
    EXPECT_FALSE(engine::ParseDateTimeText(std::string_view("2026-03-07 21:05:03\0x", 21), kIso));
}

// The result is the time in the text minus now, so a moment already past is negative. Exactly now
// gives 0.0, which callers must keep apart from the empty result of an unreadable text.
TEST(DateTimeTextTest, RemainingSecondsArePositiveAheadAndNothingWhenUnreadable) {
    const DateTime now{2026, 3, 7, 21, 5, 3};
    EXPECT_EQ(engine::RemainingSeconds("3/8/2026 9:05:03 PM", now, kEnglish), 86400.0);
    EXPECT_EQ(engine::RemainingSeconds("07/03/2026 21:05:04", now, kEnglish), 1.0);
    EXPECT_EQ(engine::RemainingSeconds("2026-03-07 21:05:03", now, kSpanish), 0.0);
    EXPECT_EQ(engine::RemainingSeconds("3/7/2026 8:05:03 PM", now, kEnglish), -3600.0);
    EXPECT_FALSE(engine::RemainingSeconds("", now, kEnglish).has_value());
    EXPECT_FALSE(engine::RemainingSeconds("3/32/2026 9:05:03 PM", now, kEnglish).has_value());
}

// A name is cut at the first "." or "@" and the rest must match exactly, including case.
// "en_US.utf8" is therefore English, while "en_USA" and "EN_us" fall back to ISO. The language
// alone is not enough, since "es" and "es_MX" are ISO as well.
TEST(DateTimeTextTest, KnowsOnlyTheTwoRegionsByName) {
    struct Case {
        const char* locale;
        RegionalFormat format;
    };
    const Case cases[] = {
        {"en_US", kEnglish},
        {"en_US.UTF-8", kEnglish},
        {"en_US.utf8", kEnglish},
        {"en_US.ISO-8859-1", kEnglish},
        {"en_US@calendar", kEnglish},
        {"es_ES", kSpanish},
        {"es_ES.UTF-8", kSpanish},
        {"es_ES@euro", kSpanish},
        {"es_MX.UTF-8", kIso},
        {"es", kIso},
        {"en_GB.UTF-8", kIso},
        {"en", kIso},
        {"en_USA", kIso},
        {"EN_us", kIso},
        {"C", kIso},
        {"C.UTF-8", kIso},
        {"POSIX", kIso},
        {"", kIso},
        {"fr_FR.UTF-8", kIso},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::RegionalFormatForLocale(c.locale), c.format) << c.locale;
    }
}

struct EnvCase {
    const char* name;
    std::optional<std::string> lcAll;
    std::optional<std::string> lcTime;
    std::optional<std::string> lang;
    RegionalFormat expected;
};

class DateTimeTextEnvironmentTest : public ::testing::TestWithParam<EnvCase> {};

// LC_ALL comes before LC_TIME, and LC_TIME before LANG. An empty variable counts as not set, so
// the search moves on to the next one. The first non-empty variable settles the matter even when
// its region is unknown: with LC_TIME at de_DE.UTF-8 and LANG at en_US.UTF-8 the result is ISO,
// not English.
TEST_P(DateTimeTextEnvironmentTest, FollowsThePosixOrderOfVariables) {
    const EnvCase& c = GetParam();
    EnvGuard env;
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_TIME", c.lcTime);
    env.Set("LANG", c.lang);
    EXPECT_EQ(engine::CurrentRegionalFormat(), c.expected);
}

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeTextEnvironmentTest,
    ::testing::Values(EnvCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, kIso},
                      EnvCase{"LangOnly", std::nullopt, std::nullopt, "es_ES.UTF-8", kSpanish},
                      EnvCase{"TimeOverLang", std::nullopt, "en_US.UTF-8", "es_ES.UTF-8", kEnglish},
                      EnvCase{"AllOverTime", "es_ES.UTF-8", "en_US.UTF-8", "en_US.UTF-8", kSpanish},
                      EnvCase{"AllCOverEverything", "C", "en_US.UTF-8", "es_ES.UTF-8", kIso},
                      EnvCase{"EmptyAllIgnored", "", "es_ES", "en_US", kSpanish},
                      EnvCase{"EmptyAllAndTimeIgnored", "", "", "en_US.UTF-8", kEnglish},
                      EnvCase{"AllEmpty", "", "", "", kIso},
                      EnvCase{"OtherRegion", std::nullopt, "de_DE.UTF-8", "en_US.UTF-8", kIso}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
