#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class Material;
class Object;
class Renderer;
class Texture;
class Transform;
} // namespace engine

namespace squelbo {

class AnimatedSprite;
class ObstacleDefinition;
class ObstacleMould;
struct FrameData;

// How one pooled monster looks: its model with the shared materials chosen by mesh name and the
// definition's flags, the flip-book whose frames the model shows, turned to the camera and
// tinted for its cast, and three markers: an exclamation mark on a monster the ball cannot
// squash (held at the top of the view while the monster is beyond it), a pointer while the
// splat finger runs and a heart on a colour the MonsterLove mode still wants.
class ObstacleVisuals : public engine::Component {
public:
    static constexpr std::string_view BillboardedNode = "Character";
    static constexpr std::string_view MainMeshName = "CharacterModel";
    static constexpr std::string_view AltMeshName = "CharacterModelAlt";
    static constexpr std::string_view ExtraMeshName = "CharacterModelExtra";
    static constexpr std::string_view ShadowMeshName = "CharacterShadow";
    static constexpr std::string_view SquashableIndicatorMeshName = "Squashable";
    static constexpr std::string_view SquashableIndicatorShadowMeshName = "SquashableShad";

    static constexpr std::string_view MainMaterialHSVPath = "Obstacles/Materials/ObstacleHSVMaterial";
    static constexpr std::string_view MainMaterialHSVSolidPath = "Obstacles/Materials/ObstacleHSVMaterialSolid";
    static constexpr std::string_view MainMaterialPath = "Obstacles/Materials/ObstacleMaterial";
    static constexpr std::string_view MainMaterialSolidPath = "Obstacles/Materials/ObstacleMaterialSolid";
    static constexpr std::string_view MainMaterialVertColPath = "Obstacles/Materials/ObstacleMatVertCol";
    static constexpr std::string_view MainMaterialHSVVertColPath = "Obstacles/Materials/ObstacleHSVMaterialVert";
    static constexpr std::string_view AltMaterialHSVPath = "Obstacles/Materials/ObstacleHSVMaterialAlt";
    static constexpr std::string_view ShadowMaterialPath = "Obstacles/Materials/ObstacleShadowMaterial";
    static constexpr std::string_view ShadowMaterialSolidPath = "Obstacles/Materials/ObstacleShadowVertColMat";
    static constexpr std::string_view NotSquashableMaterialPath = "Obstacles/Materials/SquashableMat";
    static constexpr std::string_view NotSquashableShadowMaterialPath = "Obstacles/Materials/SquashableShadMat";
    static constexpr std::string_view BaseMaterialPath = "Obstacles/Materials/";
    static constexpr std::string_view ExclamationAnimationDataResourcePath = "Obstacles/Animations/Exclamation";
    static constexpr std::string_view SplatPointerResourcePath = "Obstacles/Templates/SplatPointer";
    static constexpr std::string_view HeartTemplateResourcePath = "Obstacles/Templates/HeartPointer";

    // Once, from the monster's own set-up, at pool time. False (after an error) when there is no
    // model to show, which leaves the monster without visuals; any other fault switches the
    // visuals off and the monster is still spawned and touched.
    bool Initialise(ObstacleMould& mould);
    void Activate();
    // Only a flag and the animations: the object stays active, or its renderers would never be
    // seen again.
    void Deactivate();
    void OnSpawn();
    // Any renderer below the visuals was seen by a camera in the last culling pass.
    bool IsVisible() const;
    void SetMovementAnimation(std::string_view name);
    void PlayAnimation(std::string_view name);
    void PlayAnimationWithCallBack(std::string_view name, std::function<void()> callback);
    void PlayAnimationIfAvailable(std::string_view name);
    void PauseAnimation();
    // Whether the flip-book has that animation (a test's stand-in may say otherwise).
    virtual bool HasAnimation(std::string_view name) const;
    // The one-shot animation has ended: the walking animation comes back and the callback runs
    // once.
    void OneShotFinished();
    void MarkSquashable(bool squashable);
    bool MarkedSquashable() const { return _squashable; }
    void SetColour(const HSVColour& colour);
    // The splat finger's test: the ray against a box around the main mesh, at least 1 m wide.
    bool TouchedByRay(const engine::Ray& ray) const;

