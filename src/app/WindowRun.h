#pragma once

#include "app/CommandLine.h"

namespace app {

// Opens the window and plays on the wall clock until the window closes (or --seconds).
int RunWindow(const CommandLine& commandLine);

}  // namespace app
