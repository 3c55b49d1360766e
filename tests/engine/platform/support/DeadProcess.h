#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

// The id of a process that has ended, as a run killed mid-write leaves in its temporaries.
inline pid_t DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0 || ::waitpid(child, nullptr, 0) != child)
        throw std::runtime_error("no child process");
    return child;
}

}  // namespace testing_support
