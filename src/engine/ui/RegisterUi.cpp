/*
 * Runs the static Register of each UI component type in turn; the calls pass nothing to each
 * other, so a new type needs only its own line here.
 */
#include "engine/ui/RegisterUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    Canvas::Register();
    RectTransform::Register();
    Image::Register();
    Text::Register();
    Slider::Register();
    CanvasGroup::Register();
    PointerEvents::Register();
}

}  // namespace engine
