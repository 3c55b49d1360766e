/*
 * Reads the settings file into two maps once, in the constructor, and writes the whole file again
 * from them on every set. Loading is all or nothing: Parse reports the first bad entry, and Load
 * then drops everything and goes on with defaults. SetInt and SetText enter the key in known_
 * before they call Store, which needs that to tell the game's keys from others. Store places the
 * known keys first and fits the others into the room left, trimming the maps along with the file.
 */
#include "engine/platform/Preferences.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Parses the file's content; an error text when it is not a preferences file.
std::string Parse(const std::vector<std::uint8_t>& bytes,
                  std::map<std::string, int, std::less<>>* ints,
                  std::map<std::string, std::string, std::less<>>* texts) {
    // Syntax errors come back as a discarded value rather than an exception.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return "not valid JSON";
    if (!root.is_object()) return "not a JSON object";
    // An absent section is accepted and leaves its map empty; only one of the wrong type is an
    // error.
    if (auto it = root.find("ints"); it != root.end()) {
        if (!it->is_object()) return "\"ints\" is not an object";
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number_integer()) return "integer \"" + key + "\" is not an integer";
            // The two storage kinds are checked apart. 18446744073709551615 is held unsigned and
            // would turn into -1 if read as int64_t, passing the range check.
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <=
                                  static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return "integer \"" + key + "\" is out of range";
            (*ints)[key] = static_cast<int>(value.get<std::int64_t>());
        }
    }
    if (auto it = root.find("texts"); it != root.end()) {
        if (!it->is_object()) return "\"texts\" is not an object";
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) return "text \"" + key + "\" is not a string";
            (*texts)[key] = value.get<std::string>();
        }
    }
    return {};
}

}  // namespace

// known_ is filled before Load, but loading does not use it: unknown keys are read too, and only
// Store treats them differently.
Preferences::Preferences(std::filesystem::path file, std::vector<std::string> knownKeys)
    : file_(std::move(file)), known_(knownKeys.begin(), knownKeys.end()) {
    Load();
}

void Preferences::Load() {
    RemoveStaleTemporaries(*file_);
    FileReadError readError;
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadWholeFile(*file_, kMaxFileBytes, &readError);
    std::string problem;
    if (bytes) {
        problem = Parse(*bytes, &ints_, &texts_);
    } else if (readError.kind == FileReadError::Kind::Missing) {
        // No file yet is the normal first start, so nothing is logged and the maps stay empty.
        return;
    } else {
        problem = readError.message;
    }
    if (problem.empty()) return;

    // Parse fills the maps as it goes, so entries ahead of the bad one are already in them.
    ints_.clear();
    texts_.clear();
    std::string keepError;
    // Has to happen while loading, because the next set replaces whatever stands at file_.
    keptAsideAs_ = KeepAside(*file_, &keepError);
    if (keptAsideAs_.empty()) {
        DebugLog("Preferences file damaged (" + problem + "); could not keep it aside (" +
                 keepError + "); using defaults");
    } else {
        DebugLog("Preferences file damaged (" + problem + "); kept aside as " +
                 keptAsideAs_.string() + "; using defaults");
    }
}

// An absent key and a stored 0 give the same result; HasInt tells them apart.
int Preferences::GetInt(std::string_view key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

std::string Preferences::GetText(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

bool Preferences::HasInt(std::string_view key) const {
    return ints_.find(key) != ints_.end();
}

bool Preferences::HasText(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}

// Setting a key makes it known for both kinds, so a text of the same name loaded from the file is
// no longer dropped for lack of room either.
bool Preferences::SetInt(std::string_view key, int value) {
    if (!known_.contains(key)) known_.emplace(key);
    auto it = ints_.find(key);
    if (it == ints_.end()) {
        ints_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    return Store();
}

bool Preferences::SetText(std::string_view key, std::string_view value) {
    if (!known_.contains(key)) known_.emplace(key);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        texts_.emplace(std::string(key), std::string(value));
    } else {
        it->second.assign(value);
    }
    return Store();
}

bool Preferences::Known(const std::string& key) const {
    return known_.contains(key);
}

namespace {

// Uses the same error handler as the file text in Store, so invalid bytes are counted at their
// replaced length.
std::string Dumped(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What one more entry adds to an object of the file at most: its line's indent, the key, ": ",
// the value and ",\n", and the lines an empty object opens when it gets its first entry.
std::size_t EntryBytes(const std::string& key, const Json& value) {
    // The first entry costs exactly 10 extra: a newline, 4 spaces, ": ", a newline and 2 spaces.
    // Key a with value 5 gives 10 + 3 + 1 = 14. Later entries need 8, so the sum never falls
    // short.
    return 10 + Dumped(Json(key)).size() + Dumped(value).size();
}

}  // namespace

bool Preferences::Store() {
    // Without a file the values live in memory only, which counts as success.
    if (!file_) return true;
    auto text = [](const Json& root) {
        return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    };
    // Both sections are created even when empty; EntryBytes counts on their braces being there
    // already.
    Json root = {{"ints", Json::object()}, {"texts", Json::object()}};
    for (const auto& [key, value] : ints_)
        if (Known(key)) root["ints"][key] = value;
    for (const auto& [key, value] : texts_)
        if (Known(key)) root["texts"][key] = value;
    std::string written = text(root);
    // Checked before anything is dropped, so on this path the maps and the old file are left
    // untouched.
    if (written.size() > kMaxFileBytes) {
        DebugLog("Preferences not written: the game's own keys pass the " +
                 std::to_string(kMaxFileBytes) + " bytes read back");
        return false;
    }
    // Keys from elsewhere fill what room is left, in key order; the rest go for good.
    std::size_t size = written.size();
    std::vector<std::string> droppedInts, droppedTexts;
    bool full = false;
    // Once one entry does not fit, every later unknown key is dropped, even one small enough. full
    // and size are shared by both calls, so integers that run out of room take the unknown texts
    // with them. Keys are only collected here, since erasing one would invalidate the iterator of
    // the running loop.
    auto fill = [&](auto& values, const char* kind, std::vector<std::string>& dropped) {
        for (const auto& [key, value] : values) {
            if (Known(key)) continue;
            const Json json(value);
            const std::size_t bytes = full ? 0 : EntryBytes(key, json);
            if (full || size + bytes > kMaxFileBytes) {
                full = true;
                dropped.push_back(key);
                continue;
            }
            root[kind][key] = json;
            size += bytes;
        }
    };
    fill(ints_, "ints", droppedInts);
    fill(texts_, "texts", droppedTexts);
    if (!droppedInts.empty() || !droppedTexts.empty()) {
        // Erased from memory too, so these keys read as absent from now on and later calls do not
        // weigh them again.
        for (const std::string& key : droppedInts)
            ints_.erase(key);
        for (const std::string& key : droppedTexts)
            texts_.erase(key);
        DebugLog("Preferences: " + std::to_string(droppedInts.size() + droppedTexts.size()) +
                 " keys the game does not know dropped to keep " + file_->string() + " under " +
                 std::to_string(kMaxFileBytes) + " bytes");
    }
    // No second size check is needed, because size was an upper bound for this text.
    written = text(root);
    std::string error;
    if (!WriteFileAtomically(
            *file_,
            std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()),
            &error)) {
        DebugLog("Preferences not written: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
