/*
 * Turns a career into one file on disk and back. Load reads a bounded start of the file, has
 * ReadGameDataStream parse it, and passes a parsed record through BringIntoRange before handing it
 * out; a file that cannot be read or parsed is moved aside instead. Save goes the other way, from
 * record to bytes to an atomic replacement. The ranges come from the member list, which
 * BringIntoRange expands into one RangeCheck call per member, twice over.
 */
#include "game/state/SaveFile.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/state/SaveFileFormat.h"

namespace game {

// Keeps the address of `calls`, not a copy, so the object passed in must outlive this SaveFile.
SaveFile::SaveFile(std::filesystem::path folder, const engine::FileSystemCalls& calls)
    : path_(std::move(folder) / kFileName), calls_(&calls) {}

SaveFile::LoadResult SaveFile::Load() const {
    engine::RemoveStaleTemporaries(path_);
    LoadResult result;
    engine::FileReadError readError;
    std::optional<std::vector<std::uint8_t>> bytes =
        engine::ReadFileStart(path_, kMaxStreamBytes, &readError);
    // Just a missing file ends here. Any other read error goes on to the damaged path below, with
    // the reader's own message as the problem.
    if (!bytes && readError.kind == engine::FileReadError::Kind::Missing) {
        engine::DebugLog("File not found");
        result.status = Status::Missing;
        return result;
    }
    if (bytes) {
        GameDataReadResult stream = ReadGameDataStream(*bytes);
        if (stream) {
            result.status = Status::Loaded;
            result.data = std::move(*stream.data);
            const std::vector<std::string> changed = BringIntoRange(result.data);
            if (!changed.empty()) {
                std::string line = "Save file values brought into range:";
                for (std::size_t i = 0; i < changed.size(); ++i)
                    line += (i ? ", " : " ") + changed[i];
                engine::DebugLog(line);
            }
            return result;
        }
        result.problem = stream.error;
        // A full buffer means the file may go on past the read limit, so the limit is added to the
        // parser's message.
        if (bytes->size() == kMaxStreamBytes) {
            result.problem +=
                " (no end record within the first " + std::to_string(kMaxStreamBytes) + " bytes)";
        }
    } else {
        result.problem = readError.message;
    }

    // Keep the damaged file: the next save would otherwise replace the only copy of a
    // career that a better reader might still recover.
    result.status = Status::Damaged;
    engine::DebugLog("Save file damaged");
    engine::DebugLog("Save file problem: " + result.problem);
    std::string keepError;
    result.keptAsideAs = engine::KeepAside(path_, &keepError);
    if (result.keptAsideAs.empty()) {
        engine::DebugLog("Save file could not be kept aside: " + keepError);
    } else {
        engine::DebugLog("Save file kept aside as " + result.keptAsideAs.string());
    }
    return result;
}

bool SaveFile::Save(const GameData& data, SaveFailure* failure) const {
    std::vector<std::uint8_t> bytes = WriteGameDataStream(data);
    std::string error;
    int cause = 0;
    // `failure` is written on this path alone; after a successful save it keeps whatever the
    // caller had in it.
    if (!engine::WriteFileAtomically(path_, bytes, *calls_, &error, &cause)) {
        engine::DebugLog("Save file not written: " + error);
        if (failure) *failure = SaveFailure{cause, error};
        return false;
    }
    return true;
}

namespace {

std::string Shown(std::int32_t v) {
    return std::to_string(v);
}

// Streamed rather than passed to std::to_string, which would give 0.5 as "0.500000"; here it reads
// "0.5", and a very large value gets an exponent.
std::string Shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The kinds of range a saved member may have (SavedMembers.h).
struct Unchecked {};
template <class T>
struct Within {
    T low;
    T high;
};
template <class T>
struct OrElse {
    T low;
    T high;
    T otherwise;
};
// Same shape as Within, but a type of its own: the type picks the RangeCheck overload and with it
// the pass in which the range is applied.
template <class T>
struct WithinMember {
    T low;
    T high;
};
// Spelt out: not every compiler of ours deduces an aggregate's type from its values.
template <class T>
Within(T, T) -> Within<T>;
template <class T>
OrElse(T, T, T) -> OrElse<T>;
template <class T>
WithinMember(T, T) -> WithinMember<T>;

// Brings one member into its range, noting "member old -> new" for each change. A range
// bound by another member is applied in a second pass, once every member's own range
// holds, so the bound it reads is already a sound one.
class RangeCheck {
  public:
    RangeCheck(bool secondPass, std::vector<std::string>& changed)
        : secondPass_(secondPass), changed_(&changed) {}

    // Takes a member of whatever type, so the text row compiles although Shown has no overload for
    // it.
    template <class V>
    void operator()(V&, std::string_view, Unchecked) const {}

    template <class T>
    void operator()(T& value, std::string_view name, Within<T> range) const {
        if (!secondPass_) Clamp(value, name, range.low, range.high);
    }
    // The bound is read from the record when the row is evaluated. With a power of 90 and a
    // highest power of 500, the first pass sets the highest to 100 and the second leaves the 90
    // alone.
    template <class T>
    void operator()(T& value, std::string_view name, WithinMember<T> range) const {
        if (secondPass_) Clamp(value, name, range.low, range.high);
    }
    // Replaces instead of clamping: a highest power of 10 becomes 100, the row's third value, not
    // the lower bound 20.
    template <class T>
    void operator()(T& value, std::string_view name, OrElse<T> range) const {
        // Written so that a NaN is outside too.
        if (!secondPass_ && !(value >= range.low && value <= range.high))
            Set(value, name, range.otherwise);
    }

  private:
    template <class T>
    void Clamp(T& value, std::string_view name, T low, T high) const {
        // Negated so that a NaN, for which every comparison is false, ends up at the low bound.
        if (!(value >= low)) {
            Set(value, name, low);
        } else if (value > high) {
            Set(value, name, high);
        }
    }
    template <class T>
    void Set(T& value, std::string_view name, T brought) const {
        // The note must be made before the assignment, while `value` still holds the old number.
        changed_->push_back(std::string(name) + " " + Shown(value) + " -> " + Shown(brought));
        value = brought;
    }

    bool secondPass_;
    std::vector<std::string>* changed_;
};

constexpr std::int32_t kLargestInt = std::numeric_limits<std::int32_t>::max();
// As an upper bound this shuts out infinity, which compares greater than it.
constexpr float kLargestFloat = std::numeric_limits<float>::max();

}  // namespace

std::vector<std::string> SaveFile::BringIntoRange(GameData& d) {
    std::vector<std::string> changed;
    for (bool secondPass : {false, true}) {
        const RangeCheck check(secondPass, changed);
// The row's range is pasted in as written and names `d` and SaveFile's constants unqualified, so
// the parameter must stay called `d` and this must stay a member of SaveFile.
#define GAME_SAVED_MEMBER(file, store, type, initial, range) check(d.file, #file, range);
        GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER
    }
    return changed;
}

bool SaveFile::Remove() const {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    // std::filesystem::remove sets no error for a file that does not exist, so deleting an absent
    // save counts as success.
    if (ec) {
        engine::DebugLog("Save file not deleted: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace game
