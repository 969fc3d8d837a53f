/*
 * Runs the four power-ups on the ball: it picks one at random, starts it, counts it down and ends
 * it. StartRun has to come first in a run, since it copies tuning, fills the set of allowed
 * power-ups and clears what an earlier run left on. Starting one sets its flag, prepares its
 * effect and raises its event; the fixed step then ends flame, shrink and splat finger when their
 * time is up, while the jacket has no countdown here. The effect methods read those flags to alter
 * speed and clay.
 */
#include "ball/PowerUpManager.h"

#include "ball/Tumbix.h"
#include "ball/ZoomLevel.h"
#include "content/PowerupDatabase.h"
#include "data/SaveData.h"
#include "data/TutorialData.h"
#include "run/InGameController.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

// Scales for shrunk monsters: the smaller one holds for most of the shrink, and the larger one
// appears only while it flashes.
constexpr float GrownVisuals = 1.25f;
constexpr float ShrunkVisuals = 0.75f;

// Without a database the power-ups keep its defaults.
PowerupDatabase& Tuning() {
    if (PowerupDatabase* database = PowerupDatabase::Instance()) {
        return *database;
    }
    static PowerupDatabase defaults;
    return defaults;
}

bool RunPaused() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->Paused;
}

} // namespace

std::string PowerUpManager::RingsClipName(int zoomLevel) { return "Level" + std::to_string(std::max(zoomLevel, 1)); }

// The clones are parented beside the ball, not under it, so they are destroyed here explicitly.
void PowerUpManager::OnDestroy() {
    engine::World& world = engine::World::Current();
    world.Destroy(FlameInstance);
    world.Destroy(RingInstance);
}

// ---- the run -----------------------------------------------------------------------------

void PowerUpManager::StartRun() {
    if (PowerupDatabase::Instance() == nullptr) {
        engine::LogError("No PowerupDatabase: the power-ups run on their default tuning");
    }
    const PowerupDatabase& tuning = Tuning();
    // These four values stay fixed for the run, while the flame and shrink durations are read from
    // the tuning at each start.
    DefaultSplatFingerTime = tuning.SplatTime;
    FlameFallOffTime = tuning.FlameFalloffTime;
    AccelerationMultiplier = tuning.FlameAccelerationMultiplier;
    MaxSpeedMultiplier = tuning.FlameVelocityMultiplier;

    const SaveData* save = SaveData::Instance();
    // Only the run's own choice is narrowed to the flame; the saved picker flags are left alone.
    // With neither this case nor a save, the choice stays as it was.
    if (FirstPowerPlay()) {
        _available = {true, false, false, false};
    } else if (save != nullptr) {
        for (int index = 0; index < ProgressFlags::PickerCount; ++index) {
            _available[index] = save->Progress._powerplayPicker[index].Set;
        }
    }
    FlameOff();
    SquashOff();
    SuitOff();
    SplatFingerOff();
}

// The first power play of a player who keeps the tutorials on always gives the flame.
bool PowerUpManager::FirstPowerPlay() const {
    SaveData* save = SaveData::Instance();
    if (save == nullptr || !save->Progress._optionTutorialsOn.Set || save->Tutorials._tutorials.empty()) {
        return false;
    }
    const TutorialData* tutorial = save->Tutorials.GetTutorialData(FirstPowerPlayTutorial);
    // A tutorial with no plays yet marks the first power play; a missing record does not count as
    // one.
    return tutorial != nullptr && tutorial->NumPlays == 0;
}

void PowerUpManager::ActivateRandomPowerup() {
    // The draw's order: Boost, flame, shrink, splat.
    constexpr std::array<Picker, 4> order{BoostIndex, FlameIndex, ShrinkIndex, SplatIndex};
    // Allowed power-ups are packed to the front, so each has one entry in the draw. With only
    // Boost and splat allowed, the entries are Boost, splat and count is 2.
    std::array<Picker, 4> choices{};
    int count = 0;
    for (const Picker index : order) {
        if (_available[index]) {
            choices[count++] = index;
        }
    }
    if (count == 0) {
        engine::LogError("BAD CODING - NO CHOICE OF POWERPILL");
        return;
    }
    switch (choices[engine::Random::IntRange(0, count)]) {
    case BoostIndex: SuitOn(); break;
    case FlameIndex: FlameOn(); break;
    case ShrinkIndex: SquashOn(); break;
    case SplatIndex: SplatFingerOn(); break;
    }
}

