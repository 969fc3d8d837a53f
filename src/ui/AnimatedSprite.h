#pragma once

#include "ui/FrameData.h"
#include "ui/SpriteAnimationData.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Renderer;
class Texture;
} // namespace engine

namespace squelbo {

// Plays one of its named flip-book animations and writes the current tile's texture and offset
// (and with ScaleInCode its scale) into its material each frame the tile, the material or
// anything written into the material since differs. The material is the attached renderer's own
// copy unless a caller sets another.
class AnimatedSprite final : public engine::Component {
public:
    void OnCreate() override { DoInit(); }
    void OnFrame() override;

    // Checks every animation and starts the first; run again after the renderer's materials change.
    // A sprite whose first animation is unusable stays idle until something plays a good one.
    void DoInit();

    // Goes on with the current animation when it has this name, else starts the named one.
    void Play(std::string_view name);
    // Starts the first animation of this name from frame 0; an unknown or unusable name is
    // logged and the current animation goes on.
    void ForcePlay(std::string_view name);
    bool HasAnim(std::string_view name) const;
    SpriteAnimationData* GetAnimData(std::string_view name);

    void PlayForward();
    void PlayBackward();
    // Pauses on the current frame.
    void Stop();
    // Shows that frame of the current animation and pauses there.
    void ShowFrame(int frame);
    void ShowFrameAtNormalisedTime(float p);

    // The current animation's values; an idle sprite reads frame 0, not finished, no frame data.
    int CurrentFrame() const;
    const FrameData* CurrentFrameData() const;
    int CurrentTileIndex() const;
    int LastFrame() const;
    bool Finished() const;
    // None while idle.
    const SpriteAnimationData* CurrentAnim() const;

    const std::shared_ptr<engine::Material>& Material() const { return _material; }
    void SetMaterial(std::shared_ptr<engine::Material> material) { _material = std::move(material); }

    bool AlwaysUseAttachedRenderer = false;
    bool ScaleInCode = false;
    std::vector<SpriteAnimationData> Anims;
    int FirstAnimation = 0;

    template <engine::FieldListOf<AnimatedSprite> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, AlwaysUseAttachedRenderer);
        ENGINE_FIELD(fields, ScaleInCode);
        ENGINE_FIELD(fields, Anims);
        ENGINE_FIELD(fields, FirstAnimation);
    }

private:
    SpriteAnimationData* Current();
    int Find(std::string_view name) const;

    void ApplyFrame(const FrameData& frame);

    std::shared_ptr<engine::Material> _material;
    engine::Ref<engine::Renderer> _renderer;
    int _currentAnim = -1; // index into Anims; -1 while idle
    bool AlreadyApplied(const FrameData& frame) const;

    // What the last write put where, and the material's stamp after it. The material holds the
    // texture it was given, so that texture's address cannot be taken by another meanwhile.
    const engine::Texture* _appliedTexture = nullptr;
    engine::Vector2 _appliedOffset;
    engine::Vector2 _appliedScaleValue;
    const engine::Material* _appliedTo = nullptr;
    std::uint64_t _appliedStamp = 0;
    bool _appliedScale = false;
    bool _applied = false;
};

} // namespace squelbo
