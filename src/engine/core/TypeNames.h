#pragma once

#include <string>
#include <typeindex>

namespace engine {

// The content name of each component class. The registry fills it when a class registers, so
// a class writes its name once, where it registers, and every component can say what it is.
class TypeNames {
  public:
    // Throws std::logic_error when the class already has another name or the name another class.
    static void Set(std::type_index type, const std::string& name);
    // The registered name, or "" for a class that never registered.
    static const char* Of(std::type_index type);
};

}  // namespace engine
