#pragma once

namespace engine {

// Registers Animation, Animator, their records and enums, the *.anim.json loader and the
// particle types; safe to call again.
void RegisterAnimationTypes();

} // namespace engine
