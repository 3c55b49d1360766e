/*
 * Exercises the preferences store through real files in temporary folders, checking both what it
 * returns in memory and what reaches the disk. The usual path is to set values through one store,
 * let it go out of scope, then open a second store on the same file, so that what the second reads
 * can only have come from disk. Parameterised tests plant file contents first: damaged ones, which
 * must be moved aside, and valid ones near the size limit, which must still be readable after a
 * rewrite. Several tests also read the shared log, so they clear it before the step whose messages
 * they check.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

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
    // Asked after GetInt on the same key, so this also shows that reading a missing integer does
    // not create it.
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
        // Sets the same key a second time, so the reopened store must give the later value, -7,
        // and not 1.
        EXPECT_TRUE(prefs.SetInt("idioma", -7));
        EXPECT_TRUE(prefs.SetInt("big", 2147483647));
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
        // -2147483648 would be a negated literal of a wider type.
        EXPECT_TRUE(prefs.SetInt("small", -2147483647 - 1));
        EXPECT_TRUE(prefs.SetText("fecha", "3/7/2026 9:05:03 PM"));
        // Quotes, a line break and non-ASCII letters need escaping or exact UTF-8 handling in the
        // file, in the key as well as in the value.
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
    // GetText gives an empty string for an absent key too, so only HasText can tell that the empty
    // value was really stored.
    EXPECT_TRUE(again.HasText("empty"));
    // The whole folder listing is compared, so a temporary left behind by one of the eight writes
    // would fail here.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"preferences.json"});
}

TEST(PreferencesTest, IntegersAndTextsAreSeparateNamespaces) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    {
        engine::Preferences prefs(file);
        prefs.SetInt("key", 5);
        // The key holds an integer by now, yet the text lookup must answer as for an absent key
        // instead of converting 5.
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
    // The parent folder does not exist and the store is not expected to create it, so the write
    // has nowhere to go.
    engine::Preferences prefs(folder / "missing-folder" / "preferences.json");
    EXPECT_FALSE(prefs.SetInt("a", 3));
    // A false return speaks only of the disk: the value is set in memory and stays readable for
    // the rest of the run.
    EXPECT_EQ(prefs.GetInt("a"), 3);
    const auto& lines = engine::Log::Instance().Lines();
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the line is left open.
    EXPECT_EQ(lines.back().rfind("Preferences not written: ", 0), 0u) << lines.back();
}

struct DamagedCase {
    const char* name;
    std::string content;
};

class PreferencesDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

// The damaged file must be moved, not copied or deleted: its bytes are found unchanged under the
// new name and nothing is left under the old one. That way a later save cannot overwrite the
// player's data.
TEST_P(PreferencesDamagedTest, KeepsTheFileAsideAndStartsFromDefaults) {
    TempFolder folder;
    auto file = folder / "preferences.json";
    WriteBytes(file, Bytes(GetParam().content));
    engine::Log::Instance().Clear();

    engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("primeraVez"), 0);
    EXPECT_EQ(prefs.GetText("t"), "");
    // The suffix ends in 1 because the folder is new and holds no file kept aside earlier.
    auto kept = folder / "preferences.json.damaged-1";
    EXPECT_EQ(prefs.KeptAsideAs(), kept);
    EXPECT_EQ(ReadBytes(kept), Bytes(GetParam().content));
    EXPECT_FALSE(std::filesystem::exists(file));

    const auto& lines = engine::Log::Instance().Lines();
    // Exactly one line is allowed, so the two reads above must not log the damage again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Preferences file damaged (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("kept aside as " + kept.string()), std::string::npos) << lines[0];

    // The store goes on working from defaults.
    EXPECT_TRUE(prefs.SetInt("primeraVez", 1));
    // A second store reads the file just written, which shows that saving works again under the
    // original name.
    EXPECT_EQ(engine::Preferences(file).GetInt("primeraVez"), 1);
}

// gtest finds this by argument lookup and prints the case name in place of the content, which may
// hold unprintable bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// Damage ranges from text that does not parse to valid JSON of the wrong shape. 2147483648 and
// -2147483649 each lie one step outside the int range, so they must be rejected and not wrapped.
// The binary case passes its length, 10, because it begins with a zero byte that would otherwise
// end the string at once. In the last case 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot
// continue one.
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

// A file planted in the data folder: the game's own "idioma" among keys it does not know,
// compact, and as large as the reader takes.
struct PlantedPreferences {
    const char* name;
    // A function and not a value, so the large documents are built when a test runs and not when
    // the cases are registered.
    nlohmann::json (*unknown)();  // {"ints": {...}, "texts": {...}} of keys the game does not know
    bool allKept;                 // whether every unknown key fits beside the game's
};

void PrintTo(const PlantedPreferences& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesPlantedTest : public ::testing::TestWithParam<PlantedPreferences> {};

TEST_P(PreferencesPlantedTest, TheFileWrittenIsOneTheNextStartReadsWithTheGamesKeysInIt) {
    // Once rewritten at 1.24 MB, past the 1 MB read back: the next start kept it aside and
    // reset the player's preferences.
    TempFolder folder;
    const auto file = folder / "preferences.json";
    nlohmann::json planted = GetParam().unknown();
    // Indexing creates the "ints" object when the planted document has only texts.
    planted["ints"]["idioma"] = 1;
    const std::string text = planted.dump();
    // Guards the premise: a planted file over the limit would be turned away on reading, and the
    // test would no longer be about rewriting.
    ASSERT_LE(text.size(), engine::Preferences::kMaxFileBytes);
    WriteBytes(file, Bytes(text));
    engine::Log::Instance().Clear();
    {
        // The second argument names the keys that belong to the game; the other keys found in the
        // file count as unknown and may be dropped to make room.
        engine::Preferences prefs(file, {"idioma", "primeraVez"});
        ASSERT_TRUE(prefs.KeptAsideAs().empty());
        EXPECT_TRUE(prefs.SetInt("primeraVez", 1));
        // This key is not in the list above, so it must be protected because it was set during
        // this run.
        EXPECT_TRUE(prefs.SetInt("anotherKeyOfThisRun", 2));
        // What is dropped is gone: a write of the same size drops nothing more.
        const std::size_t lines = engine::Log::Instance().Lines().size();
        EXPECT_TRUE(prefs.SetInt("primeraVez", 1));
        EXPECT_EQ(engine::Log::Instance().Lines().size(), lines);
    }
    EXPECT_LE(std::filesystem::file_size(file), engine::Preferences::kMaxFileBytes);
    engine::Preferences again(file, {"idioma", "primeraVez"});
    EXPECT_TRUE(again.KeptAsideAs().empty());
    EXPECT_EQ(again.GetInt("idioma"), 1);
    EXPECT_EQ(again.GetInt("primeraVez"), 1);
    EXPECT_EQ(again.GetInt("anotherKeyOfThisRun"), 2) << "a key set in this run is the game's";
    EXPECT_EQ(folder.Names(), std::set<std::string>{"preferences.json"});

    // The unknown keys kept are the first in key order, each with its value.
    const auto written = nlohmann::json::parse(ReadBytes(file));
    std::size_t kept = 0, unknownCount = 0;
    bool gap = false;
    // Integers come before texts, and the JSON library keeps object keys sorted, so this walk
    // follows the order in which keys are kept. The gap flag is not reset between the two kinds:
    // once an integer is dropped, no text may be kept either.
    for (const char* kind : {"ints", "texts"}) {
        for (const auto& [key, value] : planted[kind].items()) {
            if (key == "idioma") continue;
            ++unknownCount;
            const bool there = written[kind].contains(key);
            if (there) {
                EXPECT_FALSE(gap) << key << " kept after a key dropped";
                EXPECT_EQ(written[kind][key], value);
                ++kept;
            }
            gap = gap || !there;
        }
    }
    // Counts the lines about dropped keys. The failed-write and damaged-file messages start
    // differently, so they do not match this prefix.
    const std::size_t droppedLines = std::count_if(
        engine::Log::Instance().Lines().begin(), engine::Log::Instance().Lines().end(),
        [](const std::string& line) { return line.rfind("Preferences: ", 0) == 0; });
    if (GetParam().allKept) {
        EXPECT_EQ(kept, unknownCount);
        EXPECT_EQ(droppedLines, 0u);
    } else {
        EXPECT_LT(kept, unknownCount);
        EXPECT_GE(droppedLines, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesPlantedTest,
    ::testing::Values(
        PlantedPreferences{"TensOfThousandsOfIntegers",
                           [] {
                               nlohmann::json j = {{"ints", nlohmann::json::object()}};
                               // Each entry is "kNNNNNN":N, in the compact form.
                               std::size_t size = 12;
                               // The running size errs high, so the text stays under the limit:
                               // "k100000":0 with its comma takes 12 characters and is counted as
                               // 13. The 64 bytes held back leave room for the game's own key.
                               // Starting at 100000 gives the numbers the same width, so key order
                               // is also numeric order.
                               for (int i = 0; size < engine::Preferences::kMaxFileBytes - 64;
                                    ++i) {
                                   j["ints"]["k" + std::to_string(100000 + i)] = i;
                                   size += 12 + std::to_string(i).size();
                               }
                               return j;
                           },
                           false},
        PlantedPreferences{
            "TextsAsLargeAsTheFile",
            [] {
                // With "idioma" added, the compact text is 47 bytes under the limit: 1000 + (limit
                // - 1100) + 53 for keys and punctuation. If the huge "b" is dropped, the tiny "c"
                // must go too, although it would fit, because nothing may be kept after a gap.
                return nlohmann::json{
                    {"texts",
                     {{"a", std::string(1000, 'a')},
                      {"b", std::string(engine::Preferences::kMaxFileBytes - 1100, 'b')},
                      {"c", "c"}}}};
            },
            false},
        PlantedPreferences{"AFewUnknownKeys",
                           [] {
                               return nlohmann::json{{"ints", {{"other", 3}}},
                                                     {"texts", {{"note", "kept as it is"}}}};
                           },
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesTest, TheGamesOwnKeysPastTheLimitAreNotWritten) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    engine::Preferences prefs(file);
    ASSERT_TRUE(prefs.SetInt("a", 1));
    const auto before = ReadBytes(file);
    engine::Log::Instance().Clear();
    // The value alone is as long as the limit, so its key and quotes push the file past it. It was
    // set in this run, so it cannot be dropped like an unknown key and the whole write is refused.
    EXPECT_FALSE(prefs.SetText("huge", std::string(engine::Preferences::kMaxFileBytes, 'x')));
    EXPECT_EQ(prefs.GetText("huge").size(), engine::Preferences::kMaxFileBytes);
    // The earlier file must survive byte for byte, still holding "a", while the oversized text
    // lives on in memory only.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(engine::Log::Instance().Contains(
        "Preferences not written: the game's own keys pass the 1048576 bytes read back"));
}

}  // namespace
