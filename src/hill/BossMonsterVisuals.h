#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class AnimationState;
class Material;
class Object;
class Renderer;
} // namespace engine

namespace squelbo {

class AnimatedSprite;

// How the boss looks: a model of a front and a side quad, both textured by one flip-book whose
// frames it copies every frame, on the shared obstacle material or the defeated one.
class BossMonsterVisuals final : public engine::Component {
public:
    static constexpr std::string_view FrontMeshName = "BossFrontModel";
    static constexpr std::string_view SideMeshName = "BossSideModel";
    static constexpr std::string_view MainMaterialResourcePath = "Obstacles/Materials/ObstacleMaterial";
    static constexpr std::string_view DefeatedMaterialResourcePath = "Obstacles/Materials/BossDefeated";
    static constexpr std::string_view DieAnimName = "BossDieAnim";
    static constexpr std::string_view ResetAnimName = "BossResetAnim";
    // Past this clip time the death sequence counts as shown, whatever the clip's length.
    static constexpr float DeathSequenceSeconds = 5;

    // False after an error, which also disables the visuals.
    bool Initialise();
    bool InitModel();
    bool InitSpriteAnimation();

    // The defeated material when forced or once the hill's beast has been beaten.
    void ChooseMaterial(bool forceDefeated);
    void ShowFrontView();
    void ShowSideView();

    // The model clip of that name from its start (or the current one held at time 0), and the
    // flip-book animation of that name from its first frame.
    void PlayAnimation(std::string_view name);
    void PlayAnimationWithCallBack(std::string_view name, std::function<void()> callback);
    // Called once, when the flip-book's current animation finishes.
    void SetCallBack(std::function<void()> callback) { _animCallBack = std::move(callback); }
    void PauseAnimation();
    void ForcePlaySpriteAnimation(std::string_view name);
    // Stops the model's clips, then squashes the front view and brings it back.
    void PlayDeathSequence();
    bool FinishedShowingDeathSequence() const;

    void OnFrame() override;

    squelbo::AnimatedSprite* AnimatedSprite() const;
    engine::Object* ModelObject() const { return _modelObject.Get(); }
    engine::Object* FrontObject() const { return _frontObject.Get(); }
    engine::Object* SideObject() const { return _sideObject.Get(); }
    bool ShowsDefeatedMaterial() const { return _defeatedShown; }
    const std::vector<std::shared_ptr<engine::Material>>& AnimatedMaterials() const { return _animatedMaterials; }
    // The model clip playing, if any.
    engine::AnimationState* CurrentPlayingAnim() const;

    // Content.
    std::shared_ptr<engine::Template> Model;
    std::shared_ptr<engine::Template> AnimatedSpriteTemplate;

    template <engine::FieldListOf<BossMonsterVisuals> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Model);
        ENGINE_FIELD(fields, AnimatedSpriteTemplate);
    }

private:
    void SetupError(const std::string& message);
    bool LoadSharedMaterials();
    void ShowView(bool front);
    void ApplyFrame();
    engine::Animation* ModelAnimation() const;
    engine::Animation* FrontAnimation() const;

    engine::Ref<engine::Object> _modelObject;
    engine::Ref<squelbo::AnimatedSprite> _animatedSprite;
    engine::Ref<engine::Object> _frontObject;
    engine::Ref<engine::Object> _sideObject;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<std::shared_ptr<engine::Material>> _animatedMaterials;
    std::function<void()> _animCallBack;
    std::string _currentPlayingAnim;
    bool _materialChosen = false;
    bool _defeatedShown = false;
};

} // namespace squelbo
