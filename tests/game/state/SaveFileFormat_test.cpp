/*
 * Checks the save-stream writer and reader against bytes laid out by hand, so that a mistake
 * shared by both cannot hide behind a round trip. One literal holds the complete stream of a new
 * career, and HandStream builds a stream from separate fields, which the parameterized cases
 * change before Build() hands the bytes to the reader. Accepted variants must yield the expected
 * career or text; damaged ones must fail with a message that begins with a byte position.
 * Truncation at every length and seeded random edits then try damage that no named case describes.
 */
#include "game/state/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <random>

#include "game/state/support/HandStream.h"

namespace {

using game::GameData;
using testing_support::HandStream;
using Bytes = std::vector<std::uint8_t>;

// The view carries its own length, which matters because the literal is full of zero bytes:
// building from a plain char pointer would stop at the very first byte, the header type 0.
Bytes FromLiteral(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// The stream of a new career, byte by byte.
constexpr char kInitialLiteral[] =
    // header: type 0, root id 1, header id -1, version 1.0
    "\x00"
    "\x01\x00\x00\x00"
    "\xff\xff\xff\xff"
    "\x01\x00\x00\x00"
    "\x00\x00\x00\x00"
    // library: type 12, id 2, name of 63 bytes
    "\x0c"
    "\x02\x00\x00\x00"
    "\x3f"
    "Minigolf, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
    // class with members and types: type 5, object id 1, name, 20 members
    "\x05"
    "\x01\x00\x00\x00"
    "\x08GameData"
    "\x14\x00\x00\x00"
    "\x0c_nivelPlayer"
    "\x11_nivelExperiencia"
    "\x14_nivelExperienciaMax"
    "\x0c_powerPlayer"
    "\x0f_powerPlayerMax"
    "\x06_world"
    "\x06_tiros"
    "\x0f_bolasCompradas"
    "\x0d_rateMostrado"
    "\x16_primerNivelCompletado"
    "\x12_tutorial1Mostrado"
    "\x1f_tutorialSeleccionBolasMostrado"
    "\x1e_tutorialDesafioDiarioMostrado"
    "\x08_monedas"
    "\x06_rango"
    "\x0f_estrellasRango"
    "\x11_estrellasTotales"
    "\x16_desafioDiarioIniciado"
    "\x14_desafioDiarioJugado"
    "\x14_tiempoDesafioDiario"
    // binary types: 19 primitive, 1 string
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x01"
    // primitive types: int32, single, single, 5 int32, 5 boolean, 4 int32, 2 boolean
    "\x08\x0b\x0b\x08\x08\x08\x08\x08\x01\x01\x01\x01\x01\x08\x08\x08\x08\x01\x01"
    // library id
    "\x02\x00\x00\x00"
    // values
    "\x01\x00\x00\x00"  // level 1
    "\x00\x00\x00\x00"  // experience 0
    "\x00\x00\xc8\x42"  // of 100
    "\x14\x00\x00\x00"  // power 20
    "\x64\x00\x00\x00"  // of 100
    "\x00\x00\x00\x00"  // world 0
    "\x02\x00\x00\x00"  // 2 balls
    "\x01\x00\x00\x00"  // 1 bought ball
    "\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00"  // coins
    "\x00\x00\x00\x00"  // rank
    "\x00\x00\x00\x00"  // stars in rank
    "\x00\x00\x00\x00"  // stars in all
    "\x00\x00"
    // the text: string record, object id 3, empty
    "\x06"
    "\x03\x00\x00\x00"
    "\x00"
    // message end
    "\x0b";
// Counted by hand: 17 header, 69 library, 406 class, 55 values, 6 text, 1 end.
constexpr std::size_t kInitialStreamSize = 17 + 69 + 406 + 55 + 6 + 1;
// The size of the array includes the terminating zero that the compiler appends, so one is
// subtracted to keep it out of the stream.
const Bytes kInitialStream =
    FromLiteral(std::string_view(kInitialLiteral, sizeof kInitialLiteral - 1));

// Most numbers differ from a new career's and the booleans are mixed, so a value written in a
// neighbour's place tends to show. 12.5 and 340 have exact float forms, which lets the tests
// compare whole records with ==.
GameData ChallengeCareer() {
    return GameData{._nivelPlayer = 7,
                    ._nivelExperiencia = 12.5f,
                    ._nivelExperienciaMax = 340.0f,
                    ._powerPlayer = 45,
                    ._powerPlayerMax = 100,
                    ._world = 3,
                    ._tiros = 4,
                    ._bolasCompradas = 1,
                    ._rateMostrado = true,
                    ._primerNivelCompletado = true,
                    ._tutorial1Mostrado = false,
                    ._tutorialSeleccionBolasMostrado = true,
                    ._tutorialDesafioDiarioMostrado = false,
                    ._monedas = 1234,
                    ._rango = 2,
                    ._estrellasRango = 3,
                    ._estrellasTotales = 17,
                    ._desafioDiarioIniciado = true,
                    ._desafioDiarioJugado = false,
                    ._tiempoDesafioDiario = "12/31/2026 11:59:59 PM"};
}

// The same career as ChallengeCareer(), but encoded by hand and without the writer under test. The
// two must be changed together, since the tests expect them to describe one record.
HandStream ChallengeHandStream() {
    HandStream s;
    // Values are little-endian and unpadded: 1234 is 0x04D2, stored as D2 04 00 00. The eight
    // four-byte values before the booleans fill offsets 0 to 31, so values[32], which the
    // BooleanValue case sets to 2, is the first boolean, _rateMostrado.
    s.values = {
        0x07, 0x00, 0x00, 0x00,        // level 7
        0x00, 0x00, 0x48, 0x41,        // experience 12.5
        0x00, 0x00, 0xAA, 0x43,        // of 340
        0x2D, 0x00, 0x00, 0x00,        // power 45
        0x64, 0x00, 0x00, 0x00,        // of 100
        0x03, 0x00, 0x00, 0x00,        // world 3
        0x04, 0x00, 0x00, 0x00,        // 4 balls
        0x01, 0x00, 0x00, 0x00,        // 1 bought ball
        0x01, 0x01, 0x00, 0x01, 0x00,  // rate, first level, tutorial 1, balls, challenge
        0xD2, 0x04, 0x00, 0x00,        // 1234 coins
        0x02, 0x00, 0x00, 0x00,        // rank 2
        0x03, 0x00, 0x00, 0x00,        // 3 stars in rank
        0x11, 0x00, 0x00, 0x00,        // 17 stars
        0x01, 0x00,                    // challenge started, not played
    };
    // These 22 ASCII bytes need a length prefix of 0x16. With the message end, 23 bytes follow
    // that prefix, so the prefix 0x18 (24) of the TextBeyondEnd case asks for one byte more than
    // the input holds.
    s.text = "12/31/2026 11:59:59 PM";
    return s;
}

// Three independent sources must agree on the new career: the literal, the default HandStream and
// the writer given a default GameData. A change to any default in GameData therefore fails here.
TEST(SaveFileFormatTest, WritesANewCareerExactlyAsLaidOut) {
    // The hand count is 554 bytes. It is checked first, because a slip in the literal would make
    // the comparisons below meaningless.
    ASSERT_EQ(kInitialStream.size(), kInitialStreamSize);
    EXPECT_EQ(HandStream().Build(), kInitialStream);
    EXPECT_EQ(game::WriteGameDataStream(GameData()), kInitialStream);

    // Reading goes back from the literal rather than from the writer's output, so the reader is
    // tested on its own.
    game::GameDataReadResult read = game::ReadGameDataStream(kInitialStream);
    // An ASSERT, not an EXPECT, because the next line dereferences the data, which a failed read
    // does not promise to hold.
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.data, GameData());
    // With nothing after the message end, the reported stream length is the whole input; the
    // in-place rewrite test covers the case where it is less.
    EXPECT_EQ(read.streamBytes, kInitialStream.size());
}

TEST(SaveFileFormatTest, WritesEveryValueInItsPlace) {
    Bytes expected = ChallengeHandStream().Build();
    // The values have fixed widths, so the text alone changes the size: 554 + 22 = 576 bytes. The
    // length prefix stays one byte because 22 is below 128.
    ASSERT_EQ(expected.size(), kInitialStream.size() + 22);
    EXPECT_EQ(game::WriteGameDataStream(ChallengeCareer()), expected);

    game::GameDataReadResult read = game::ReadGameDataStream(expected);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.data, ChallengeCareer());
}

