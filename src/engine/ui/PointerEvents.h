#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ObjectRef.h"

namespace engine {

// Binds the pointer going down on this object's UI element, and the release of that press,
// to named methods (registered with the type's Method). The UI system delivers them.
//
// In scene files "down" and "up" are lists whose entries are a method name, called on the
// components of this object, or {"target": {"ref": "Path"}, "method": "Name"}, called on the
// components of the target object:
//   {"type": "PointerEvents", "down": ["TocandoBotonPausa"],
//    "up": [{"target": {"ref": "Canvas/BotonPausa"}, "method": "BotonPausaTocado"}]}
// A method that no component of the object has is skipped; the call sends go in list order.
class PointerEvents : public Component {
  public:
    struct Binding {
        ObjectRef target;  // empty: this object
        std::string method;
    };

    static void Register();

    std::vector<Binding> down;
    std::vector<Binding> up;

    // Code may listen as well; listeners run after the bound methods.
    void AddDownListener(std::function<void()> listener) {
        downListeners_.push_back(std::move(listener));
    }
    void AddUpListener(std::function<void()> listener) {
        upListeners_.push_back(std::move(listener));
    }

    void InvokeDown() { Invoke(down, downListeners_); }
    void InvokeUp() { Invoke(up, upListeners_); }

  private:
    void Invoke(const std::vector<Binding>& bindings,
                const std::vector<std::function<void()>>& listeners);

    std::vector<std::function<void()>> downListeners_;
    std::vector<std::function<void()>> upListeners_;
};

}  // namespace engine