// ---- starting and ending -----------------------------------------------------------------

void PowerUpManager::FlameOn() {
    // A second flame restarts the countdown but keeps the clone already burning, so flames do not
    // pile up.
    FlameIsOn = true;
    FlameCountDown = Tuning().FlameTime;
    if (!FlameInstance) {
        FlameInstance = CloneBeside(FlameTemplate, "_FlameTemplate", _reportedNoFlame);
    }
    FlameOnHandler.Raise();
}

void PowerUpManager::FlameOff() {
    FlameIsOn = false;
    engine::World::Current().Destroy(FlameInstance);
    FlameInstance.Reset();
}

void PowerUpManager::SuitOn() {
    SuitIsOn = true;
    if (Tumbix* ball = Ball()) {
        ball->DoJacket();
    }
    SuitUpHandler.Raise();
}

void PowerUpManager::SuitOff() {
    // The jacket is removed only if this manager put it on, which makes the call harmless at the
    // start of a run.
    if (!SuitIsOn) {
        return;
    }
    SuitIsOn = false;
    if (Tumbix* ball = Ball()) {
        ball->RemoveJacket();
    }
}

void PowerUpManager::SquashOn() {
    SquashIsOn = true;
    SquashCountDown = Tuning().SquashTime;
    const Tumbix* ball = Ball();
    // Taken at the moment of starting, so later growth of the ball does not change it.
    SquashSize = ball == nullptr ? 0.0f : ball->Size();
    SquashVisuals = ShrunkVisuals;
    // Rings of a shrink still running are replaced, so the new ones play the clip for the current
    // zoom level.
    engine::World::Current().Destroy(RingInstance);
    RingInstance = CloneBeside(RingsTemplate, "_RingsTemplate", _reportedNoRings);
    if (engine::Object* rings = RingInstance.Get()) {
        FollowBallWithRings();
        const ZoomLevel* zoom = ZoomLevel::Instance();
        const std::string clip = RingsClipName(zoom == nullptr ? 0 : zoom->CurrentZoomLevel());
        engine::Animation* animation = rings->GetComponent<engine::Animation>();
        if (animation == nullptr || !animation->Play(clip)) {
            engine::LogWarning(engine::Format("The shrink's rings {0} have no clip {1}", rings->Name(), clip));
        }
    }
    SquashOnHandler.Raise();
}

// The rings go with the shrink, so none are left pulsing once monsters are back to size.
void PowerUpManager::SquashOff() {
    SquashIsOn = false;
    SquashVisuals = 1;
    engine::World::Current().Destroy(RingInstance);
    RingInstance.Reset();
}

void PowerUpManager::SplatFingerOn() {
    SplatFingerIsOn = true;
    SplatFingerCountDown = DefaultSplatFingerTime;
    SplatFingerHandler.Raise();
}

void PowerUpManager::SplatFingerOff() { SplatFingerIsOn = false; }

// ---- the fixed step ----------------------------------------------------------------------

void PowerUpManager::OnFixedStep() {
    // Returning before any countdown means a pause costs no power-up time.
    if (RunPaused()) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (FlameIsOn) {
        FlameCountDown -= dt;
        if (FlameCountDown <= 0) {
            FlameOff();
        }
    }
    if (SplatFingerIsOn) {
        SplatFingerCountDown -= dt;
        if (SplatFingerCountDown <= 0) {
            SplatFingerOff();
        }
    }
    if (SquashIsOn) {
        UpdateShrink(dt);
    }
}

