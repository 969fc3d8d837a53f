#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;

// Clones of self-ending effects (a ParticleEffect with AutoDestroy on the clone's root) that are
// kept once they end instead of destroyed: the next clone of the same source takes a finished
// one again, so an effect played again and again stops allocating once enough copies exist.
// A kept clone is inactive at the root of the world until it is taken; what it does while it
// plays is what a fresh clone would do.
class EffectClones {
public:
    EffectClones() = delete;

    // A live copy of `source` at the position and rotation, under `parent` when given.
    static Object& Clone(const Object& source, const Vector3& position, const Quaternion& rotation,
                         Object* parent = nullptr);
    // Makes idle copies of `source` until `count` exist (kept or playing), so an effect that
    // plays several times at once never has to be copied while a frame runs; call it while
    // loading.
    static void Reserve(const Object& source, int count);
    // Called by an effect that has ended on a clone made here: the clone is kept for reuse
    // (true) rather than destroyed.
    static bool Release(Object& clone);
    // Clones kept and waiting to be taken, for tests.
    static int FreeCount();
};

} // namespace engine
