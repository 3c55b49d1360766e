/*
 * Holds integer and text settings in two maps and keeps them in step with a JSON file.
 * Construction with a path loads the file through Parse; a damaged one empties both maps and is
 * moved aside before any set can replace it. Getters read only memory. Setters update memory and
 * then call Store, which writes both maps out in full, so each set costs a complete file write.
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
    // Results go straight into the output maps, so an error found halfway leaves them partly
    // filled; the caller must clear them on a non-empty return.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return "not valid JSON";
    if (!root.is_object()) return "not a JSON object";
    // Either section may be absent, which simply means no keys of that kind.
    if (auto it = root.find("ints"); it != root.end()) {
        if (!it->is_object()) return "\"ints\" is not an object";
        for (const auto& [key, value] : it->items()) {
            // A number written with a fraction, such as 1.0, is a float to the JSON library and is
            // refused.
            if (!value.is_number_integer()) return "integer \"" + key + "\" is not an integer";
            // The library stores non-negative literals as unsigned. They are compared as such
            // because a value above the int64 range would turn negative if read as signed and
            // could pass the test. 3000000000 fits 64 bits but not an int, so it is refused.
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
    // An empty text means success.
    return {};
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Runs only from the constructor that sets file_, so dereferencing it here is valid.
void Preferences::Load() {
    RemoveStaleTemporaries(*file_);
    FileReadError readError;
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadWholeFile(*file_, kMaxFileBytes, &readError);
    std::string problem;
    if (bytes) {
        problem = Parse(*bytes, &ints_, &texts_);
    } else if (readError.kind == FileReadError::Kind::Missing) {
        // No file yet is not damage: the maps stay empty and nothing is logged or kept aside.
        return;
    } else {
        problem = readError.message;
    }
    if (problem.empty()) return;

    // Drops whatever Parse stored before it met the problem, so damage means defaults for every
    // key and not a mixture.
    ints_.clear();
    texts_.clear();
    std::string keepError;
    // Must happen during loading: the next set rewrites this path, and the old content would be
    // lost.
    keptAsideAs_ = KeepAside(*file_, &keepError);
    if (keptAsideAs_.empty()) {
        DebugLog("Preferences file damaged (" + problem + "); could not keep it aside (" +
                 keepError + "); using defaults");
    } else {
        DebugLog("Preferences file damaged (" + problem + "); kept aside as " +
                 keptAsideAs_.string() + "; using defaults");
    }
}

int Preferences::GetInt(std::string_view key) const {
    auto it = ints_.find(key);
    // An absent key and a stored 0 look the same here; HasInt tells them apart.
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

bool Preferences::SetInt(std::string_view key, int value) {
    // The maps' transparent comparison lets a string_view be looked up without building a string;
    // one is built only for a new key.
    auto it = ints_.find(key);
    if (it == ints_.end()) {
        ints_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    // Writes even when the value did not change.
    return Store();
}

bool Preferences::SetText(std::string_view key, std::string_view value) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        texts_.emplace(std::string(key), std::string(value));
    } else {
        it->second.assign(value);
    }
    return Store();
}

bool Preferences::Store() {
    // Without a path the settings live in memory only, and that counts as success.
    if (!file_) return true;
    // Both sections start as empty objects, so an empty map is written as {} and not as null.
    Json root = {{"ints", Json::object()}, {"texts", Json::object()}};
    for (const auto& [key, value] : ints_)
        root["ints"][key] = value;
    for (const auto& [key, value] : texts_)
        root["texts"][key] = value;
    // Replacing invalid UTF-8 keeps dump from throwing out of a setter.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(
            *file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            &error)) {
        DebugLog("Preferences not written: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
