/*
 * Checks the stored preference keys, the challenge rotation and the text that records when a
 * challenge ends. The fixture tests write through one Preferences object and read through a second
 * one opened on the same path, so they cover what reaches the file. The table tests pass plain
 * values, dates and formats straight in and need no file. What ChallengeEndText returns is what
 * ChallengeRemainingSeconds takes, and two tests make that round trip, one with explicit dates and
 * one through a LocalClock and LC_ALL.
 */
#include "game/state/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/support/EnvGuard.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using engine::DateTime;
using engine::Preferences;
using engine::RegionalFormat;
using testing_support::EnvGuard;
using testing_support::TempFolder;

constexpr RegionalFormat kEnglish = RegionalFormat::EnglishUnitedStates;
constexpr RegionalFormat kSpanish = RegionalFormat::SpanishSpain;
constexpr RegionalFormat kIso = RegionalFormat::Iso;

// GoogleTest builds a new fixture object for each test, so no two tests share folder_. Within a
// test File() gives the same path every time, which is what lets a second Preferences stand for a
// restart.
class PreferenceKeysTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder_ / std::string(Preferences::kFileName); }

    TempFolder folder_;
};

TEST_F(PreferenceKeysTest, TheSevenKeysKeepTheirStoredNames) {
    // Stored names outlive every build of the game: a rename would lose players' settings.
    std::set<std::string> names;
    for (const game::IntPreference& key : game::prefs::kIntKeys)
        names.insert(std::string(key.name));
    // Comparing whole sets catches a missing, renamed or newly named key, while the order of
    // kIntKeys does not matter.
    EXPECT_EQ(names,
              (std::set<std::string>{"primeraVez", "idioma", "musicaActivada", "primeraVezConsent",
                                     "Consent", "anuncioTamrelMostrado", "desafioUltimoRango"}));
}

TEST_F(PreferenceKeysTest, AFreshInstallationReadsEveryKeyAsZeroAndHearsSound) {
    Preferences preferences(File());
    for (const game::IntPreference& key : game::prefs::kIntKeys)
        EXPECT_EQ(game::GetPreference(preferences, key), 0) << key.name;
    EXPECT_EQ(game::GetPreference(preferences, game::TextPreference{"sinEscribir"}), "");
    // Sound counts as on before anything is written, so the stored "off" value must stay
    // distinguishable from a key that was never set.
    EXPECT_TRUE(game::SoundEnabled(preferences));
}

TEST_F(PreferenceKeysTest, ValuesWrittenThroughTheKeysSurviveARestart) {
    {
        // The inner scope destroys this object before the file is opened again, so the later reads
        // cannot be served from its memory.
        Preferences preferences(File());
        EXPECT_TRUE(game::SetPreference(preferences, game::prefs::kPrimeraVez, 1));
        EXPECT_TRUE(game::SetPreference(preferences, game::prefs::kMusicaActivada,
                                        game::prefs::kMusicaApagada));
        EXPECT_TRUE(game::SetPreference(preferences, game::TextPreference{"nota"}, "hola"));
    }
    Preferences reopened(File());
    EXPECT_EQ(game::GetPreference(reopened, game::prefs::kPrimeraVez), 1);
    // A key nobody wrote still reads as zero when the file exists and holds other keys.
    EXPECT_EQ(game::GetPreference(reopened, game::prefs::kIdioma), 0);
    EXPECT_EQ(game::GetPreference(reopened, game::TextPreference{"nota"}), "hola");
    EXPECT_FALSE(game::SoundEnabled(reopened));

    game::SetPreference(reopened, game::prefs::kMusicaActivada, game::prefs::kMusicaEncendida);
    EXPECT_TRUE(game::SoundEnabled(reopened));
}

TEST_F(PreferenceKeysTest, TheRotationRunsOneToSixAndRoundAgainFromANewInstallation) {
    std::vector<int> seen;
    {
        Preferences preferences(File());
        // Starting from a stored 0, six calls give 1 to 6 and the seventh wraps to 1.
        for (int i = 0; i < 7; ++i)
            seen.push_back(game::AdvanceChallengeRotation(preferences));
    }
    // Across a restart the rotation goes on where it stopped.
    Preferences reopened(File());
    // The stored number is the last one handed out, not the next one due: the seventh call
    // returned 1, so the call after the restart returns 2.
    EXPECT_EQ(game::GetPreference(reopened, game::prefs::kDesafioUltimoRango), 1);
    seen.push_back(game::AdvanceChallengeRotation(reopened));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
}

