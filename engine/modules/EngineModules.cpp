/*
 * Connects the engine's subsystems, which do not call each other directly. One function registers
 * the content types; the other adds the frame-loop systems to an engine and installs callbacks
 * that carry pointer state, hit areas, renderer visibility and animated values across. The
 * callbacks are set on classes rather than on the engine passed in, and they read live state each
 * time they are called.
 */
#include "engine/modules/EngineModules.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugGuiSystem.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/render/CullingSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetHits.h"
#include "engine/widgets/WidgetInput.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSystem.h"
#include "engine/widgets/WidgetTypes.h"

#include <memory>

namespace engine {
namespace {

// Gathers the mouse position with the down, held and up states of button 0 at the moment of the
// call, so widgets need no knowledge of Input.
WidgetPointer PrimaryPointer() {
    return WidgetPointer{Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                         Input::GetMouseButtonUp(0)};
}

// Widget hit areas are the box colliders.
std::vector<WidgetHitCandidate> BoxHitAreas() {
    std::vector<WidgetHitCandidate> candidates;
    for (Collider* collider : Collider::Live()) {
        const auto* box = dynamic_cast<const BoxCollider*>(collider);
        // Colliders of other shapes fail the cast and are left out, as are triggers. A disabled
        // box is still listed, with its state passed along for the receiver to judge.
        if (box == nullptr || collider->IsTrigger()) {
            continue;
        }
        const WorldBox world = box->Box();
        // A WorldBox stores half extents while a candidate takes full sizes: half extents of (0.5,
        // 1, 2) become a size of (1, 2, 4).
        const Vector3 size = world.HalfExtents * 2.0f;
        candidates.push_back(WidgetHitCandidate{&collider->GetObject(), world.Center, size, collider->Enabled()});
    }
    return candidates;
}

// Writes one animated value to the material of a renderer. The component arrives as its base type,
// so anything that is not a renderer, or a renderer without a material, is passed over silently.
// Bools share the float path, as they are written through SetFloat.
void WriteMaterialProperty(Component& component, std::string_view property, PropertyKind kind,
                           const AnimatedValue& value) {
    auto* renderer = dynamic_cast<Renderer*>(&component);
    if (renderer == nullptr) {
        return;
    }
    const std::shared_ptr<Material> material = renderer->Material();
    if (material == nullptr) {
        return;
    }
    switch (kind) {
    case PropertyKind::Float:
    case PropertyKind::Bool: material->SetFloat(property, value.AsFloat()); break;
    case PropertyKind::Colour: material->SetColour(property, value.AsColour()); break;
    case PropertyKind::Vector3: {
        const Vector3 vector = value.AsVector3();
        // The material takes four components, so the animated three are padded with a w of 0.
        material->SetVector(property, Vector4(vector.x, vector.y, vector.z, 0));
        break;
    }
    }
}

// Ties type and property names, as animations refer to them, to setters. The Widget and
// WidgetPanel setters use static_cast, which checks nothing, so the type name given must match the
// class in the cast. The enabled setters need no cast, because SetEnabled belongs to Component.
void BindAnimatedProperties() {
    AnimatedProperties::RegisterBool("Renderer", "enabled", [](Component& c, bool on) { c.SetEnabled(on); });
    AnimatedProperties::RegisterBool("Collider", "enabled", [](Component& c, bool on) { c.SetEnabled(on); });
    AnimatedProperties::RegisterMaterial("Renderer", WriteMaterialProperty);
    AnimatedProperties::RegisterColour("Widget", "colour",
                                       [](Component& c, Colour colour) { static_cast<Widget&>(c).SetColour(colour); });
    AnimatedProperties::RegisterFloat("Widget", "alpha",
                                      [](Component& c, float alpha) { static_cast<Widget&>(c).SetAlpha(alpha); });
    AnimatedProperties::RegisterFloat("WidgetPanel", "alpha",
                                      [](Component& c, float alpha) { static_cast<WidgetPanel&>(c).SetAlpha(alpha); });
}

} // namespace

void RegisterEngineTypes() {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterParticleTypes();
    RegisterAudioTypes();
    RegisterWidgetTypes();
}

void InstallEngineSystems(Engine& engine) {
    engine.AddSystem(std::make_shared<DebugGuiSystem>());
    engine.AddSystem(std::make_shared<TriggerSystem>());
    engine.AddSystem(std::make_shared<WidgetSystem>());
    // Animation is added ahead of particles because effects are stepped after the clips and
    // animators that may move their emitters.
    engine.AddSystem(std::make_shared<AnimationSystem>());
    engine.AddSystem(std::make_shared<ParticleSystem>());
    engine.AddSystem(std::make_shared<CullingSystem>());
    engine.AddSystem(std::make_shared<AudioSystem>());
    // Last, so the first scene it loads at Init finds every other system in place.
    engine.AddSystem(std::make_shared<ContentSystem>());
    WidgetInput::SetPointerSource(PrimaryPointer);
    WidgetHits::SetBoxSource(BoxHitAreas);
    Animation::SetVisibilityQuery([](const Object& object) { return Renderer::AnyVisibleIn(object); });
    BindAnimatedProperties();
}

} // namespace engine
