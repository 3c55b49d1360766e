#pragma once

#include "engine/core/Component.h"

namespace engine {

// Opacity and hit blocking for a whole UI subtree: `alpha` multiplies the alpha of every
// image and text at and below this object (nested groups multiply), and with
// `blocksRaycasts` false nothing in the subtree takes hits. A disabled group has no effect.
class CanvasGroup : public Component {
  public:
    static void Register();

    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

}  // namespace engine
