/*
 * Keeps lower and upper bounds for particle emission, energy and size, together with velocity and
 * ellipsoid values. The struct has no behaviour beyond handing these members to a field list.
 */
#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// An emitter's settings as the content keeps them; nothing in the game reads them.
struct ParticleSettings {
    float MinEmission = 0;
    float MaxEmission = 0;
    float MinEnergy = 0;
    float MaxEnergy = 0;
    engine::Vector3 RndVelocity;
    float MinSize = 0;
    float MaxSize = 0;
    float TangentVelocityZ = 0;
    engine::Vector3 Ellipsoid;

    // A member added to the struct reaches the field list only through a line of its own here,
    // under the member's name.
    template <engine::FieldListOf<ParticleSettings> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MinEmission);
        ENGINE_FIELD(fields, MaxEmission);
        ENGINE_FIELD(fields, MinEnergy);
        ENGINE_FIELD(fields, MaxEnergy);
        ENGINE_FIELD(fields, RndVelocity);
        ENGINE_FIELD(fields, MinSize);
        ENGINE_FIELD(fields, MaxSize);
        ENGINE_FIELD(fields, TangentVelocityZ);
        ENGINE_FIELD(fields, Ellipsoid);
    }
};

} // namespace squelbo