// In its last second the shrink flashes its monsters between larger and smaller, the first
// switch at once.
void PowerUpManager::UpdateShrink(float dt) {
    SquashCountDown -= dt;
    if (SquashCountDown <= FlashTime) {
        _squashFlashTimer -= dt;
        // With steps of 0.02 the first flashing step takes the timer from 0 to -0.02 and switches
        // to 1.25. The timer then restarts at 0.15 and the next switch comes eight steps later.
        if (_squashFlashTimer < 0) {
            SquashVisuals = SquashVisuals == GrownVisuals ? ShrunkVisuals : GrownVisuals;
            _squashFlashTimer = FlashInterval;
        }
    } else {
        // Held at zero until the last second, so that its first step drops below zero. This also
        // resets the timer when a new shrink interrupts the flashing.
        _squashFlashTimer = 0;
    }
    if (SquashCountDown <= 0) {
        SquashOff();
        // SquashOff has just let go of the rings, so there is nothing left to move.
        return;
    }
    FollowBallWithRings();
}

// The rings lie on the ground around the ball, not on the ball, so that they do not roll.
void PowerUpManager::FollowBallWithRings() {
    engine::Object* rings = RingInstance.Get();
    if (rings == nullptr) {
        return;
    }
    const engine::Vector3 ball = GetTransform().Position();
    engine::Transform& transform = rings->GetTransform();
    // Only x and z follow the ball; the rings keep their own height as it bounces or grows.
    transform.SetPosition({ball.x, transform.Position().y, ball.z});
}

// ---- effects on the ball -----------------------------------------------------------------

float PowerUpManager::GetAcceleration(float acceleration) const {
    return FlameIsOn ? acceleration * AccelerationMultiplier : acceleration;
}

// The full bonus until the last stretch of the flame, then fading to none.
float PowerUpManager::GetMaxSpeed(float cap) const {
    if (!FlameIsOn) {
        return cap;
    }
    // With a cap of 20 and a multiplier of 1.2, the limit is 24 until 0.51 seconds remain. At
    // 0.255 seconds half the bonus is left, giving 22.
    return cap + (MaxSpeedMultiplier * cap - cap) * std::min(FlameCountDown / FlameFallOffTime, 1.0f);
}

ClayData PowerUpManager::GiveClay(const ClayData& clay) const {
    if (!FlameIsOn) {
        return clay;
    }
    return {clay.ColourIndex, clay.Amount * Tuning().FlameMultiplier};
}

float PowerUpManager::LoseClay(float amount) const {
    const Tumbix* ball = Ball();
    // The jacket cancels a loss completely when it would take the ball below SuitSize. With
    // SuitSize 3 and size 3.5, a loss of 1 becomes 0, while a loss of 0.25 still goes through.
    const bool shielded = ball != nullptr && ball->JacketOn() && ball->Size() - amount < SuitSize;
    return shielded ? 0.0f : amount;
}

// ---- the picker --------------------------------------------------------------------------

void PowerUpManager::Toggle(Picker index) {
    // Switching off the last one is refused, which keeps the random draw from running empty. The
    // flags below are written to the save even then.
    const bool onlyOne = _available[index] && std::count(_available.begin(), _available.end(), true) == 1;
    if (!onlyOne) {
        _available[index] = !_available[index];
    }
    SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        return;
    }
    save->Progress._powerplayPicker[index].Set = _available[index];
    save->Progress._hasUsedPowerPlayPicker.Set = true;
    // A choice made just before leaving the screen is kept all the same.
    save->MarkAsNeedToSave(false);
}

// ---- helpers -----------------------------------------------------------------------------

Tumbix* PowerUpManager::Ball() const { return GetComponent<Tumbix>(); }

// Beside the ball, where it keeps its flick flames: under the ball it would spin with it.
engine::Object* PowerUpManager::CloneBeside(const std::shared_ptr<engine::Template>& made, std::string_view field,
                                            bool& reported) {
    if (made == nullptr || made->Root() == nullptr) {
        // The flag is passed by reference, so flame and rings each log their missing template once
        // per manager instead of at every start.
        if (!reported) {
            engine::LogError(engine::Format("PowerUpManager on {0} has no {1}: that power-up runs without its effect",
                                            GetObject().Name(), field));
            reported = true;
        }
        return nullptr;
    }
    engine::Object* clone = engine::World::Current().Clone(*made->Root()).Get();
    clone->SetParent(GetObject().Parent());
    return clone;
}

} // namespace squelbo
