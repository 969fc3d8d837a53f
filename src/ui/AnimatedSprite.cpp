/*
 * Plays flip-book animations and copies the current tile into a material when something differs
 * from the last write. DoInit checks the animations, takes the renderer's material and starts the
 * first animation; OnFrame then advances the current one and passes its tile to ApplyFrame. The
 * playing and stopping calls change only the animation's state, so their effect reaches the
 * material at the next OnFrame. They share _currentAnim, and while it is -1 the calls that need a
 * current animation do nothing.
 */
#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

namespace squelbo {
namespace {

void LogAgainst(const AnimatedSprite& sprite, const std::string& message) {
    engine::Logger::Instance().Write(engine::LogLevel::Error, message, sprite.GetObject().Name());
}

} // namespace

void AnimatedSprite::DoInit() {
    if (Anims.empty()) {
        return;
    }
    // Anims is known not to be empty here, so index 0 exists as a fallback: with three animations,
    // a FirstAnimation of 5 is logged and replaced by 0.
    int first = FirstAnimation;
    if (first < 0 || static_cast<std::size_t>(first) >= Anims.size()) {
        LogAgainst(*this, "_FirstAnimation " + std::to_string(FirstAnimation) + " is not in _Anims");
        first = 0;
    }
    // All animations are checked now, not just the first, because ForcePlay refuses one that is
    // not initialised. A bad entry is logged and does not stop the others.
    for (SpriteAnimationData& anim : Anims) {
        if (!anim.Initialise(*this)) {
            LogAgainst(*this, "Bad SpriteAnimationData");
        }
    }
    _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    // Without a renderer _material stays as it was, so one given through SetMaterial is kept; with
    // a renderer it is replaced.
    if (engine::Renderer* renderer = _renderer.Get()) {
        _material = renderer->Material();
    }
    SpriteAnimationData& anim = Anims[static_cast<std::size_t>(first)];
    if (anim.Initialised()) {
        _currentAnim = first;
        anim.Start();
    } else {
        _currentAnim = -1;
    }
}

void AnimatedSprite::OnFrame() {
    SpriteAnimationData* anim = Current();
    if (anim == nullptr) {
        return;
    }
    anim->Update(engine::Time::DeltaTime());
    if (AlwaysUseAttachedRenderer) {
        // Looked up again while the reference is empty, so a renderer added after DoInit is still
        // found.
        if (!_renderer) {
            _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
        }
        engine::Renderer* renderer = _renderer.Get();
        // A renderer with neither its own nor a shared material is not asked for one, and the
        // material held so far stays in use.
        if (renderer != nullptr && (renderer->HasOwnMaterial() || !renderer->SharedMaterials().empty())) {
            // Assigned only when it changed, so the usual frame touches no reference count.
            if (const std::shared_ptr<engine::Material> material = renderer->Material(); material != _material) {
                _material = material;
            }
        }
    }
    const FrameData* frame = anim->CurrentFrameData();
    if (_material && frame != nullptr) {
        ApplyFrame(*frame);
    }
}

// A tile already in the material, with nothing written there since, is not written again.
void AnimatedSprite::ApplyFrame(const FrameData& frame) {
    if (AlreadyApplied(frame)) {
        return;
    }
    engine::Material& material = *_material;
    if (ScaleInCode) {
        frame.ApplyToMaterialWithScale(material);
    } else {
        frame.ApplyToMaterial(material);
    }
    _applied = true;
    _appliedTexture = frame.Texture.get();
    _appliedOffset = frame.Offset;
    _appliedScaleValue = frame.Scale;
    _appliedTo = &material;
    // Read after the writes above, which can move the stamp; an earlier reading would not match
    // next time and the same tile would be written again.
    _appliedStamp = material.ChangeStamp();
    _appliedScale = ScaleInCode;
}

// Bit for bit: a near-equal offset is still another place on the sheet.
bool AnimatedSprite::AlreadyApplied(const FrameData& frame) const {
    // Comparing bits also lets a NaN equal itself, where a float comparison would force a write
    // every frame. The cast compiles only while Vector2 is exactly 64 bits and trivially copyable.
    const auto same = [](engine::Vector2 a, engine::Vector2 b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    // The scale is compared only with ScaleInCode, as it is not written otherwise; switching that
    // flag forces one fresh write.
    return _applied && _appliedTo == _material.get() && _material->ChangeStamp() == _appliedStamp &&
           _appliedScale == ScaleInCode && _appliedTexture == frame.Texture.get() && same(_appliedOffset, frame.Offset) &&
           (!ScaleInCode || same(_appliedScaleValue, frame.Scale));
}

void AnimatedSprite::Play(std::string_view name) {
    // Lets a caller repeat Play with the same name without restarting the animation, which
    // ForcePlay would do.
    if (SpriteAnimationData* anim = Current(); anim != nullptr && anim->Name == name) {
        anim->Continue();
        return;
    }
    ForcePlay(name);
}

void AnimatedSprite::ForcePlay(std::string_view name) {
    const int index = Find(name);
    if (index < 0) {
        LogAgainst(*this, "Animation data " + std::string(name) + " not found");
        return;
    }
    SpriteAnimationData& anim = Anims[static_cast<std::size_t>(index)];
    // _currentAnim is left alone, so whatever was playing goes on; the message appears only when
    // TakeUnplayableReport allows it.
    if (!anim.Initialised()) {
        if (anim.TakeUnplayableReport()) {
            LogAgainst(*this, "Animation data " + std::string(name) + " is bad and cannot play");
        }
        return;
    }
    _currentAnim = index;
    anim.Start();
}

bool AnimatedSprite::HasAnim(std::string_view name) const { return Find(name) >= 0; }

// The pointer leads into Anims and is valid only until that vector is resized or replaced.
SpriteAnimationData* AnimatedSprite::GetAnimData(std::string_view name) {
    const int index = Find(name);
    return index < 0 ? nullptr : &Anims[static_cast<std::size_t>(index)];
}

void AnimatedSprite::PlayForward() {
    if (SpriteAnimationData* anim = Current()) {
        anim->PlayForward();
    }
}

void AnimatedSprite::PlayBackward() {
    if (SpriteAnimationData* anim = Current()) {
        anim->PlayBackward();
    }
}

void AnimatedSprite::Stop() {
    if (SpriteAnimationData* anim = Current()) {
        anim->Stop();
    }
}

void AnimatedSprite::ShowFrame(int frame) {
    if (SpriteAnimationData* anim = Current()) {
        anim->StartFromFrame(frame);
        // Comes after the start, so that the animation holds this frame instead of running on from
        // it.
        anim->Stop();
    }
}

void AnimatedSprite::ShowFrameAtNormalisedTime(float p) {
    if (const SpriteAnimationData* anim = Current()) {
        // Each frame owns an equal share of p, upper end included: with 8 frames, 0.5 gives 4 - 1
        // = 3, 0.51 rounds 4.08 up to 5 and gives 4, and 1 gives 7, the last.
        ShowFrame(engine::CeilToInt(static_cast<float>(anim->NumFrames()) * p) - 1);
    }
}

int AnimatedSprite::CurrentFrame() const { return CurrentAnim() ? CurrentAnim()->CurrentFrame() : 0; }
const FrameData* AnimatedSprite::CurrentFrameData() const { return CurrentAnim() ? CurrentAnim()->CurrentFrameData() : nullptr; }
int AnimatedSprite::CurrentTileIndex() const { return CurrentAnim() ? CurrentAnim()->CurrentTileIndex() : 0; }
int AnimatedSprite::LastFrame() const { return CurrentAnim() ? CurrentAnim()->LastFrame() : 0; }
bool AnimatedSprite::Finished() const { return CurrentAnim() ? CurrentAnim()->Finished() : false; }

const SpriteAnimationData* AnimatedSprite::CurrentAnim() const {
    return _currentAnim >= 0 && static_cast<std::size_t>(_currentAnim) < Anims.size()
               ? &Anims[static_cast<std::size_t>(_currentAnim)]
               : nullptr;
}

// Reuses the bounds check of CurrentAnim; casting const away is sound because this method is not
// const, so neither is the element.
SpriteAnimationData* AnimatedSprite::Current() { return const_cast<SpriteAnimationData*>(std::as_const(*this).CurrentAnim()); }

// The first match wins, so a later animation with a duplicate name cannot be reached by name.
int AnimatedSprite::Find(std::string_view name) const {
    for (std::size_t i = 0; i < Anims.size(); ++i) {
        if (Anims[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace squelbo
