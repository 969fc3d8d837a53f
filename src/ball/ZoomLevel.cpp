/*
 * Steps a zoom level up or down as the ball's radius crosses the entries of a sorted list, and
 * raises an event for each step. The list is checked and sorted on waking, since the level serves
 * directly as an index into it.
 */
#include "ball/ZoomLevel.h"

#include "ball/Tumbix.h"
#include "content/TumbixHandlingParams.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <limits>
#include <string>

namespace squelbo {
namespace {

constexpr float Largest = std::numeric_limits<float>::max();

} // namespace

void ZoomLevel::OnAwake() {
    _instance.Register(*this);
    CheckRadii();
}

void ZoomLevel::OnDestroy() { _instance.Clear(*this); }

// Unsorted radii would make the level jump back and forth: they are sorted. A level the ball
// can never outgrow is only worth a warning.
void ZoomLevel::CheckRadii() {
    const std::string where = "ZoomLevel in '" + GetObject().SceneName() + "': _MaxRadiusPerZoom ";
    engine::Logger& logger = engine::Logger::Instance();
    if (!std::is_sorted(MaxRadiusPerZoom.begin(), MaxRadiusPerZoom.end())) {
        logger.Write(engine::LogLevel::Error, where + "is not in ascending order; it is used sorted", GetObject().Name());
        std::sort(MaxRadiusPerZoom.begin(), MaxRadiusPerZoom.end());
    }
    const TumbixHandlingParams& handling = Tumbix::Handling();
    const float maxRadius = handling.MaxRadiusScale * handling.ModelRadiusMeters;
    // Equality counts too, because a step up needs a radius strictly above the entry: with a last
    // entry of 2 and a largest radius of 2, the top level stays out of reach.
    if (!MaxRadiusPerZoom.empty() && MaxRadiusPerZoom.back() >= maxRadius) {
        logger.Write(engine::LogLevel::Warning,
                     where + "reaches the ball's largest radius (" + std::to_string(maxRadius) +
                         " m): the levels above it are never reached",
                     GetObject().Name());
    }
}

void ZoomLevel::ResetForRun() {
    // No event is raised here, so listeners have to reset their own level for a new run.
    _currentZoomLevel = 0;
    _forcedToMax = false;
}

float ZoomLevel::CurrentMaxRadius() const {
    return _currentZoomLevel < Entries() ? MaxRadiusPerZoom[static_cast<std::size_t>(_currentZoomLevel)] : Largest;
}

float ZoomLevel::CurrentMinRadius() const {
    return _currentZoomLevel > 0 ? MaxRadiusPerZoom[static_cast<std::size_t>(_currentZoomLevel - 1)] : -Largest;
}

// Strict tests: a radius equal to an entry stays where it is.
void ZoomLevel::OnFrame() {
    const Tumbix* ball = Tumbix::Instance();
    if (ball == nullptr) {
        return;
    }
    const float radius = ball->RadiusMeters();
    // With entries 1 and 2, a radius of 2.5 at level 0 gives level 1 on this frame and level 2 on
    // the next.
    if (radius > CurrentMaxRadius()) {
        if (_currentZoomLevel < Entries()) {
            // The level changes before the event, so a handler that asks for the current level or
            // its bounds gets the new ones.
            ++_currentZoomLevel;
            NewZoomLevelEvent.Raise(_currentZoomLevel, true);
        }
    } else if (radius < CurrentMinRadius()) {
        // After a forced zoom the ball may be smaller than the last entry; the flag stops it from
        // stepping back down.
        if (!_forcedToMax && _currentZoomLevel > 0) {
            --_currentZoomLevel;
            NewZoomLevelEvent.Raise(_currentZoomLevel, false);
        }
    }
}

void ZoomLevel::ForceMaxZoom() {
    _forcedToMax = true;
    _currentZoomLevel = Entries();
    // Raised even when the level was already the top one.
    NewZoomLevelEvent.Raise(_currentZoomLevel, true);
}

} // namespace squelbo
