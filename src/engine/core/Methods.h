#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// Methods that content binds by name (pointer events, animation events), per component
// type. Filled by the registration of each type.
class Methods {
  public:
    using Call = std::function<void(Component&)>;

    static Methods& Instance();

    // Throws std::logic_error when the type already has a method of that name.
    void Add(const std::string& typeName, const std::string& method, Call call);
    // Forgets the methods of a type, before its registration runs again.
    void Clear(std::string_view typeName);
    // The bound method of a type, or null.
    const Call* Find(std::string_view typeName, std::string_view method) const;
    // Calls `method` on every enabled component of the object that has it; false if none did.
    bool Send(GameObject& object, std::string_view method) const;

  private:
    std::map<std::string, std::map<std::string, Call, std::less<>>, std::less<>> byType_;
};

}  // namespace engine
