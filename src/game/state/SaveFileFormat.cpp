/*
 * Converts a GameData record to and from its binary stream. Both directions walk kMembers, a table
 * built from the saved member list, so names, type bytes and values follow one order. Writer
 * appends to a growing buffer; Reader moves a cursor over the caller's bytes and keeps the first
 * error it meets. WriteGameDataStream and ReadGameDataStream must go through the same sequence of
 * fields, so a change to one needs the matching change in the other.
 */
#include "game/state/SaveFileFormat.h"

#include "engine/core/Math.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <variant>

namespace game {
namespace {

// Record types of the format.
constexpr std::uint8_t kSerializationHeader = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kObjectNull = 10;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;

// Binary types and primitive types used by the record.
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kBinaryTypeString = 1;
constexpr std::uint8_t kPrimitiveBoolean = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::uint8_t kPrimitiveSingle = 11;

// The ids the writer gives out. The reader takes other nonzero ids too, as long as they are
// distinct and used consistently.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// Written for a text member's record. The list has one such member, so the ids in a stream stay
// distinct; a second text row would need an id of its own.
constexpr std::int32_t kTextId = 3;

using MemberField = std::variant<std::int32_t GameData::*, float GameData::*, bool GameData::*,
                                 std::string GameData::*>;

// Ties a member's name in the stream to its place in GameData. The alternative held by `field`
// also decides the type bytes and how the value is written and read.
struct Member {
    std::string_view name;
    MemberField field;
};

// The record's members, in the order of the stream.
const std::array kMembers = {
#define GAME_SAVED_MEMBER(file, store, type, initial, range) Member{#file, &GameData::file},
    GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER
};

bool IsText(const Member& m) {
    return std::holds_alternative<std::string GameData::*>(m.field);
}

std::uint8_t BinaryTypeOf(const Member& m) {
    return IsText(m) ? kBinaryTypeString : kBinaryTypePrimitive;
}

// Call it for members that are not text: whatever is neither an int nor a float is reported as a
// boolean. A new alternative in MemberField needs its own case here.
std::uint8_t PrimitiveTypeOf(const Member& m) {
    if (std::holds_alternative<std::int32_t GameData::*>(m.field)) return kPrimitiveInt32;
    if (std::holds_alternative<float GameData::*>(m.field)) return kPrimitiveSingle;
    return kPrimitiveBoolean;
}

// ---- writing ----

class Writer {
  public:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void I32(std::int32_t v) {
        // Shifted as unsigned and sent lowest byte first: 1 becomes 01 00 00 00 and -1 becomes FF
        // FF FF FF.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void F32(float v) { I32(static_cast<std::int32_t>(engine::FloatBits(v))); }
    // The length as 7 bits per byte, low bits first, then the bytes.
    void Text(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        // The loop body runs at least once, so an empty text still gets its length byte, 0. The
        // high bit marks that more length bytes follow: 300 leaves 0x2C with 2 remaining, which
        // gives AC 02.
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            U8(length ? static_cast<std::uint8_t>(b | 0x80) : b);
        } while (length);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Moves the buffer out, so it has to be the last call on a Writer.
    std::vector<std::uint8_t> Take() { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
};

// ---- reading ----

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte settles how many continuation bytes follow, its own share of the code
        // point, and the smallest code point that needs this length.
        std::size_t extra;
        std::uint32_t cp;
        std::uint32_t min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // The lead byte itself counts among the bytes left, hence `<=`: a three-byte form with two
        // bytes left gives 2 <= 2 and is refused before anything past the end is read.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past the
        // last code point (F4 90 80 80 decodes to 0x110000) and the surrogate range.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Names the field being read, for an error message built only when reading fails.
struct Field {
    // Both are views, so the texts must outlive the Field. String literals and the names in
    // kMembers do.
    std::string_view what;
    std::string_view member;  // the record member it belongs to, if any

    Field(const char* w) : what(w) {}  // implicit: most fields are named by a plain text
    Field(std::string_view w, std::string_view m) : what(w), member(m) {}

    // Gives, for example, "the value of _monedas", or `what` alone when there is no member.
    std::string Text() const {
        std::string out(what);
        if (!member.empty()) out.append(" of ").append(member);
        return out;
    }
};

// A cursor over bytes it does not own. `at_` never passes the end, so `bytes_.size() - at_` cannot
// wrap around, and each read compares its need with that remainder before touching a byte.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return at_; }
    const std::string& Error() const { return error_; }

    // The first message stays, with the offset at the time of the call; later ones are dropped.
    // The result is false every time, so a read can end with `return Fail(...)`.
    bool Fail(const std::string& message) {
        if (error_.empty()) error_ = "at byte " + std::to_string(at_) + ": " + message;
        return false;
    }

    bool U8(std::uint8_t* out, const Field& f) {
        if (bytes_.size() - at_ < 1) return Fail("stream ends in " + f.Text());
        *out = bytes_[at_++];
        return true;
    }

    bool I32(std::int32_t* out, const Field& f) {
        if (bytes_.size() - at_ < 4) return Fail("stream ends in " + f.Text());
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        *out = static_cast<std::int32_t>(u);
        return true;
    }

    bool F32(float* out, const Field& f) {
        std::int32_t bits = 0;
        if (!I32(&bits, f)) return false;
        *out = engine::FloatFromBits(static_cast<std::uint32_t>(bits));
        return true;
    }

    // Checks a byte against the one expected.
    bool Expect(std::uint8_t expected, const Field& f) {
        // Remembered so that a mismatch is reported at the byte that was wrong and not at the one
        // after it.
        std::size_t start = at_;
        std::uint8_t b = 0;
        if (!U8(&b, f)) return false;
        if (b == expected) return true;
        at_ = start;
        return Fail("expected " + f.Text() + " " + std::to_string(expected) + ", found " +
                    std::to_string(b));
    }

    bool ExpectI32(std::int32_t expected, const Field& f) {
        std::size_t start = at_;
        std::int32_t v = 0;
        if (!I32(&v, f)) return false;
        if (v == expected) return true;
        // Goes back to the start of the number. The header id follows one type byte and a
        // four-byte root id, so a wrong one is reported at byte 5, not 9.
        at_ = start;
        return Fail("expected " + f.Text() + " " + std::to_string(expected) + ", found " +
                    std::to_string(v));
    }

    // A length-prefixed UTF-8 text, viewed in place (no copy of unchecked size).
    bool Text(std::string_view* out, const Field& f) {
        std::uint32_t length = 0;
        // Ends after five bytes at the latest, since the fifth is refused if its continuation bit
        // is set.
        for (int i = 0;; ++i) {
            if (bytes_.size() - at_ < 1) return Fail("stream ends in the length of " + f.Text());
            std::uint8_t b = bytes_[at_++];
            // Four bytes have supplied 28 bits, so the fifth has room for 4 more. Any of its upper
            // four bits would either overflow 32 bits or announce a sixth byte.
            if (i == 4 && (b & 0xF0)) {
                return Fail("the length of " + f.Text() + " is wider than 32 bits");
            }
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // The format's length is a signed 32-bit number, so a set top bit would mean a negative
        // one.
        if (length > 0x7FFFFFFFu) return Fail("the length of " + f.Text() + " is negative");
        // Must come before the view is made: a length beyond the remaining bytes would let it
        // reach outside the buffer.
        if (length > bytes_.size() - at_) {
            return Fail("the length of " + f.Text() + " (" + std::to_string(length) +
                        ") runs past the end");
        }
        *out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        // Checked before the cursor moves, so the error gives the offset where the text's bytes
        // begin.
        if (!IsValidUtf8(*out)) return Fail(f.Text() + " is not valid UTF-8");
        at_ += length;
        return true;
    }

    bool ExpectText(std::string_view expected, const Field& f) {
        std::size_t start = at_;
        std::string_view s;
        if (!Text(&s, f)) return false;
        if (s == expected) return true;
        // Back to the length prefix. `s` stays usable, since it views the stream's bytes and not
        // the cursor.
        at_ = start;
        // A text over 64 bytes is described by its size, which keeps a long one out of the error
        // message and the log.
        std::string found = s.size() <= 64 ? "\"" + std::string(s) + "\""
                                           : "a text of " + std::to_string(s.size()) + " bytes";
        return Fail("expected " + f.Text() + " \"" + std::string(expected) + "\", found " + found);
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// Reads one member's value into its field of `out`. The variant's alternative selects the branch
// at compile time; on false the reason is already in `r`. The two ids are needed to recognise a
// string record that reuses one of them.
bool ReadValue(Reader& r, const Member& m, std::int32_t rootId, std::int32_t libraryId,
               GameData* out) {
    const Field value("the value", m.name);
    return std::visit(
        [&](auto field) -> bool {
            using T = std::remove_reference_t<decltype(out->*field)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return r.I32(&(out->*field), value);
            } else if constexpr (std::is_same_v<T, float>) {
                return r.F32(&(out->*field), value);
            } else if constexpr (std::is_same_v<T, bool>) {
                std::uint8_t b = 0;
                if (!r.U8(&b, value)) return false;
                // Bytes other than 0 and 1 are an error instead of counting as true, as they would
                // hint that the cursor is out of step with the data.
                if (b > 1) {
                    return r.Fail(value.Text() + " is not a boolean (" + std::to_string(b) + ")");
                }
                out->*field = b == 1;
                return true;
            } else {
                std::uint8_t record = 0;
                if (!r.U8(&record, Field("the record type", m.name))) return false;
                // A null record is the type byte alone: no id or text follows, so reading must
                // stop here for this member.
                if (record == kObjectNull) {  // a text that was never set
                    (out->*field).clear();
                    return true;
                }
                if (record != kBinaryObjectString) {
                    return r.Fail("expected a string record for " + std::string(m.name) +
                                  ", found record type " + std::to_string(record));
                }
                std::int32_t id = 0;
                if (!r.I32(&id, Field("the object id", m.name))) return false;
                // An object id must be nonzero and unique in the stream. The value is otherwise
                // free and need not be kTextId.
                if (id == 0 || id == rootId || id == libraryId) {
                    return r.Fail("the string record of " + std::string(m.name) +
                                  " has an id already in use or zero (" + std::to_string(id) + ")");
                }
                std::string_view text;
                if (!r.Text(&text, value)) return false;
                (out->*field).assign(text);
                return true;
            }
        },
        m.field);
}

}  // namespace

std::vector<std::uint8_t> WriteGameDataStream(const GameData& data) {
    Writer w;
    w.U8(kSerializationHeader);
    w.I32(kRootId);
    w.I32(-1);  // header id
    w.I32(1);   // major version
    w.I32(0);   // minor version

    w.U8(kBinaryLibrary);
    w.I32(kLibraryId);
    w.Text(kGameDataLibraryName);

    w.U8(kClassWithMembersAndTypes);
    w.I32(kRootId);
    w.Text(kGameDataClassName);
    // The reader insists on exactly this count, so a stream written with a longer or shorter
    // member list is refused.
    w.I32(static_cast<std::int32_t>(kMembers.size()));
    for (const Member& m : kMembers)
        w.Text(m.name);
    // The type bytes for all members come first, then the extra primitive type bytes, which text
    // members do not have. With 20 members, one of them text, that makes 20 bytes followed by 19.
    for (const Member& m : kMembers)
        w.U8(BinaryTypeOf(m));
    for (const Member& m : kMembers) {
        if (!IsText(m)) w.U8(PrimitiveTypeOf(m));
    }
    // Closes the class description by pointing back at the library record; the values come
    // straight after it.
    w.I32(kLibraryId);

    for (const Member& m : kMembers) {
        std::visit(
            [&](auto field) {
                using T = std::remove_cvref_t<decltype(data.*field)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    w.I32(data.*field);
                } else if constexpr (std::is_same_v<T, float>) {
                    w.F32(data.*field);
                } else if constexpr (std::is_same_v<T, bool>) {
                    w.U8(data.*field ? 1 : 0);
                } else {
                    w.U8(kBinaryObjectString);
                    w.I32(kTextId);
                    w.Text(data.*field);
                }
            },
            m.field);
    }
    w.U8(kMessageEnd);
    return w.Take();
}

// Goes through the fields in the order WriteGameDataStream puts them out and stops at the first
// that does not fit. Ids are read from the stream and then required to match wherever they are
// referred to again.
GameDataReadResult ReadGameDataStream(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    GameDataReadResult result;
    // `data` is still unset at each use, so the result it returns tests as false and carries just
    // the error.
    auto failed = [&]() {
        result.error = r.Error();
        return result;
    };

    std::int32_t rootId = 0;
    if (!r.Expect(kSerializationHeader, "the header record type") ||
        !r.I32(&rootId, "the root id")) {
        return failed();
    }
    if (rootId == 0) {
        r.Fail("the root id is zero");
        return failed();
    }
    if (!r.ExpectI32(-1, "the header id") || !r.ExpectI32(1, "the major version") ||
        !r.ExpectI32(0, "the minor version")) {
        return failed();
    }

    std::int32_t libraryId = 0;
    std::string_view libraryName;
    if (!r.Expect(kBinaryLibrary, "the library record type") ||
        !r.I32(&libraryId, "the library id")) {
        return failed();
    }
    if (libraryId == 0 || libraryId == rootId) {
        r.Fail("the library id is zero or the root's (" + std::to_string(libraryId) + ")");
        return failed();
    }
    // Read to move past it and to check its length and encoding; the name itself is not compared
    // with ours.
    if (!r.Text(&libraryName, "the library name")) return failed();

    if (!r.Expect(kClassWithMembersAndTypes, "the class record type") ||
        !r.ExpectI32(rootId, "the class object id (the root id)") ||
        !r.ExpectText(kGameDataClassName, "the class name") ||
        !r.ExpectI32(static_cast<std::int32_t>(kMembers.size()), "the member count")) {
        return failed();
    }
    for (const Member& m : kMembers) {
        if (!r.ExpectText(m.name, "the member name")) return failed();
    }
    for (const Member& m : kMembers) {
        if (!r.Expect(BinaryTypeOf(m), Field("the binary type", m.name))) {
            return failed();
        }
    }
    for (const Member& m : kMembers) {
        if (IsText(m)) continue;
        if (!r.Expect(PrimitiveTypeOf(m), Field("the primitive type", m.name))) {
            return failed();
        }
    }
    if (!r.ExpectI32(libraryId, "the class's library id")) return failed();

    // Filled apart from `result` and moved in after the end record has been seen, so a stream that
    // breaks off halfway never yields a partly read career.
    GameData data;
    for (const Member& m : kMembers) {
        if (!ReadValue(r, m, rootId, libraryId, &data)) return failed();
    }
    if (!r.Expect(kMessageEnd, "the message end record type")) return failed();

    result.data = std::move(data);
    // The cursor now stands just behind the end record, so its offset is the stream's length,
    // whatever the buffer holds after it.
    result.streamBytes = r.Offset();
    return result;
}

}  // namespace game
