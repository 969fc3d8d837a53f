/*
 * Shared base for walking monsters: it turns a heading into an animation name and a travel vector,
 * and carries the monster along that vector while holding it inside the hill's sides. A derived
 * movement starts up through StartMovement, then calls StepWithinBounds in its regular update and
 * uses the returned edge hit to pick a new heading. Positions pass through cached parent matrices,
 * so the read that refreshes the cache has to come before the write. The mould supplies the
 * contact radius and the visuals.
 */
#include "monsters/ObstacleMovement.h"

#include "content/HillDefinition.h"
#include "hill/CurrentHill.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <array>
#include <utility>

namespace squelbo {
namespace {

// One over the square root of two, which gives the diagonal vectors length 1, so a monster covers
// the same ground per second on a diagonal as on a straight heading.
constexpr float Diagonal = 0.70710678f;

} // namespace

std::string_view ObstacleMovement::AnimationName(Heading heading) {
    // Indexed by the heading's number, so the order must match the Heading enum; Stationary (8)
    // falls past the end and is caught by the range check.
    static constexpr std::array<std::string_view, TurningHeadings> names{"North", "NorthEast", "East", "SouthEast",
                                                                         "South", "SouthWest", "West", "NorthWest"};
    const int index = static_cast<int>(heading);
    if (index < 0 || index >= TurningHeadings) {
        return "Default";
    }
    return names[static_cast<std::size_t>(index)];
}

engine::Vector3 ObstacleMovement::TravelVector(Heading heading) {
    static constexpr std::array<engine::Vector3, TurningHeadings> vectors{{{0, 0, 1},
                                                                           {Diagonal, 0, Diagonal},
                                                                           {1, 0, 0},
                                                                           {Diagonal, 0, -Diagonal},
                                                                           {0, 0, -1},
                                                                           {-Diagonal, 0, -Diagonal},
                                                                           {-1, 0, 0},
                                                                           {-Diagonal, 0, Diagonal}}};
    const int index = static_cast<int>(heading);
    if (index < 0 || index >= TurningHeadings) {
        return engine::Vector3::Zero;
    }
    return vectors[static_cast<std::size_t>(index)];
}

// Meant for single steps: North (0) less one is -1 and becomes NorthWest, NorthWest (7) plus one
// is 8 and becomes North.
ObstacleMovement::Heading ObstacleMovement::Turned(Heading heading, int steps) {
    const int turned = static_cast<int>(heading) + steps;
    if (turned < 0) {
        return Heading::NorthWest;
    }
    return turned >= TurningHeadings ? Heading::North : static_cast<Heading>(turned);
}

void ObstacleMovement::OnCreate() {
    _obstacle = GetComponent<ObstacleMould>();
    // GetComponent finds the first movement on the object, so a later one sees a different pointer
    // and switches itself off.
    if (GetComponent<ObstacleMovement>() != this) {
        SetEnabled(false);
    }
}

void ObstacleMovement::OnStart() {
    for (const auto& component : GetObject().Components()) {
        const auto* other = dynamic_cast<const ObstacleMovement*>(component.get());
        if (other != nullptr && other != this) {
            engine::LogError(engine::Format("{0}: a second movement, {1}, on one mould; only the first moves it",
                                            NameForLog(), other->Type().Name));
        }
    }
    StartMovement();
}

void ObstacleMovement::SetDirection(Heading heading) {
    Direction = heading;
    if (ObstacleMould* mould = _obstacle.Get()) {
        mould->SetMovementAnimation(AnimationName(heading));
    }
}

bool ObstacleMovement::HasBreachedBounds(float x) const {
    const float halfWidth = HillHalfWidth();
    if (halfWidth <= 0) {
        return false;
    }
    // Touching the edge exactly is no breach: with half width 5 and radius 0.5, x = 4.5 is still
    // inside.
    const float radius = ContactRadius();
    return x - radius < -halfWidth || x + radius > halfWidth;
}

float ObstacleMovement::ContactRadius() const {
    const ObstacleMould* mould = _obstacle.Get();
    return mould != nullptr ? mould->CollisionRadiusMetres : 0.0f;
}

float ObstacleMovement::HillHalfWidth() const {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    // Zero stands for no hill or no definition, which HasBreachedBounds reads as no sides at all.
    return definition != nullptr ? definition->HillHalfWidth : 0.0f;
}

engine::Vector3 ObstacleMovement::WorldPosition() {
    UpdateParentSpace();
    const engine::Vector3& local = GetTransform().LocalPosition();
    return _spaceParent != nullptr ? _parentToWorld.MultiplyPoint3x4(local) : local;
}

void ObstacleMovement::SetWorldPosition(const engine::Vector3& position) {
    GetTransform().SetLocalPosition(_spaceParent != nullptr ? _worldToParent.MultiplyPoint3x4(position) : position);
}

void ObstacleMovement::UpdateParentSpace() {
    const engine::Transform* parent = GetTransform().Parent();
    // The matrices stay valid while the parent is the same and its change stamp is no newer than
    // the one noted here. A monster without a parent needs no matrices, as its local position is
    // its world position.
    if (_spaceKnown && parent == _spaceParent && (parent == nullptr || parent->ChangeStamp() <= _spaceStamp)) {
        return;
    }
    _spaceKnown = true;
    _spaceParent = parent;
    _spaceStamp = engine::Transform::ObserveChanges();
    if (parent != nullptr) {
        _parentToWorld = parent->LocalToWorld();
        _worldToParent = parent->WorldToLocal();
    }
}

bool ObstacleMovement::StepWithinBounds(const engine::Vector3& travel, float speed) {
    const engine::Vector3 position = WorldPosition();
    const float dt = engine::Time::FixedDeltaTime();
    float x = position.x + travel.x * speed * dt;
    const bool breached = HasBreachedBounds(x);
    if (breached) {
        const float inside = HillHalfWidth() - ContactRadius();
        // Puts the circle flush against the side it crossed: with half width 5 and radius 0.5, x =
        // 4.6 is pulled back to 4.5. That spot doesn't count as a breach, so the next step reports
        // an edge only if it heads outwards again.
        x = x + ContactRadius() > HillHalfWidth() ? inside : -inside;
    }
    SetWorldPosition({x, position.y + travel.y * speed * dt, position.z + travel.z * speed * dt});
    return breached;
}

float ObstacleMovement::NextChangeTime(float timeMin, float timeMax) {
    return engine::Time::Now() + engine::Random::FloatRange(timeMin, timeMax);
}

// Works on the caller's own fields, so a swap lasts for the component's life; the error is logged
// first to show the values as they were entered.
void ObstacleMovement::CheckTimes(float& timeMin, float& timeMax) const {
    if (timeMin <= timeMax) {
        return;
    }
    engine::LogError(engine::Format("{0}: _TimeInOneDirectionMin {1} is above _TimeInOneDirectionMax {2}; "
                                    "they are used the other way round",
                                    NameForLog(), timeMin, timeMax));
    std::swap(timeMin, timeMax);
}

AnimatedSprite* ObstacleMovement::VisualsFlipBook() const {
    const ObstacleMould* mould = _obstacle.Get();
    const ObstacleVisuals* visuals = mould != nullptr ? mould->Visuals() : nullptr;
    return visuals != nullptr ? visuals->AnimatedSprite() : nullptr;
}

bool ObstacleMovement::VisualsPlayingOneShot() const {
    const ObstacleMould* mould = _obstacle.Get();
    const ObstacleVisuals* visuals = mould != nullptr ? mould->Visuals() : nullptr;
    return visuals != nullptr && visuals->PlayingOneShot();
}

std::string ObstacleMovement::NameForLog() const {
    return engine::Format("{0} on mould {1}", Type().Name, GetObject().Name());
}

} // namespace squelbo
