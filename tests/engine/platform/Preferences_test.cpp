/*
 * Checks a small store of integers and texts kept in a JSON file. A value is set through one
 * Preferences object and read through a second one opened on the same path, which shows that it
 * reached the disk. Other tests cover a store without a file, a write that fails and a file that
 * cannot be understood. The log is shared by the whole process, so tests that read it clear it
 * first.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using testing_support::Bytes;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

TEST(PreferencesTest, AbsentKeysReadZeroAndEmpty) {
    TempFolder folder;
    engine::Preferences prefs(folder / "preferences.json");
    EXPECT_EQ(prefs.GetInt("primeraVez"), 0);
    EXPECT_EQ(prefs.GetText("tiempo"), "");
    EXPECT_FALSE(prefs.HasInt("primeraVez"));
    // Reading writes nothing.
    EXPECT_TRUE(folder.Names().empty());
}

TEST(PreferencesTest, ValuesSurviveReopening) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    {
        engine::Preferences prefs(file);
        EXPECT_TRUE(prefs.SetInt("primeraVez", 1));
        EXPECT_TRUE(prefs.SetInt("idioma", 1));
        EXPECT_TRUE(prefs.SetInt("idioma", -7));
        EXPECT_TRUE(prefs.SetInt("big", 2147483647));
        // Written as a subtraction because 2147483648 does not fit in an int, so the plain
        // negative literal would have a wider type.
        EXPECT_TRUE(prefs.SetInt("small", -2147483647 - 1));
        EXPECT_TRUE(prefs.SetText("fecha", "3/7/2026 9:05:03 PM"));
        // Quotes, a line break and non-ASCII letters, in key and value, have to survive the JSON
        // escaping.
        EXPECT_TRUE(prefs.SetText("ñandú \"quoted\"", "línea\nnueva"));
        EXPECT_TRUE(prefs.SetText("empty", ""));
    }
    engine::Preferences again(file);
    EXPECT_EQ(again.GetInt("primeraVez"), 1);
    EXPECT_EQ(again.GetInt("idioma"), -7);
    EXPECT_EQ(again.GetInt("big"), 2147483647);
    EXPECT_EQ(again.GetInt("small"), -2147483647 - 1);
    EXPECT_EQ(again.GetText("fecha"), "3/7/2026 9:05:03 PM");
    EXPECT_EQ(again.GetText("ñandú \"quoted\""), "línea\nnueva");
    // GetText gives "" for an absent key too, so only HasText shows that the empty text was
    // stored.
    EXPECT_TRUE(again.HasText("empty"));
    // The folder holds just the one file, so saving leaves no temporary file behind.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"preferences.json"});
}

// The same key can hold an integer and a text at once, and setting one does not replace the other,
// in memory or after reopening.
TEST(PreferencesTest, IntegersAndTextsAreSeparateNamespaces) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    {
        engine::Preferences prefs(file);
        prefs.SetInt("key", 5);
        EXPECT_EQ(prefs.GetText("key"), "");
        prefs.SetText("key", "five");
        EXPECT_EQ(prefs.GetInt("key"), 5);
    }
    engine::Preferences again(file);
    EXPECT_EQ(again.GetInt("key"), 5);
    EXPECT_EQ(again.GetText("key"), "five");
}

TEST(PreferencesTest, InMemoryPreferencesWriteNoFile) {
    engine::Preferences prefs;
    EXPECT_TRUE(prefs.SetInt("a", 3));
    EXPECT_EQ(prefs.GetInt("a"), 3);
    EXPECT_FALSE(prefs.File().has_value());
}

TEST(PreferencesTest, AFailedWriteKeepsTheValueAndSaysSo) {
    TempFolder folder;
    engine::Log::Instance().Clear();
    // The parent folder does not exist and is not created, which makes the write fail. SetInt
    // returns false, yet the new value stays readable in memory.
    engine::Preferences prefs(folder / "missing-folder" / "preferences.json");
    EXPECT_FALSE(prefs.SetInt("a", 3));
    EXPECT_EQ(prefs.GetInt("a"), 3);
    const auto& lines = engine::Log::Instance().Lines();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(lines.back().rfind("Preferences not written: ", 0), 0u) << lines.back();
}

struct DamagedCase {
    const char* name;
    // A std::string and not a C string, because the Binary case starts with a NUL byte.
    std::string content;
};

class PreferencesDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PreferencesDamagedTest, KeepsTheFileAsideAndStartsFromDefaults) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    WriteBytes(file, Bytes(GetParam().content));
    engine::Log::Instance().Clear();

    engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("primeraVez"), 0);
    EXPECT_EQ(prefs.GetText("t"), "");
    auto kept = folder / "preferences.json.damaged-1";
    EXPECT_EQ(prefs.KeptAsideAs(), kept);
    // The bytes are compared with the original content, so the damaged file must be moved whole
    // and not rewritten.
    EXPECT_EQ(ReadBytes(kept), Bytes(GetParam().content));
    EXPECT_FALSE(std::filesystem::exists(file));

    const auto& lines = engine::Log::Instance().Lines();
    // ASSERT, because lines[0] below must exist. It also limits the report to one line per damaged
    // file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Preferences file damaged (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("kept aside as " + kept.string()), std::string::npos) << lines[0];

    // The store goes on working from defaults.
    EXPECT_TRUE(prefs.SetInt("primeraVez", 1));
    // prefs is still alive here, so the value must have been written by SetInt itself and not on
    // destruction.
    EXPECT_EQ(engine::Preferences(file).GetInt("primeraVez"), 1);
}

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Well-formed JSON of the wrong shape counts as damaged just like a text cut short. The two range
// cases lie one beyond the limits of a 32-bit integer. In InvalidUtf8 the byte C3 opens a two-byte
// sequence, and 28 cannot continue it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesDamagedTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotJson", "{\"ints\": {\"a\": 1"},
                      DamagedCase{"Binary", std::string("\x00\xff\x10garbage", 10)},
                      DamagedCase{"Array", "[1, 2, 3]"},
                      DamagedCase{"IntsNotObject", "{\"ints\": 3}"},
                      DamagedCase{"IntIsText", "{\"ints\": {\"a\": \"1\"}}"},
                      DamagedCase{"IntIsFraction", "{\"ints\": {\"a\": 1.5}}"},
                      DamagedCase{"IntTooLarge", "{\"ints\": {\"a\": 2147483648}}"},
                      DamagedCase{"IntTooSmall", "{\"ints\": {\"a\": -2147483649}}"},
                      DamagedCase{"TextIsNumber", "{\"texts\": {\"t\": 1}}"},
                      DamagedCase{"InvalidUtf8", "{\"texts\": {\"t\": \"\xc3\x28\"}}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