TEST(SaveFileFormatTest, ReadsTheShorterStreamOfAnOldInPlaceRewrite) {
    // An old game rewrote the file from its start without shortening it: a 20-character
    // text over a 22-character one leaves 2 stale bytes after the message end.
    Bytes file = game::WriteGameDataStream(ChallengeCareer());
    GameData shorter = ChallengeCareer();
    // Two digits fewer than the original, in the month and in the hour: 20 characters instead of
    // 22.
    shorter._tiempoDesafioDiario = "1/31/2026 1:59:59 PM";
    Bytes rewrite = game::WriteGameDataStream(shorter);
    // Overwrites the front only, so the vector keeps its 576 bytes while the new stream takes 574.
    // The two left over are the old text's final M and the old message end, which means the file
    // now holds two message-end bytes.
    std::copy(rewrite.begin(), rewrite.end(), file.begin());
    ASSERT_EQ(file.size(), rewrite.size() + 2);

    game::GameDataReadResult read = game::ReadGameDataStream(file);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.data->_tiempoDesafioDiario, "1/31/2026 1:59:59 PM");
    // The reader has to report where the first message end lies, not the size of the file it was
    // given.
    EXPECT_EQ(read.streamBytes, rewrite.size());
}

// Streams the .NET formatter could have written for this record, all readable.
struct AcceptedCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and use only
    // characters GoogleTest allows there.
    const char* name;
    // Edits the challenge career's stream before it is built. A plain function pointer is enough
    // because the lambdas capture nothing.
    void (*change)(HandStream&);
    // Receives the record that was read; SameCareer serves the cases whose change must not affect
    // any value.
    void (*check)(const GameData&);
};

