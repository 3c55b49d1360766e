/*
 * Binds the group's opacity and hit blocking to the scene file keys of the same names.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Registry.h"

namespace engine {

void CanvasGroup::Register() {
    Registry::Instance()
        .Type<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
