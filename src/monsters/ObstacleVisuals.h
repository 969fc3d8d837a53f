#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Object;
class Renderer;
class Transform;
} // namespace engine

namespace squelbo {

class AnimatedSprite;
class ObstacleMould;

// How one pooled monster looks: its model, turned to the camera, tinted for its cast, and the
// renderers whose culling says whether it is on screen. Flip-books, markers and one-shot
// animations come with the monster looks; until then the model shows its stand-in material.
class ObstacleVisuals : public engine::Component {
public:
    static constexpr std::string_view BillboardedNode = "Character";
    static constexpr std::string_view MainMeshName = "CharacterModel";

    // Once, from the monster's own set-up. False (after an error) when there is no model to
    // show, which leaves the monster without visuals.
    bool Initialise(ObstacleMould& mould);
    void Activate();
    void Deactivate();
    void OnSpawn();
    // Any renderer below the visuals was seen by a camera in the last culling pass.
    bool IsVisible() const;
    void SetMovementAnimation(std::string_view name);
    void PlayAnimation(std::string_view name);
    void PlayAnimationWithCallBack(std::string_view name, std::function<void()> callback);
    // Whether the flip-book has that animation; none has any yet.
    virtual bool HasAnimation(std::string_view name) const;
    // The one-shot animation has ended: its callback runs once.
    void OneShotFinished();
    void MarkSquashable(bool squashable) { _squashable = squashable; }
    bool MarkedSquashable() const { return _squashable; }
    void SetColour(const HSVColour& colour);
    // The splat finger's test: the ray against a box around the main mesh, at least 1 m wide.
    bool TouchedByRay(const engine::Ray& ray) const;

    engine::Transform* CharacterTransform() const;
    // The main mesh's flip-book; none until the visuals have one.
    virtual squelbo::AnimatedSprite* AnimatedSprite() const;
    const std::vector<std::shared_ptr<engine::Material>>& MaterialsToColour() const { return _materialsToColour; }
    const std::string& MovementAnimation() const { return _movementAnimation; }
    const std::string& OneShotAnimation() const { return _oneShotAnimation; }
    bool PlayingOneShot() const { return _playingOneShot; }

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
    engine::Renderer* MainRenderer() const;

    engine::Ref<engine::Object> _modelObject;
    engine::Ref<engine::Object> _transformToBillBoard;
    engine::Ref<engine::Renderer> _mainRenderer;
    engine::Ref<ObstacleMould> _obstacleMould;
    engine::Ref<squelbo::AnimatedSprite> _animatedSprite;
    std::vector<engine::Ref<engine::Renderer>> _childRenderers;
    std::vector<std::shared_ptr<engine::Material>> _materialsToColour;
    HSVColour _colour;
    engine::Vector3 _touchExtents;
    std::string _movementAnimation;
    std::string _oneShotAnimation;
    std::function<void()> _animCallBack;
    bool _playingOneShot = false;
    bool _squashable = true;
};

} // namespace squelbo
