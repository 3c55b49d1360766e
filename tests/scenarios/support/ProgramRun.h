#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/support/TempFolder.h"

namespace scenario {

// One run of the built program, headless, with a fresh data folder and the fixture scenes of
// tests/fixtures/scenes found besides the real ones.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit by itself
    std::string out;
    std::string err;
};

class Program {
  public:
    // Writes a file into this run's scratch folder; its path.
    std::string Write(const std::string& name, const std::string& content) const;
    // The data folder every run of this program uses.
    std::filesystem::path DataFolder() const { return scratch_ / "data"; }
    // Runs `minigolf --headless --data-dir ... args...`.
    ProgramRun Run(const std::vector<std::string>& args) const;

  private:
    testing_support::TempFolder scratch_;
};

}  // namespace scenario
