/*
 * Simulates particles thrown out from a point. Enabled effects stand in one shared list, which
 * StepAll copies and walks once per call; each Step first ages the particles already there, then
 * emits what the elapsed time has earned. When an AutoDestroy effect has played out, its object is
 * offered to EffectClones for reuse and destroyed only if that declines. Each effect draws from
 * its own generator, so the order in which effects are created and random values are drawn decides
 * what a run looks like.
 */
#include "engine/particles/ParticleEffect.h"

#include "engine/core/Object.h"
#include "engine/core/PassList.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/particles/EffectClones.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// State shared by all effects: those now enabled, a buffer StepAll keeps between calls to save
// allocating, the call hook and the seed for the next effect created.
struct Statics {
    PassList<ParticleEffect> Enabled;
    std::vector<ParticleEffect*> Snapshot;
    ParticleEffect::CallHook Hook;
    std::uint64_t NextSeed = 1;
};

Statics& GetStatics() {
    static Statics statics;
    // The seed goes back to 1 along with the rest, so effects created after a reset get the same
    // seeds as before it.
    static StaticResetFunction reset([] {
        Statics& current = GetStatics();
        current.Enabled.Clear();
        current.Hook = nullptr;
        current.NextSeed = 1;
    });
    return statics;
}

// Sums of per-frame rates land a hair under whole numbers; this keeps 3 x (10 / 30) at 1.
constexpr double EmitTolerance = 1e-6;

} // namespace

// Takes the effect off the shared list even if OnDisable never ran, as StepAll would otherwise
// follow a dangling pointer.
ParticleEffect::~ParticleEffect() { GetStatics().Enabled.Remove(this); }

void ParticleEffect::SetCallHook(CallHook hook) { GetStatics().Hook = std::move(hook); }

void ParticleEffect::Notify(ParticleCall call) const {
    if (const CallHook& hook = GetStatics().Hook) {
        hook(*this, call);
    }
}

engine::Material* ParticleEffect::OwnMaterial() {
    if (Material != nullptr && !_ownMaterial) {
        Material = std::make_shared<engine::Material>(*Material);
        _ownMaterial = true;
    }
    return Material.get();
}

void ParticleEffect::OnCreate() {
    // Seeded by creation order, so every effect differs but each run replays.
    _random.Seed(GetStatics().NextSeed++);
}

void ParticleEffect::OnEnable() {
    GetStatics().Enabled.Add(this);
    if (PlayOnEnable) {
        Play();
    }
}

// Ends play without a Stop notice and drops the particles. Clearing _playing matters for reuse:
// Play returns at once while it is set, so an effect enabled again could not restart.
void ParticleEffect::OnDisable() {
    _playing = false;
    _particles.clear();
    GetStatics().Enabled.Remove(this);
}

void ParticleEffect::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    _played = true;
    _elapsed = 0;
    _pending = 0;
    KeepRoom();
    // The hook runs before the burst, so it does not yet see the burst's particles.
    Notify(ParticleCall::Play);
    if (_emission) {
        Emit(Burst);
    }
}

// Each cycle's burst lives up to a lifetime, over which the rate adds its share, and a rounding.
std::size_t ParticleEffect::PeakCount() const {
    const double cycles = Duration > 0 ? std::ceil(static_cast<double>(Lifetime) / Duration) : 1.0;
    // With Duration 1, Lifetime 2.5, Burst 10 and Rate 4, three cycles' bursts can overlap: 30 +
    // 10 + 1 = 41, unless MaxParticles is lower.
    const double peak = std::max(0, Burst) * cycles + std::ceil(std::max(0.0f, Rate * Lifetime)) + 1;
    return static_cast<std::size_t>(std::min(peak, static_cast<double>(std::max(0, MaxParticles))));
}

void ParticleEffect::Stop() {
    _playing = false;
    Notify(ParticleCall::Stop);
}

void ParticleEffect::Clear() {
    _particles.clear();
    Notify(ParticleCall::Clear);
}

