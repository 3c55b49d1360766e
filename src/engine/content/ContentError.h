#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content: names the file, the place inside it and the problem, on one line.
class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& where, const std::string& problem)
        : std::runtime_error(file + ": " + where + ": " + problem) {}
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
