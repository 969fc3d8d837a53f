#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
} // namespace engine

namespace squelbo {

// The coloured splat a squashed monster leaves on the ground. One per pooled monster, made at
// pool time and kept apart from it, so it stays while the monster is reused; its clip shows the
// renderers and fades it out, and it switches itself off when the clip ends.
class ObstacleSplat final : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    // Bigger monsters leave bigger splats: normalisedSize 0 gives MinScale, 1 and above MaxScale.
    void Go(float normalisedSize, const HSVColour& colour, const engine::Vector3& position,
            const engine::Quaternion& rotation);
    void Stop();
    // Poses the clip once at pool time, so the first squash finds its targets already bound.
    void Prime();

    float MinScale = 0.4f;
    float MaxScale = 1.8f;

    template <engine::FieldListOf<ObstacleSplat> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MinScale);
        ENGINE_FIELD(fields, MaxScale);
    }

private:
    std::vector<std::shared_ptr<engine::Material>> _materialsToColour;
    bool _enabledOnce = false;
};

} // namespace squelbo
