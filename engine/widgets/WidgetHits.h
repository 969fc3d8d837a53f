#pragma once

#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace engine {

class Object;

// An axis-aligned box in world space that the pointer can hit.
struct WidgetHitCandidate {
    Object* Target = nullptr;
    Vector3 Centre;
    Vector3 Size;
    bool Enabled = true;
};

// Where the widget cameras get their hit boxes from. The physics colliders feed it, so the
// widget toolkit does not depend on them; without a source nothing can be hit.
class WidgetHits {
public:
    static void SetBoxSource(std::function<std::vector<WidgetHitCandidate>()> source);
    static std::vector<WidgetHitCandidate> Candidates();
};

} // namespace engine
