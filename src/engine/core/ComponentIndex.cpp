/*
 * Keeps one list of findable components per asked-for type, sorted by the order of addition.
 * MakeView builds a list by scanning all components on the first request; from then on Add and
 * Remove reach the right lists through a cache keyed by concrete class. Both search by
 * addedOrder_, so it must not change while a component is listed.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

bool ComponentIndex::Earlier(const Component* a, const Component* b) {
    return a->addedOrder_ < b->addedOrder_;
}

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

ComponentIndex::View& ComponentIndex::MakeView(std::size_t slot, Matcher matches,
                                               const std::vector<Component*>& all) {
    // With 2 views, slot 5 grows the table to 6 and leaves 2 to 4 null until asked for.
    if (slot >= views_.size()) views_.resize(slot + 1);
    auto view = std::make_unique<View>();
    view->matches = matches;
    for (Component* c : all) {
        if (c->indexed_ && matches(*c)) view->members.push_back(c);
    }
    views_[slot] = std::move(view);
    // Classes seen before this type was asked for learn about it when next seen.
    classViews_.clear();
    return *views_[slot];
}

const std::vector<ComponentIndex::View*>& ComponentIndex::ViewsOfClass(const Component& c) {
    const std::type_index type(typeid(c));
    auto it = classViews_.find(type);
    if (it != classViews_.end()) return it->second;
    std::vector<View*> views;
    for (const auto& v : views_) {
        if (v && v->matches(c)) views.push_back(v.get());
    }
    return classViews_.emplace(type, std::move(views)).first->second;
}

void ComponentIndex::Add(Component& c) {
    for (View* v : ViewsOfClass(c)) {
        auto& m = v->members;
        // Mostly appended: components are added in order and objects switched on in order.
        if (m.empty() || Earlier(m.back(), &c)) {
            m.push_back(&c);
        } else {
            // A late arrival goes back to its place: 6 joining 1, 4, 9 gives 1, 4, 6, 9.
            m.insert(std::lower_bound(m.begin(), m.end(), &c, &ComponentIndex::Earlier), &c);
        }
        ++v->generation;
    }
}

void ComponentIndex::Remove(Component& c) {
    for (View* v : ViewsOfClass(c)) {
        auto& m = v->members;
        auto it = std::lower_bound(m.begin(), m.end(), &c, &ComponentIndex::Earlier);
        // The search only gives where c would stand; without the identity test an unlisted c would
        // erase its neighbour.
        if (it != m.end() && *it == &c) {
            m.erase(it);
            ++v->generation;
        }
    }
}

}  // namespace engine
