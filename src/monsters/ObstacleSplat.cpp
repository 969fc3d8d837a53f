/*
 * Shows one reusable ground splat, with the component's enabled state marking whether it is in
 * play. OnCreate gathers the materials and Prime runs the animation once ahead of use; Go then
 * enables, restarts, scales, colours and places the splat. OnFrame disables it again when the
 * animation is over.
 */
#include "monsters/ObstacleSplat.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace squelbo {

void ObstacleSplat::OnCreate() {
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        std::shared_ptr<engine::Material> own = renderer->Material();
        // Written now, at pool time: the first set of a property on a fresh copy allocates.
        HSVColour::NoShift().UseOnHSVMaterial(*own);
        // Kept so that Go can recolour them without searching the children again.
        _materialsToColour.push_back(std::move(own));
        renderer->SetEnabled(false);
    }
}

void ObstacleSplat::OnEnable() {
    // The first enabling is undone so the splat starts idle. Without the flag, the enabling in Go
    // would be undone as well.
    if (_enabledOnce) {
        return;
    }
    _enabledOnce = true;
    SetEnabled(false);
}

void ObstacleSplat::OnFrame() {
    engine::Animation* animation = GetComponent<engine::Animation>();
    // A splat without an animation also ends here, on its next frame.
    if (animation == nullptr || !animation->IsPlaying()) {
        SetEnabled(false);
    }
}

void ObstacleSplat::Go(float normalisedSize, const HSVColour& colour, const engine::Vector3& position,
                       const engine::Quaternion& rotation) {
    SetEnabled(true);
    if (engine::Animation* animation = GetComponent<engine::Animation>()) {
        // Rewound so that a splat still playing starts over from the beginning.
        animation->Rewind();
        animation->Play();
    }
    // With MinScale 1 and MaxScale 3, size 0.5 gives 2, and size 1.4 is clamped to 1 and gives 3.
    const float scale = MinScale + std::clamp(normalisedSize, 0.0f, 1.0f) * (MaxScale - MinScale);
    GetTransform().SetLocalScale({scale, scale, scale});
    for (const std::shared_ptr<engine::Material>& material : _materialsToColour) {
        colour.UseOnHSVMaterial(*material);
    }
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

void ObstacleSplat::Stop() { SetEnabled(false); }

void ObstacleSplat::Prime() {
    engine::Animation* animation = GetComponent<engine::Animation>();
    if (animation == nullptr || !animation->Play()) {
        return;
    }
    animation->Sample();
    animation->Stop();
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        // Sampling may have applied animated values to the renderers, so they are hidden again as
        // OnCreate left them.
        renderer->SetEnabled(false);
    }
}

} // namespace squelbo
