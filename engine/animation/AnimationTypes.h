#pragma once

namespace engine {

// Registers Animation, Animator, their records and enums and the *.anim.json loader; safe to
// call again.
void RegisterAnimationTypes();

} // namespace engine
