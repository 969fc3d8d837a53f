/*
 * Finds a curve's value at a time by locating the two keys around it and blending them by the
 * curve's mode. The search relies on SortKeys having been run after the last change to the keys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {
namespace {

void Copy(const Keyframe& key, int dimension, float* out) {
    for (int i = 0; i < dimension; ++i) {
        out[i] = key.Value[i];
    }
}

} // namespace

void AnimationCurve::Evaluate(float time, float* out) const {
    // Without keys `out` is left untouched, so the caller's values stand.
    if (Keys.empty()) {
        return;
    }
    if (time <= Keys.front().Time) {
        Copy(Keys.front(), Dimension, out);
        return;
    }
    if (time >= Keys.back().Time) {
        Copy(Keys.back(), Dimension, out);
        return;
    }
    // The first key after `time`; the segment starts at the one before it.
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.Time; });
    // The early returns above ensure a key on both sides. With keys at 0, 1, 1 and 2, time 1
    // starts from the later of the equal pair, which makes a jump.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (Mode == Interpolation::Step) {
        Copy(a, Dimension, out);
        return;
    }
    const float span = b.Time - a.Time;
    const float s = span > 0 ? (time - a.Time) / span : 1.0f;
    if (Mode == Interpolation::Linear) {
        for (int i = 0; i < Dimension; ++i) {
            out[i] = a.Value[i] + (b.Value[i] - a.Value[i]) * s;
        }
        return;
    }
    // Cubic Hermite: the tangents are slopes, so they scale with the segment's length.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    for (int i = 0; i < Dimension; ++i) {
        // With values 0 and 10, a span of 2, an out-tangent of 4 and an in-tangent of 0, the
        // midpoint is 5 + 0.125 * 2 * 4 = 6.
        out[i] = h00 * a.Value[i] + h10 * span * a.OutTangent[i] + h01 * b.Value[i] + h11 * span * b.InTangent[i];
    }
}

void AnimationCurve::SortKeys() {
    std::stable_sort(Keys.begin(), Keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.Time < y.Time; });
}

} // namespace engine
