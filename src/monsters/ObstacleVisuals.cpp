#include "monsters/ObstacleVisuals.h"

#include "camera/CameraDirector.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleMould.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <utility>

namespace squelbo {

bool ObstacleVisuals::Initialise(ObstacleMould& mould) {
    _obstacleMould = &mould;
    if (!Model || Model->Root() == nullptr) {
        engine::LogError(engine::Format("Model is missing from ObstacleVisuals {0}", GetObject().Name()));
        return false;
    }
    engine::Object* model = engine::World::Current().Clone(*Model->Root(), &GetObject()).Get();
    model->SetName("Model");
    model->GetTransform().SetLocalScale(GetTransform().LocalScale());
    _modelObject = model;
    _transformToBillBoard = model->FindDescendant(BillboardedNode);
    if (engine::Object* main = model->FindDescendant(MainMeshName)) {
        _mainRenderer = main->GetComponent<engine::Renderer>();
    }
    const ObstacleDefinition* definition = mould.Definition;
    if (engine::Renderer* renderer = MainRenderer(); renderer != nullptr && definition != nullptr &&
                                                     definition->UsesHSVShader()) {
        _materialsToColour.push_back(renderer->Material());
    }
    // Until the monster looks drive every animated material, the flip-book draws into the main one.
    if (engine::Renderer* renderer = MainRenderer(); renderer != nullptr && AnimatedSpriteTemplate &&
                                                     AnimatedSpriteTemplate->Root() != nullptr) {
        engine::Object* clone = engine::World::Current().Clone(*AnimatedSpriteTemplate->Root(), &GetObject()).Get();
        clone->SetName("SpriteAnim");
        if (squelbo::AnimatedSprite* sprite = clone->GetComponent<squelbo::AnimatedSprite>()) {
            sprite->SetMaterial(renderer->Material());
            _animatedSprite = sprite;
        }
    }
    for (engine::Renderer* renderer : GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
        _childRenderers.emplace_back(renderer);
    }
    return true;
}

void ObstacleVisuals::Activate() {
    IsActive = true;
    if (const engine::Renderer* renderer = MainRenderer()) {
        _touchExtents = renderer->Bounds().Size();
        _touchExtents.x = std::max(_touchExtents.x, 1.0f);
    }
}

void ObstacleVisuals::Deactivate() { IsActive = false; }

void ObstacleVisuals::OnSpawn() {
    engine::Object* billboard = _transformToBillBoard.Get();
    const CameraDirector* camera = CameraDirector::Instance();
    if (billboard != nullptr && camera != nullptr) {
        billboard->GetTransform().SetRotation(camera->FixedBillboardRotation());
    }
}

bool ObstacleVisuals::IsVisible() const {
    return std::any_of(_childRenderers.begin(), _childRenderers.end(), [](const engine::Ref<engine::Renderer>& renderer) {
        const engine::Renderer* live = renderer.Get();
        return live != nullptr && live->IsVisible();
    });
}

void ObstacleVisuals::SetMovementAnimation(std::string_view name) { _movementAnimation = name; }

void ObstacleVisuals::PlayAnimation(std::string_view name) {
    _oneShotAnimation = name;
    _playingOneShot = true;
}

void ObstacleVisuals::PlayAnimationWithCallBack(std::string_view name, std::function<void()> callback) {
    _animCallBack = std::move(callback);
    PlayAnimation(name);
}

AnimatedSprite* ObstacleVisuals::AnimatedSprite() const { return _animatedSprite.Get(); }

bool ObstacleVisuals::HasAnimation(std::string_view /*name*/) const { return false; }

void ObstacleVisuals::OneShotFinished() {
    _playingOneShot = false;
    // Taken out first: the callback may start the next one-shot.
    std::function<void()> callback = std::exchange(_animCallBack, {});
    if (callback) {
        callback();
    }
}

void ObstacleVisuals::SetColour(const HSVColour& colour) {
    if (_materialsToColour.empty()) {
        engine::LogError("Trying to set colour on an obstacle without an HSV material");
        return;
    }
    _colour = colour;
    for (const std::shared_ptr<engine::Material>& material : _materialsToColour) {
        _colour.UseOnHSVFastMaterial(*material);
    }
}

bool ObstacleVisuals::TouchedByRay(const engine::Ray& ray) const {
    const engine::Renderer* renderer = MainRenderer();
    if (renderer == nullptr) {
        return false;
    }
    const engine::Bounds box(renderer->Bounds().Center, _touchExtents);
    float distance = 0;
    return box.IntersectRay(ray, distance);
}

engine::Transform* ObstacleVisuals::CharacterTransform() const {
    const engine::Renderer* renderer = MainRenderer();
    return renderer != nullptr ? &renderer->GetTransform() : nullptr;
}

engine::Renderer* ObstacleVisuals::MainRenderer() const { return _mainRenderer.Get(); }

} // namespace squelbo
