/*
 * Shows a lump of clay sized by a cost and tinted by a given colour. Initialise has to run first:
 * it takes the lump's material, clones the size animation under the lump and hands the clone that
 * same material. Open and UseColour then work on these, and do nothing when the piece they need
 * was not found.
 */
#include "quib/QuibMouthClayObjects.h"

#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace squelbo {

// Past the table (or not a number) the largest lump shows.
int QuibMouthClayObjects::ClaySizeFrameForCost(float cost) {
    // Limits are inclusive: a cost of 5 gives frame 1, 5.5 gives frame 2, and zero or less gives
    // frame 0.
    for (std::size_t frame = 0; frame < ClaySizePerFrame.size(); ++frame) {
        if (cost <= ClaySizePerFrame[frame]) return static_cast<int>(frame);
    }
    return static_cast<int>(ClaySizePerFrame.size()) - 1;
}

const AnimatedSprite* QuibMouthClayObjects::SizeAnimation() const { return _claySizeAnim.Get(); }

void QuibMouthClayObjects::Initialise() {
    engine::Object* lump = MainObject.Get();
    if (lump == nullptr) {
        engine::LogError("QuibMouthClayObjects: _MainObject is not set; the mouth shows no clay");
        return;
    }
    // Taken before the template checks, so a lump without its size animation can still be
    // coloured.
    if (engine::Renderer* renderer = lump->GetComponent<engine::Renderer>()) _mainMaterial = renderer->Material();
    if (ClaySizeAnimTemplate == nullptr || ClaySizeAnimTemplate->Root() == nullptr) {
        engine::LogError("QuibMouthClayObjects on " + lump->Name() +
                         ": ClaySizeAnimTemplate is not set; the lump keeps one size");
        return;
    }
    engine::Object* clone = engine::World::Current().Clone(*ClaySizeAnimTemplate->Root(), lump).Get();
    AnimatedSprite* sprite = clone != nullptr ? clone->GetComponent<AnimatedSprite>() : nullptr;
    if (sprite == nullptr) {
        engine::LogError("QuibMouthClayObjects: the template " + ClaySizeAnimTemplate->Name() + " holds no AnimatedSprite");
        return;
    }
    sprite->SetMaterial(_mainMaterial);
    _claySizeAnim = engine::Ref<AnimatedSprite>(sprite);
}

void QuibMouthClayObjects::Open(float cost) {
    AnimatedSprite* sprite = _claySizeAnim.Get();
    if (sprite == nullptr) return;
    sprite->ShowFrame(ClaySizeFrameForCost(cost));
    // Read after ShowFrame, so the material gets the data of the frame just chosen.
    const FrameData* frame = sprite->CurrentFrameData();
    if (frame != nullptr && _mainMaterial != nullptr) frame->ApplyToMaterial(*_mainMaterial);
}

void QuibMouthClayObjects::UseColour(const HSVColour& colour) {
    if (_mainMaterial == nullptr) return;
    // Called on a temporary copy, which leaves the caller's colour untouched.
    HSVColour(colour).UseOnHSVFastMaterial(*_mainMaterial);
}

} // namespace squelbo
