#pragma once

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace window_test {

// An X server of this test's own (Xvfb on the first free display), so that no window of
// another test run on the same machine takes the keyboard focus from this one's. Without
// Xvfb, the display of DISPLAY, shared as before. Stopped when it goes.
class OwnDisplay {
  public:
    OwnDisplay() {
        // The shell prints its pid and becomes the server, which prints its display number
        // once it takes connections.
        server_ = ::popen(
            "echo $$; exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null",
            "r");
        long pid = 0, number = -1;
        if (server_ && std::fscanf(server_, "%ld %ld", &pid, &number) == 2) {
            pid_ = static_cast<pid_t>(pid);
            name_ = ":" + std::to_string(number);
        } else {
            Stop();
            if (const char* shared = std::getenv("DISPLAY")) name_ = shared;
        }
    }
    ~OwnDisplay() { Stop(); }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // ":N", or "" when there is no display at all.
    const std::string& name() const { return name_; }

  private:
    void Stop() {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        pid_ = -1;
        if (server_) ::pclose(server_);
        server_ = nullptr;
    }

    std::FILE* server_ = nullptr;
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace window_test