void ParticleEffect::SetEmissionEnabled(bool enabled) {
    _emission = enabled;
    // Drops the owed fraction, so switching emission on again starts from nothing.
    _pending = 0;
    Notify(enabled ? ParticleCall::EmissionOn : ParticleCall::EmissionOff);
}

void ParticleEffect::Emit(int count) {
    // Particles beyond MaxParticles are dropped, not owed for later. A count of zero or less adds
    // none.
    const int room = std::max(0, MaxParticles - AliveCount());
    count = std::min(count, room);
    const Transform& transform = GetTransform();
    const bool world = SimulationSpace == SimulationSpace::World;
    for (int i = 0; i < count; ++i) {
        Particle particle;
        // Each particle draws its direction first and its lifetime second; changing the number or
        // order of draws changes every later particle of this effect.
        const Vector3 direction = _random.OnUnitSphere();
        particle.Position = world ? transform.Position() : Vector3::Zero;
        particle.Velocity = direction * Speed;
        particle.Tint = Colour;
        particle.Size = Size;
        particle.Lifetime = Lifetime * (1 - LifetimeVariation * _random.Value01());
        _particles.push_back(particle);
    }
}

// Ages, moves and drops the spent in one walk, keeping the survivors' order.
void ParticleEffect::Advance(float deltaTime) {
    // Survivors slide down over the spent: if B of A, B, C is spent, C is copied to slot 1 and the
    // list is cut to two.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& particle = _particles[i];
        particle.Age += deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        if (particle.Age >= particle.Lifetime) {
            continue;
        }
        if (kept != i) {
            _particles[kept] = particle;
        }
        ++kept;
    }
    _particles.resize(kept);
}

void ParticleEffect::Step(float deltaTime) {
    // Runs before emission, so particles born in this step start at age 0 and at the emitter.
    Advance(deltaTime);

    if (_playing) {
        double emitting = deltaTime;
        const double duration = std::max(0.0, static_cast<double>(Duration));
        _elapsed += deltaTime;
        bool restarted = false;
        if (_elapsed >= duration - EmitTolerance) {
            if (Loop && duration > 0) {
                _elapsed = std::fmod(_elapsed, duration);
                restarted = true;
            } else {
                // Only the part of the step before the end still emits: with a duration of 1, an
                // elapsed time of 1.02 and a step of 0.05, that is 0.03 seconds.
                emitting = std::max(0.0, deltaTime - (_elapsed - duration));
                _playing = false;
            }
        }
        if (_emission) {
            // At Rate 10 a step of 0.25 owes 2.5: two are emitted and 0.5 is carried, so the next
            // such step emits three. The tolerance can round up past what is owed, hence the clamp
            // at zero.
            _pending += Rate * emitting;
            const double whole = std::floor(_pending + EmitTolerance);
            _pending = std::max(0.0, _pending - whole);
            Emit(static_cast<int>(whole) + (restarted ? Burst : 0));
        }
    }

    // An effect that has not started is not alive either; _played keeps it from being taken for a
    // finished one.
    if (AutoDestroy && _played && !IsAlive() && !_destroyRequested) {
        // A clone kept for reuse plays afresh when taken again.
        if (EffectClones::Release(GetObject())) {
            _played = false;
            return;
        }
        _destroyRequested = true;
        World::Current().Destroy(&GetObject());
    }
}

void ParticleEffect::StepAll(float deltaTime) {
    Statics& statics = GetStatics();
    // Stepping can disable effects and so change the shared list, which is why a copy is walked.
    // The checks below are made at each effect's turn, as an earlier step may have disabled it or
    // marked it for destruction.
    std::vector<ParticleEffect*> snapshot = std::move(statics.Snapshot);
    statics.Enabled.Snapshot(snapshot);
    for (ParticleEffect* effect : snapshot) {
        if (!effect->Idle() && effect->IsActiveAndEnabled() && !effect->IsPendingDestroy() && !effect->GetObject().IsPendingDestroy()) {
            effect->Step(deltaTime);
        }
    }
    statics.Snapshot = std::move(snapshot);
}

} // namespace engine