TEST(ChallengeRotation, NextValueForEveryStoredValue) {
    struct Case {
        int previous;
        int next;
    };
    // Only 0 to 5 step up by one; anything else gives 1. INT_MAX is here because adding one before
    // checking the range would overflow a signed int.
    const Case cases[] = {
        {0, 1},
        {1, 2},
        {2, 3},
        {3, 4},
        {4, 5},
        {5, 6},
        {6, 1},
        // Values no game path writes (a hand-edited or damaged file) restart the rotation.
        {7, 1},
        {100, 1},
        {-1, 1},
        {INT_MAX, 1},
        {INT_MIN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::NextChallengeRotation(c.previous), c.next) << c.previous;
}

TEST(ChallengeRotation, SceneSelectedByEachValue) {
    struct Case {
        int rotation;
        std::optional<std::string_view> scene;
    };
    // Odd values pick an Expert scene and even ones a Pro scene, the number rising every second
    // step: 3 gives Expert2.1, 4 gives Pro2.1. Zero, which a new installation reads, has no scene
    // until the rotation has advanced.
    const Case cases[] = {
        {1, "Expert1.1"},   {2, "Pro1.1"},           {3, "Expert2.1"},        {4, "Pro2.1"},
        {5, "Expert3.1"},   {6, "Pro3.1"},           {0, std::nullopt},       {7, std::nullopt},
        {-1, std::nullopt}, {INT_MAX, std::nullopt}, {INT_MIN, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ChallengeSceneForRotation(c.rotation), c.scene) << c.rotation;
}

TEST(ChallengeEndText, OneDayAheadInTheRegionalFormAndReadBackToTheSecond) {
    struct Case {
        DateTime now;
        RegionalFormat format;
        const char* text;
    };
    // The dates cross month ends, a leap day and a year end: 28 February leads to the 29th in 2024
    // but to 1 March in 2025. The Spanish form pads day and month but not the hour, hence
    // "0:00:00".
    const Case cases[] = {
        {{2026, 3, 7, 21, 5, 3}, kEnglish, "3/8/2026 9:05:03 PM"},
        {{2026, 3, 7, 21, 5, 3}, kSpanish, "08/03/2026 21:05:03"},
        {{2026, 3, 7, 21, 5, 3}, kIso, "2026-03-08 21:05:03"},
        {{2024, 2, 28, 23, 30, 0}, kEnglish, "2/29/2024 11:30:00 PM"},
        {{2025, 2, 28, 0, 0, 0}, kSpanish, "01/03/2025 0:00:00"},
        {{2025, 12, 31, 12, 0, 59}, kEnglish, "1/1/2026 12:00:59 PM"},
    };
    for (const Case& c : cases) {
        const std::string text = game::ChallengeEndText(c.now, c.format);
        EXPECT_EQ(text, c.text);
        // Both calls get the same moment, so exactly 24 * 3600 = 86400 seconds remain. Whole
        // seconds of this size are exact in a double, so plain equality is enough.
        EXPECT_EQ(game::ChallengeRemainingSeconds(text, c.now, c.format), 86400.0) << text;
    }
}

TEST(ChallengeEndText, RemainingSecondsAndUnreadableTexts) {
    const DateTime now{2026, 3, 7, 21, 5, 3};
    struct Case {
        const char* text;
        RegionalFormat format;
        // Empty means the text could not be read, which differs from zero or a negative number,
        // where the end was read and has been reached.
        std::optional<double> remaining;
    };
    const Case cases[] = {
        {"3/7/2026 9:05:04 PM", kEnglish, 1.0},
        {"3/7/2026 9:05:03 PM", kEnglish, 0.0},
        {"3/6/2026 9:05:03 PM", kEnglish, -86400.0},  // ran out a day ago
        // Written before the regional settings changed: still the same moment.
        {"08/03/2026 21:05:03", kEnglish, 86400.0},
        {"", kEnglish, std::nullopt},  // never written
        {"mañana", kSpanish, std::nullopt},
        {"13/45/2026 9:05:03 PM", kEnglish, std::nullopt},
        {"3/8/2026 9:05:03 PM trailing", kEnglish, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ChallengeRemainingSeconds(c.text, now, c.format), c.remaining) << c.text;

    // A clock that cannot give a date writes a text that reads as ended.
    const DateTime broken{2026, 2, 30, 0, 0, 0};
    // 30 February does not exist, so there is no following day to write. Remaining time needs a
    // valid present as well, so even a well-formed text gives no result below.
    EXPECT_EQ(game::ChallengeEndText(broken, kEnglish), "");
    EXPECT_EQ(game::ChallengeRemainingSeconds("3/8/2026 9:05:03 PM", broken, kEnglish),
              std::nullopt);
}

TEST(ChallengeEndText, FromTheDeviceClockAndCurrentSettings) {
    EnvGuard env;
    // The overloads taking a clock choose their format from the current settings, so LC_ALL must
    // be set before the text is made.
    env.Set("LC_ALL", "es_ES.UTF-8");
    engine::LocalClock clock;
    clock.SetStart({2026, 3, 7, 21, 5, 3});
    const std::string text = game::ChallengeEndText(clock);
    EXPECT_EQ(text, "08/03/2026 21:05:03");

    // An hour of play later; the clock moves only by the real time the frames report.
    for (int i = 0; i < 60; ++i)
        clock.AdvanceRealTime(60.0);
    // Sixty steps of 60 seconds make 3600, and 86400 - 3600 = 82800.
    EXPECT_EQ(game::ChallengeRemainingSeconds(text, clock), 82800.0);

    // The player switched the device to English in between.
    env.Set("LC_ALL", "en_US.UTF-8");
    EXPECT_EQ(game::ChallengeRemainingSeconds(text, clock), 82800.0);
    // A new text counts from the advanced clock, 22:05:03, and takes the English form, while the
    // Spanish text above still reads as the same moment.
    EXPECT_EQ(game::ChallengeEndText(clock), "3/8/2026 10:05:03 PM");
}

}  // namespace
