#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Transform;
} // namespace engine

namespace squelbo {

class AnimatedSprite;
class ObstacleMould;

// How a walking monster moves: the monster runs its step in each Active fixed step, tells it
// where it was spawned and when the ball bounces off it. The direction it faces names the
// walking animation its visuals play.
class ObstacleMovement : public engine::Component {
public:
    // Clockwise seen from above in steps of 45 degrees; North is down the hill.
    enum class Heading {
        North = 0,
        NorthEast = 1,
        East = 2,
        SouthEast = 3,
        South = 4,
        SouthWest = 5,
        West = 6,
        NorthWest = 7,
        Stationary = 8,
        NumHeadings = 9,
    };
    // North to NorthWest: the headings that walk.
    static constexpr int TurningHeadings = 8;

    // Also the name of the monster's walking animation; "Default" when it stands still.
    static std::string_view AnimationName(Heading heading);
    // Forward (0, 0, 1) turned about up by the heading's 45-degree steps; zero for Stationary.
    static engine::Vector3 TravelVector(Heading heading);
    // The heading `steps` turns clockwise (negative: anticlockwise), wrapped into North..NorthWest.
    static Heading Turned(Heading heading, int steps);

    // Takes the monster on its object. A second movement there disables itself, as the monster
    // only ever runs the first.
    void OnCreate() override;
    // Once, at the monster's first spawn; later spawns carry on from where the last life ended.
    void OnStart() final;

    virtual void UpdateRegularMovement() = 0;
    virtual void OnBounce() {}
    virtual void SetStartPosition(const engine::Vector3& /*position*/) {}

    // Faces the heading and has the visuals walk that way.
    void SetDirection(Heading heading);
    // Whether the monster's contact circle at x would stick out past either side of the hill;
    // never on a hill without a half width.
    bool HasBreachedBounds(float x) const;
    Heading CurrentHeading() const { return Direction; }

protected:
    virtual void StartMovement() = 0;
    float HillHalfWidth() const;
    float ContactRadius() const;
    // The monster's world position, read and written through its parent's matrices, which are
    // kept until the parent moves: the engine's own world position works them out anew each
    // time, which is most of a step's cost.
    engine::Vector3 WorldPosition();
    // Only after WorldPosition in the same call, whose look at the parent it relies on.
    void SetWorldPosition(const engine::Vector3& position);
    // One fixed step along `travel` at `speed`, held inside the hill; true when it met an edge.
    bool StepWithinBounds(const engine::Vector3& travel, float speed);
    // The game time plus a random span between the two.
    static float NextChangeTime(float timeMin, float timeMax);
    // Swaps a reversed pair of direction times, with one error naming the mould.
    void CheckTimes(float& timeMin, float& timeMax) const;
    // The monster's flip-book, when its visuals have one.
    squelbo::AnimatedSprite* VisualsFlipBook() const;
    // The visuals are playing a one-shot (a bounce) on the flip-book.
    bool VisualsPlayingOneShot() const;
    // "<type> on mould <name>", for the content errors.
    std::string NameForLog() const;

    engine::Ref<ObstacleMould> _obstacle;
    Heading Direction = Heading::North;

private:
    void UpdateParentSpace();

    const engine::Transform* _spaceParent = nullptr;
    std::uint64_t _spaceStamp = 0;
    bool _spaceKnown = false;
    engine::Matrix4x4 _parentToWorld;
    engine::Matrix4x4 _worldToParent;
};

} // namespace squelbo
