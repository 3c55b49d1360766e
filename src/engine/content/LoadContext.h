#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

class GameObject;
class World;

// Ordered, so that reports and files keep the order in which fields were declared.
using Json = nlohmann::ordered_json;

// What a field reader knows while a scene file is read: where it is (for errors) and how
// to resolve references to other objects once every object of the file exists.
class LoadContext {
  public:
    LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    void SetWhere(std::string where) { where_ = std::move(where); }
    // The place and the problem, as an exception to throw.
    [[noreturn]] void Fail(const std::string& problem) const;

    // A reference names an object of the same scene: {"ref": "Root/Child/Grandchild"}.
    void ResolveLater(std::string path, std::function<void(GameObject*)> assign);
    // Resolves every reference; throws on the first one that names nothing.
    void ResolveAll(const std::function<GameObject*(const std::string&)>& lookup);

  private:
    struct Pending {
        std::string path;
        std::string where;
        std::function<void(GameObject*)> assign;
    };
    World& world_;
    std::string file_;
    std::string where_;
    std::vector<Pending> pending_;
};

}  // namespace engine
