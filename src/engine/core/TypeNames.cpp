/*
 * Holds a two-way table between component classes and content names, so that Set can refuse a
 * conflict in either direction before it writes anything.
 */
#include "engine/core/TypeNames.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

struct Table {
    std::unordered_map<std::type_index, std::string> names;
    std::map<std::string, std::type_index, std::less<>> classes;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

void TypeNames::Set(std::type_index type, const std::string& name) {
    Table& t = table();
    if (auto it = t.names.find(type); it != t.names.end() && it->second != name) {
        throw std::logic_error("component class registered as both \"" + it->second + "\" and \"" +
                               name + "\"");
    }
    if (auto it = t.classes.find(name); it != t.classes.end() && it->second != type) {
        throw std::logic_error("two component classes registered as \"" + name + "\"");
    }
    // Repeating an identical registration passes both checks, and emplace then changes nothing.
    t.names.emplace(type, name);
    t.classes.emplace(name, type);
}

const char* TypeNames::Of(std::type_index type) {
    const Table& t = table();
    auto it = t.names.find(type);
    // The pointer stays valid while the table lives: entries are never erased or renamed, and
    // rehashing does not move them.
    return it == t.names.end() ? "" : it->second.c_str();
}

}  // namespace engine
