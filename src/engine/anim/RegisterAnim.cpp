/*
 * Forwards to Animator::Register, so that callers need not include the Animator header.
 */
#include "engine/anim/RegisterAnim.h"

#include "engine/anim/Animator.h"

namespace engine {

void RegisterAnimComponents() {
    Animator::Register();
}

}  // namespace engine
