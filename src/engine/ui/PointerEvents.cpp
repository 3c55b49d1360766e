/*
 * Reads lists of method bindings from scene files and calls them when a press or release is
 * delivered. Reading fills the public lists, whose targets are resolved only later, so the
 * elements must not move in between. Invoking works on copies and finds objects by id before each
 * call, because any called method may destroy objects, this component's own included.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"

namespace engine {

namespace {

void ReadBindings(std::vector<PointerEvents::Binding>& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of method names or {\"target\", \"method\"}");
    out.clear();
    out.reserve(j.size());  // the target resolves later into the element: no reallocation
    for (const Json& entry : j) {
        PointerEvents::Binding b;
        if (entry.is_string()) {
            b.method = entry.get<std::string>();
        } else if (entry.is_object() && entry.contains("method") && entry["method"].is_string()) {
            // Checks each key, so a misspelt one such as "targt" is reported instead of quietly
            // binding to this object.
            for (const auto& [key, value] : entry.items()) {
                if (key != "target" && key != "method") ctx.Fail("unknown key \"" + key + "\"");
            }
            b.method = entry["method"].get<std::string>();
        } else {
            ctx.Fail("expected a method name or {\"target\": {\"ref\": ...}, \"method\": ...}");
        }
        if (b.method.empty()) ctx.Fail("empty method name");
        // Stored before its target is read: the delayed resolution keeps the address of the
        // ObjectRef, which has to be the one in the list and not the local b.
        out.push_back(std::move(b));
        if (entry.is_object() && entry.contains("target"))
            out.back().target.Read(entry["target"], ctx);
    }
}

}  // namespace

// Runs the bindings first, then the listeners, in list order. World and own id are fetched before
// the first call, and no member is touched after it, since the component may be gone by then.
void PointerEvents::Invoke(const std::vector<Binding>& bindings,
                           const std::vector<std::function<void()>>& listeners) {
    // Copies: a called method may change this component's lists or destroy its object.
    const std::vector<Binding> calls = bindings;
    const auto callbacks = listeners;
    World& w = world();
    const std::uint64_t self = gameObject().id();
    for (const Binding& b : calls) {
        // Looked up anew for each binding. If the first method destroys this object, later
        // bindings without a target are skipped, while those aimed at other live objects still go
        // out.
        GameObject* target = b.target.empty() ? FindLiveObject(w, self) : b.target.Get(w);
        if (target) Methods::Instance().Send(*target, b.method);
    }
    for (const auto& call : callbacks) {
        // Listeners belong to this object, so the rest are dropped once it is destroyed, even by
        // the listener just called.
        if (!FindLiveObject(w, self)) break;
        call();
    }
}

void PointerEvents::Register() {
    Registry::Instance()
        .Type<PointerEvents>("PointerEvents")
        .Custom("down", [](PointerEvents& p, const Json& j,
                           LoadContext& ctx) { ReadBindings(p.down, j, ctx); })
        .Custom("up", [](PointerEvents& p, const Json& j, LoadContext& ctx) {
            ReadBindings(p.up, j, ctx);
        });
}

}  // namespace engine
