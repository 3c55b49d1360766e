#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs without window or sound device on the virtual clock (1/60 s a frame). With
// --seconds it stops after that long and prints the JSON report. Returns the exit code.
int RunHeadless(const CommandLine& commandLine);

}  // namespace app
