#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes a file the user named as a run's output (a screenshot, a recording). It is replaced
// atomically through a temporary file that is created new and exclusive, so a link or a FIFO
// planted at any temporary name is never written through nor waited on. A `target` that
// exists and is not a regular file (a folder, a FIFO, a device such as /dev/full) is refused
// and left as it is. Temporaries of this target left by a run that died are removed first.
// False, with the reason in `error`, when nothing was written.
bool WriteOutputFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

}  // namespace engine
