/*
 * Runs one floating number from its start to its removal. Begin sets the text, colour and
 * callback, then OnFrame watches the clip, reports the amount once it has played far enough, and
 * retires the number when the clip stops. Begin does not start the clip, so a number whose clip is
 * not playing reports and retires on its next frame.
 */
#include "run/SquashedAmount.h"

#include "content/HSVColour.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

#include <string>
#include <utility>

namespace squelbo {

void SquashedAmount::OnCreate() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        renderer = NumberText.Get();
    }
    if (renderer != nullptr) {
        HSVMaterial = renderer->Material();
    }
}

void SquashedAmount::Begin(int amount, const HSVColour& colour, AddAmountHandler addCallback) {
    _collectionDisplayed = false;
    _amount = amount;
    if (NumberText) {
        NumberText->Text = std::to_string(amount);
    }
    if (HSVMaterial != nullptr) {
        colour.UseOnHSVMaterial(*HSVMaterial);
    }
    _addAmountCallback = std::move(addCallback);
}

// A clip that ends within its first frame still hands the amount on, as it goes.
void SquashedAmount::OnFrame() {
    engine::Animation* animation = GetComponent<engine::Animation>();
    if (animation != nullptr && animation->IsPlaying(AnimationName)) {
        const engine::AnimationState* state = animation->State(AnimationName);
        // With the default 0.25, the amount is reported a quarter of the way through the clip.
        if (!_collectionDisplayed && state != nullptr && state->NormalizedTime() > NormalisedAnimTimeToUpdateHud) {
            Report();
        }
        return;
    }
    if (!_collectionDisplayed) {
        Report();
    }
    if (_finished) {
        _finished(*this);
        return;
    }
    engine::World::Current().Destroy(&GetObject());
}

void SquashedAmount::HandOnAmount() {
    if (!_collectionDisplayed) {
        Report();
    }
}

void SquashedAmount::Report() {
    // Set before the callback runs, so a callback that leads back to HandOnAmount cannot report
    // the amount twice.
    _collectionDisplayed = true;
    if (_addAmountCallback) {
        _addAmountCallback(_amount);
    }
}

} // namespace squelbo