class SaveFileFormatAcceptTest : public ::testing::TestWithParam<AcceptedCase> {};

// Starts from the challenge career rather than a new one, so that a reader which merely returned
// default values would not pass.
TEST_P(SaveFileFormatAcceptTest, ReadsIt) {
    HandStream s = ChallengeHandStream();
    GetParam().change(s);
    game::GameDataReadResult read = game::ReadGameDataStream(s.Build());
    ASSERT_TRUE(read) << read.error;
    GetParam().check(*read.data);
}

void SameCareer(const GameData& d) {
    EXPECT_EQ(d, ChallengeCareer());
}

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures; without it the struct would be shown as raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileFormatAcceptTest,
    ::testing::Values(
        AcceptedCase{"TrailingBytes",
                     [](HandStream& s) {
                         // The tail begins with another message-end byte and ends with a string
                         // record's type, so a reader that kept parsing after the first end would
                         // stumble over it.
                         s.trailing = {0x0B, 0xFF, 0x00, 0x06};
                     },
                     SameCareer},
        AcceptedCase{"OtherLibraryName",
                     [](HandStream& s) {
                         // The library name may vary, while the class name may not: compare the
                         // ClassName cases among the rejected streams.
                         s.libraryName =
                             "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
                             "PublicKeyToken=null";
                     },
                     SameCareer},
        AcceptedCase{"EmptyLibraryName", [](HandStream& s) { s.libraryName = ""; }, SameCareer},
        AcceptedCase{"LongLibraryName",
                     [](HandStream& s) { s.libraryName = std::string(300, 'L'); }, SameCareer},
        AcceptedCase{"OtherObjectIds",
                     [](HandStream& s) {
                         // Root and class id name the same object and have to move together; the
                         // ClassIdNotRoot case shows that a mismatch is refused.
                         s.rootId = s.classId = 7;
                         // The class refers to its library by this id, so both places change, and
                         // 9 stays clear of the root's 7.
                         s.libraryId = s.classLibraryId = 9;
                         // Needs to differ from both the root id and the library id, as the
                         // TextIdIsRoot and TextIdIsLibrary cases require.
                         s.textId = 12;
                     },
                     SameCareer},
        AcceptedCase{"OverlongLengthPrefix",
                     [](HandStream& s) {
                         // Each prefix byte gives seven bits, lowest first, and its high bit says
                         // that another follows. 0x96 gives 22 and the next two add zero, so three
                         // bytes state the length that 0x16 states in one.
                         s.textPrefix = HandStream::Bytes{0x96, 0x80, 0x00};
                     },
                     SameCareer},
        AcceptedCase{"NullText", [](HandStream& s) { s.textType = 10; },
                     [](const GameData& d) { EXPECT_EQ(d._tiempoDesafioDiario, ""); }},
        AcceptedCase{"NonAsciiText", [](HandStream& s) { s.text = "mañana \u2600 \U0001F3CC"; },
                     [](const GameData& d) {
                         // The three non-ASCII characters take two, three and four bytes in UTF-8,
                         // so each multi-byte length is accepted once.
                         EXPECT_EQ(d._tiempoDesafioDiario, "mañana \u2600 \U0001F3CC");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileFormatTest, LongTextsRoundTrip) {
    // Lengths sit around the points where the prefix grows: 127 is the last to fit in one byte,
    // 128 the first to need two, and 16384 the first to need three.
    for (std::size_t length : {127u, 128u, 300u, 16384u, 40000u}) {
        GameData data;
        data._tiempoDesafioDiario = std::string(length, 'x');
        game::GameDataReadResult read = game::ReadGameDataStream(game::WriteGameDataStream(data));
        ASSERT_TRUE(read) << length << ": " << read.error;
        EXPECT_EQ(*read.data, data);
    }
}

struct DamagedCase {
    const char* name;
    // Breaks one rule of the format. Where two fields must agree, as with the root and class ids,
    // the case sets both, so that the mismatch is not what gets it refused.
    void (*damage)(HandStream&);
};

class SaveFileFormatRejectTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SaveFileFormatRejectTest, RejectsItWithAReason) {
    HandStream s = ChallengeHandStream();
    GetParam().damage(s);
    game::GameDataReadResult read = game::ReadGameDataStream(s.Build());
    EXPECT_FALSE(read);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(read.error.rfind("at byte ", 0), 0u) << read.error;
}

using HB = HandStream::Bytes;

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// The prefix cases, with seven bits per byte: five FF bytes never end the number; 80 80 80 80 10
// sets bit 32, one too many; FF FF FF FF 0F is 0xFFFFFFFF, or -1 as a signed length; FF FF FF FF
// 07 is 2147483647, a legal number far beyond the input; FF FF 03 is 65535, modest but still
// longer than the stream.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileFormatRejectTest,
    ::testing::Values(
        DamagedCase{"HeaderType", [](HandStream& s) { s.headerType = 1; }},
        DamagedCase{"RootIdZero", [](HandStream& s) { s.rootId = s.classId = 0; }},
        DamagedCase{"HeaderId", [](HandStream& s) { s.headerId = 0; }},
        DamagedCase{"MajorVersion", [](HandStream& s) { s.majorVersion = 2; }},
        DamagedCase{"MinorVersion", [](HandStream& s) { s.minorVersion = 1; }},
        DamagedCase{"LibraryType", [](HandStream& s) { s.libraryType = 13; }},
        DamagedCase{"LibraryIdIsRoot", [](HandStream& s) { s.libraryId = s.classLibraryId = 1; }},
        DamagedCase{"PrefixAllHighBits",
                    [](HandStream& s) { s.libraryNamePrefix = HB{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}; }},
        DamagedCase{"PrefixBeyond32Bits",
                    [](HandStream& s) { s.libraryNamePrefix = HB{0x80, 0x80, 0x80, 0x80, 0x10}; }},
        DamagedCase{"PrefixNegative",
                    [](HandStream& s) { s.libraryNamePrefix = HB{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}; }},
        DamagedCase{"PrefixHuge",
                    [](HandStream& s) { s.libraryNamePrefix = HB{0xFF, 0xFF, 0xFF, 0xFF, 0x07}; }},
        DamagedCase{"PrefixBeyondEnd",
                    [](HandStream& s) { s.libraryNamePrefix = HB{0xFF, 0xFF, 0x03}; }},
        DamagedCase{"ClassType", [](HandStream& s) { s.classType = 4; }},
        DamagedCase{"ClassTypeWithId", [](HandStream& s) { s.classType = 1; }},
        DamagedCase{"ClassIdNotRoot", [](HandStream& s) { s.classId = 2; }},
        DamagedCase{"ClassName", [](HandStream& s) { s.className = "GameDatb"; }},
        DamagedCase{"ClassNameCase", [](HandStream& s) { s.className = "gamedata"; }},
        DamagedCase{"ClassNameNamespaced", [](HandStream& s) { s.className = "Game.GameData"; }},
        DamagedCase{"MemberCountLess", [](HandStream& s) { s.memberCount = 19; }},
        DamagedCase{"MemberCountMore", [](HandStream& s) { s.memberCount = 21; }},
        DamagedCase{"MemberCountNegative", [](HandStream& s) { s.memberCount = -1; }},
        DamagedCase{"MemberCountHuge", [](HandStream& s) { s.memberCount = 0x7FFFFFFF; }},
        DamagedCase{"MemberName", [](HandStream& s) { s.memberNames[5] = "_World"; }},
        DamagedCase{"MemberNameLast", [](HandStream& s) { s.memberNames[19] = "_tiempo"; }},
        DamagedCase{"MembersSwapped",
                    [](HandStream& s) { std::swap(s.memberNames[0], s.memberNames[3]); }},
        DamagedCase{"MemberMissing",
                    [](HandStream& s) { s.memberNames.erase(s.memberNames.begin() + 8); }},
        DamagedCase{"BinaryTypeOfNumber", [](HandStream& s) { s.binaryTypes[0] = 1; }},
        DamagedCase{"BinaryTypeOfText", [](HandStream& s) { s.binaryTypes[19] = 0; }},
        DamagedCase{"BinaryTypeObject", [](HandStream& s) { s.binaryTypes[19] = 2; }},
        DamagedCase{"PrimitiveTypeOfInt", [](HandStream& s) { s.primitiveTypes[0] = 9; }},
        DamagedCase{"PrimitiveTypeOfSingle", [](HandStream& s) { s.primitiveTypes[1] = 6; }},
        DamagedCase{"PrimitiveTypeOfBoolean", [](HandStream& s) { s.primitiveTypes[18] = 2; }},
        DamagedCase{"ClassLibraryId", [](HandStream& s) { s.classLibraryId = 3; }},
        DamagedCase{"BooleanValue", [](HandStream& s) { s.values[32] = 2; }},
        DamagedCase{"TextRecordType", [](HandStream& s) { s.textType = 7; }},
        DamagedCase{"TextAsReference", [](HandStream& s) { s.textType = 9; }},
        DamagedCase{"TextIdZero", [](HandStream& s) { s.textId = 0; }},
        DamagedCase{"TextIdIsRoot", [](HandStream& s) { s.textId = 1; }},
        DamagedCase{"TextIdIsLibrary", [](HandStream& s) { s.textId = 2; }},
        DamagedCase{"TextBeyondEnd", [](HandStream& s) { s.textPrefix = HB{0x18}; }},
        DamagedCase{"TextBadUtf8", [](HandStream& s) { s.text = "12/31\xC3\x28"; }},
        DamagedCase{"TextOverlongUtf8", [](HandStream& s) { s.text = "\xC0\xAF"; }},
        DamagedCase{"TextSurrogateUtf8", [](HandStream& s) { s.text = "\xED\xA0\x80"; }},
        DamagedCase{"TextTruncatedUtf8", [](HandStream& s) { s.text = "abc\xE2\x98"; }},
        DamagedCase{"LibraryNameBadUtf8", [](HandStream& s) { s.libraryName = "\xFF"; }},
        DamagedCase{"EndType", [](HandStream& s) { s.endType = 0; }},
        DamagedCase{"EndMissing",
                    [](HandStream& s) {
                        // A string record's type stands where the message end is required, and the
                        // input stops there.
                        s.endType = 6;  // and nothing after it
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileFormatTest, RejectsEveryTruncation) {
    for (const Bytes& full : {kInitialStream, ChallengeHandStream().Build()}) {
        // The full length is left out because that stream is valid. The longest cut lacks just the
        // message-end byte, so a reader that did not insist on it would fail here.
        for (std::size_t length = 0; length < full.size(); ++length) {
            Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
            game::GameDataReadResult read = game::ReadGameDataStream(cut);
            ASSERT_FALSE(read) << "cut at " << length;
            ASSERT_FALSE(read.error.empty());
        }
    }
}

// Random damage must never crash or read out of bounds (the sanitizer build checks the
// latter); whatever is accepted must have its message end inside the input.
TEST(SaveFileFormatTest, SurvivesRandomDamage) {
    // A fixed seed, together with a generator whose output the C++ standard defines, repeats the
    // same damage in each run, so a failing round can be reproduced.
    std::mt19937 random(20260307);
    const Bytes valid = ChallengeHandStream().Build();
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes = valid;
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The modulo needs a size above zero. The stream starts at 576 bytes and at most four
            // edits remove one byte each, so it stays far from empty.
            std::size_t at = random() % bytes.size();
            switch (random() % 4) {
                case 0:
                    // May happen to write the value already there, so a round can leave the stream
                    // intact.
                    bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 1:
                    // Flips exactly one bit, which reaches near misses such as a type or a length
                    // that is off by a power of two.
                    bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                    break;
                case 2:
                    // Shifts the bytes behind it forward, so later fields are read from the wrong
                    // offset.
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    // Inserts before an existing byte, since the position is below the size;
                    // nothing is appended after the message end.
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<std::uint8_t>(random()));
                    break;
            }
            if (bytes.empty()) bytes.push_back(0);
        }
        game::GameDataReadResult read = game::ReadGameDataStream(bytes);
        // Neither outcome is demanded: damage to a value or to the library name can still give a
        // well-formed stream. Only the promises that go with each outcome are checked.
        if (read) {
            ASSERT_LE(read.streamBytes, bytes.size());
        } else {
            ASSERT_FALSE(read.error.empty());
        }
    }
}

}  // namespace
