/*
 * Saves each variable's original state the first time it is changed, then writes it back when the
 * guard goes out of scope.
 */
#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace testing_support {

// Sets or clears environment variables for one test and puts back what was there.
class EnvGuard {
  public:
    EnvGuard() = default;
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // nullopt unsets the variable.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first call for a name records it, so setting "1" and then "2" still restores
        // what stood before "1".
        if (!saved_.count(name)) {
            const char* old = ::getenv(name.c_str());
            // Copied because a later setenv may invalidate getenv's pointer; nullopt keeps "unset"
            // apart from "set but empty".
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testing_support
