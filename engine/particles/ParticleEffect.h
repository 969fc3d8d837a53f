#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Colour.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class SimulationSpace { Local, World };

struct Particle {
    Vector3 Position; // in the effect's simulation space
    Vector3 Velocity;
    engine::Colour Tint;
    float Size = 1;
    float Age = 0;
    float Lifetime = 1;
};

enum class ParticleCall { Play, Stop, Clear, EmissionOn, EmissionOff };

// A point emitter. Each cycle of `Duration` seconds starts with `Burst` particles and emits
// `Rate` per second; particles fly out in random directions at `Speed` and die after their
// lifetime. Simulated in the animation pass with a generator of its own, so runs replay exactly.
// The particles are kept for a renderer to draw as camera-facing quads.
class ParticleEffect : public Component {
public:
    float Duration = 5;
    bool Loop = true;
    float Rate = 10;
    int Burst = 0;
    float Lifetime = 1;
    // Each particle's lifetime is shortened by up to this fraction, at random.
    float LifetimeVariation = 0;
    float Speed = 1;
    float Size = 1;
    engine::Colour Colour = engine::Colour::White;
    engine::SimulationSpace SimulationSpace = engine::SimulationSpace::Local;
    int MaxParticles = 1000;
    bool PlayOnEnable = true;
    // Destroys the object once the effect has played and is no longer alive.
    bool AutoDestroy = false;
    // What the particles are drawn with; none draws them with the renderer's additive default.
    std::shared_ptr<engine::Material> Material;

    template <engine::FieldListOf<ParticleEffect> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Duration);
        ENGINE_FIELD(fields, Loop);
        ENGINE_FIELD(fields, Rate);
        ENGINE_FIELD(fields, Burst);
        ENGINE_FIELD(fields, Lifetime);
        ENGINE_FIELD(fields, LifetimeVariation);
        ENGINE_FIELD(fields, Speed);
        ENGINE_FIELD(fields, Size);
        ENGINE_FIELD(fields, Colour);
        ENGINE_FIELD(fields, SimulationSpace);
        ENGINE_FIELD(fields, MaxParticles);
        ENGINE_FIELD(fields, PlayOnEnable);
        ENGINE_FIELD(fields, AutoDestroy);
        ENGINE_FIELD(fields, Material);
    }

    // The effect's own copy of its material, made the first time, so that values set on it
    // change this effect alone; none without a material.
    engine::Material* OwnMaterial();

    // Does nothing while playing. Keeps room for as many particles as it can have alive at once,
    // so a playing effect allocates nothing as it fills up.
    void Play();
    // Takes that room now, as an effect waiting in a pool does while loading.
    void KeepRoom() { _particles.reserve(PeakCount()); }
    // Stops emitting; live particles run out their lifetimes.
    void Stop();
    // Removes the live particles; emission goes on if playing.
    void Clear();
    bool IsPlaying() const { return _playing; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int AliveCount() const { return static_cast<int>(_particles.size()); }
    bool EmissionEnabled() const { return _emission; }
    void SetEmissionEnabled(bool enabled);
    std::span<const Particle> Particles() const { return _particles; }

    // Told of every Play, Stop, Clear and emission change (tests record them).
    using CallHook = std::function<void(const ParticleEffect& effect, ParticleCall call)>;
    static void SetCallHook(CallHook hook);

    static void StepAll(float deltaTime);
    void Step(float deltaTime);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleEffect() override;

private:
    void Emit(int count);
    void Advance(float deltaTime);
    // Nothing to emit, move or end: a step would leave it as it is.
    bool Idle() const { return !_playing && _particles.empty() && !(AutoDestroy && _played && !_destroyRequested); }
    std::size_t PeakCount() const;
    void Notify(ParticleCall call) const;

    RandomGenerator _random;
    std::vector<Particle> _particles;
    double _elapsed = 0;
    double _pending = 0; // fractional particles owed by the rate
    bool _playing = false;
    bool _emission = true;
    bool _played = false;
    bool _destroyRequested = false;
    bool _ownMaterial = false;
};

} // namespace engine
