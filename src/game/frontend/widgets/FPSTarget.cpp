/*
 * Writes `target` into the world's clock on waking and compares the two again on updates, so a
 * change to `target` itself also takes effect.
 */
#include "game/frontend/widgets/FPSTarget.h"

#include "engine/content/Registry.h"

namespace game {

void FPSTarget::Register() {
    engine::Registry::Instance().Type<FPSTarget>("FPSTarget").Field("target", &FPSTarget::target);
}

void FPSTarget::Awake() {
    world().time().targetFrameRate = target;
}

void FPSTarget::Update() {
    if (world().time().targetFrameRate != target) world().time().targetFrameRate = target;
}

}  // namespace game
