#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// One evenly spaced point along a gouge, in the gouge object's space: where the groove's mesh
// piece goes and which way it faces.
struct GougeSplineSample {
    float SplineDist = 0;
    engine::Vector3 Position;
    // A turn about the up axis, so the sample's z follows the groove.
    engine::Quaternion Rotation = engine::Quaternion::Identity;
    engine::Vector3 Scale;
    // Drawn with upward normals: a join with the next gouge, or a groove that stopped turning.
    bool Flatten = false;
};

} // namespace squelbo
