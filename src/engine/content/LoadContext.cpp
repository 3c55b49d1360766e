/*
 * Queues object references while fields are read and assigns them in one later pass, with the file
 * and place attached to each error it throws.
 */
#include "engine/content/LoadContext.h"

namespace engine {

void LoadContext::Fail(const std::string& problem) const {
    throw ContentError(file_, where_, problem);
}

void LoadContext::ResolveLater(std::string path, std::function<void(GameObject*)> assign) {
    // Copies the current place, since where_ has moved on by the time ResolveAll finds a bad
    // reference.
    pending_.push_back({std::move(path), where_, std::move(assign)});
}

void LoadContext::ResolveAll(const std::function<GameObject*(const std::string&)>& lookup) {
    for (auto& p : pending_) {
        GameObject* target = lookup(p.path);
        if (!target)
            throw ContentError(file_, p.where, "reference to unknown object \"" + p.path + "\"");
        p.assign(target);
    }
    pending_.clear();
}

}  // namespace engine
