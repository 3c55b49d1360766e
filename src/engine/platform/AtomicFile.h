#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/FileSystemCalls.h"

namespace engine {

// Replaces `target` with `bytes` so that a crash at any moment leaves either the old file or
// the new one, never a mix: the bytes go to a temporary file in the same folder, which is
// synced and renamed over the target, and then the folder itself is synced.
//
// On a failure before the rename the old file is untouched, the temporary file is removed
// and false is returned with a message in `error`. A failure to sync the folder after the
// rename also returns false (the new file is in place, but not known to be durable).
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
// `errorNumber`, when given, receives the errno of the step that failed (its cause: a full
// disk, a read-only folder, ...).
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         const FileSystemCalls& calls, std::string* error = nullptr,
                         int* errorNumber = nullptr);

// Whether `fileName`, a name in the target's folder, is one of the temporary files that
// WriteFileAtomically uses for `target`: hidden files ".NAME.PID-N.tmp" next to it.
bool IsTemporaryFileOf(const std::filesystem::path& target, const std::string& fileName);

// Removes the temporary files of `target` left by processes that died mid-write (a crash
// or a kill). Temporaries of live processes, this one included, are left alone.
// Returns how many were removed.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& target);

struct FileReadError {
    enum class Kind { Missing, TooLarge, Failed };
    Kind kind = Kind::Failed;
    std::string message;
};

// The whole content of a regular file of at most `maxBytes` bytes. Anything else (missing,
// larger, not a regular file, unreadable) gives nullopt and, when asked, the reason.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes,
                                                       FileReadError* error = nullptr);

// The first `maxBytes` bytes of a regular file (all of it when shorter), for a reader that
// knows where its data ends and ignores what follows. Missing, not a regular file or
// unreadable gives nullopt and, when asked, the reason.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::filesystem::path& path,
                                                       std::size_t maxBytes,
                                                       FileReadError* error = nullptr);

// Renames a damaged file to the first unused name "NAME.damaged-1", "NAME.damaged-2", ...
// (up to 10,000) next to it, never replacing an existing file. When every name is taken, the
// kept copy changed longest ago is removed (with a log line) and its name used.
// Returns the new name, or an empty path (and a message) when the file could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& damaged, std::string* error = nullptr);

}  // namespace engine
