/*
 * Gives the math tests tolerant comparisons that return a gtest AssertionResult, so a failed
 * EXPECT_TRUE prints both values and how far apart they are. Vectors are compared by distance,
 * rotations by the angle between them in degrees, and matrices element by element.
 */
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace engine::test {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    const float distance = Vector3::Distance(actual, expected);
    // A NaN distance fails this comparison, so it is reported as a failure.
    if (distance <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << distance << " from " << expected;
}

// Same orientation, whichever of q and -q each side holds.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

inline ::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN element counts as a difference; a plain > would
        // let it pass. The tolerance is absolute for each element, so matrices with large entries
        // may need a wider one.
        if (!(Abs(actual.m[i] - expected.m[i]) <= tolerance)) {
            return ::testing::AssertionFailure() << actual << "\n differs at m[" << i << "] from\n" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine::test