    // The main mesh's transform; none when the model has no main mesh.
    engine::Transform* CharacterTransform() const;
    // The main mesh's flip-book; none when the visuals have none (a test's stand-in may give
    // another).
    virtual squelbo::AnimatedSprite* AnimatedSprite() const;
    squelbo::AnimatedSprite* AnimatedSpriteExtra() const;
    const std::vector<std::shared_ptr<engine::Material>>& MaterialsToColour() const { return _materialsToColour; }
    const std::string& MovementAnimation() const { return _spriteMovementAnimation; }
    const std::string& OneShotAnimation() const { return _oneShotAnimation; }
    bool PlayingOneShot() const { return _playingOneShot; }
    const HSVColour& Colour() const { return _colour; }
    // The markers; none where the content has none.
    engine::Object* ExclamationMark() const;
    engine::Object* SplatPointer() const;
    engine::Object* Heart() const;
    bool ExclamationShown() const;

    void OnFrame() override;
    void OnLateFrame() override;

    bool IsActive = false;

    // Content.
    std::shared_ptr<engine::Template> Model;
    std::shared_ptr<engine::Template> AnimatedSpriteTemplate;
    std::shared_ptr<engine::Template> AnimatedSpriteTemplateExtra;

    template <engine::FieldListOf<ObstacleVisuals> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Model);
        ENGINE_FIELD(fields, AnimatedSpriteTemplate);
        ENGINE_FIELD(fields, AnimatedSpriteTemplateExtra);
    }

private:
    // A material the visuals write every frame, with what they wrote last, so a frame that
    // shows the same tile writes nothing.
    struct Animated {
        std::shared_ptr<engine::Material> Material;
        const engine::Texture* Texture = nullptr;
        engine::Vector2 Offset{-1, -1};
    };

    void SetupError(const std::string& message);
    void LoadSharedContent();
    void AssignMaterials(engine::Object& model);
    void AssignMaterial(engine::Renderer& renderer);
    void AddExclamationFlipBook(engine::Object& mark);
    void CloneFlipBooks();
    engine::Ref<squelbo::AnimatedSprite> CloneFlipBook(const engine::Template& flipBook, const char* name);
    void ChooseDefaultWalk();
    void PrepareMaterials();
    void RestartWalking();
    void ApplyFrames();
    void ShowAltMeshOnListedTiles();
    void DrawDebug() const;
    void PlaceExclamationMark();
    void TurnToCamera();
    float MonsterZ();
    void ShowMarker(engine::Object* marker, bool shown);
    engine::Animation* ModelAnimation() const;
    engine::Renderer* MainRenderer() const;
    engine::Vector3 MarkerPosition() const;
    void EnableFlipBooks(bool enabled);
    static void Apply(Animated& animated, const FrameData& frame, bool withScale);

    engine::Ref<engine::Object> _modelObject;
    engine::Ref<squelbo::AnimatedSprite> _animatedSprite;
    engine::Ref<squelbo::AnimatedSprite> _animatedSpriteExtra;
    std::vector<Animated> _animated;
    Animated _animatedMaterialExtra;
    Animated _animatedMaterialExtraShadow;
    std::vector<std::shared_ptr<engine::Material>> _materialsToColour;
    HSVColour _colour;
    engine::Ref<engine::Renderer> _notSquashableIndicator;
    engine::Ref<engine::Renderer> _notSquashableIndicatorShadow;
    engine::Ref<engine::Object> _notSquashableGO;
    std::string _modelMovementAnimation;
    std::string _spriteMovementAnimation;
    engine::Ref<ObstacleMould> _obstacleMould;
    const ObstacleDefinition* _obstacleDefinition = nullptr;
    std::function<void()> _animCallBack;
    std::string _oneShotAnimation;
    bool _playingOneShot = false;
    engine::Ref<engine::Renderer> _mainRenderer;
    engine::Ref<engine::Object> _characterTransformAlt;
    std::vector<engine::Ref<engine::Renderer>> _childRenderers;
    engine::Ref<engine::Object> _transformToBillBoard;
    engine::Vector3 _touchExtents{1, 1, 1};
    engine::Ref<engine::Object> _splatPointerObject;
    engine::Ref<engine::Object> _heartObject;
    engine::Ref<squelbo::AnimatedSprite> _exclamationSprite;
    // Where the visuals last put the mark and the billboard's turn, with the transforms' change
    // stamps then, so an unchanged frame moves nothing.
    engine::Vector3 _markPlaced;
    std::uint64_t _markStamp = UINT64_MAX;
    float _monsterZ = 0;
    std::uint64_t _monsterStamp = UINT64_MAX;
    engine::Quaternion _billboardRotation;
    std::uint64_t _billboardStamp = UINT64_MAX;
    bool _squashPosIsForcedOnScreen = false;
    bool _squashPosIsForcedOnScreenOnce = false;
    bool _squashable = true;
};

} // namespace squelbo
