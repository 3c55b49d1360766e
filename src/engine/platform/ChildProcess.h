#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Starting another program without a shell: its arguments reach it as they are, so nothing in
// them can change what runs. Its standard streams may go to files instead of ours.
struct ChildStreams {
    std::string in = {};   // a file to read from, or "" for ours
    std::string out = {};  // a file to write (made, or emptied), or "" for ours
    std::string err = {};
};

enum class ProgramLookup { ExactPath, SearchPath };

struct StartedProgram {
    pid_t pid = -1;  // -1 when it did not start
    int error = 0;   // why not, as an errno
};

// args[0] is the program: a path, or with SearchPath a name looked up on PATH.
StartedProgram StartProgram(const std::vector<std::string>& args, const ChildStreams& streams = {},
                            ProgramLookup lookup = ProgramLookup::ExactPath);

// Waits for a started program to end, through interrupted waits; its wait status, or nullopt
// when it is not there to wait for (collected already, or never ours).
std::optional<int> WaitForProgram(pid_t pid);

}  // namespace engine
