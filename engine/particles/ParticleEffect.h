#pragma once

#include "engine/core/Component.h"
#include "engine/math/Colour.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <span>
#include <vector>

namespace engine {

enum class SimulationSpace { Local, World };

struct Particle {
    Vector3 Position; // in the effect's simulation space
    Vector3 Velocity;
    Colour Tint;
    float Size = 1;
    float Age = 0;
    float Lifetime = 1;
};

enum class ParticleCall { Play, Stop, Clear, EmissionOn, EmissionOff };

// A point emitter. Each cycle of `_Duration` seconds starts with `_Burst` particles and emits
// `_Rate` per second; particles fly out in random directions at `_Speed` and die after their
// lifetime. Simulated in the animation pass with a generator of its own, so runs replay exactly.
// The particles are kept for a renderer to draw as camera-facing quads.
class ParticleEffect : public Component {
public:
    float _Duration = 5;
    bool _Loop = true;
    float _Rate = 10;
    int _Burst = 0;
    float _Lifetime = 1;
    // Each particle's lifetime is shortened by up to this fraction, at random.
    float _LifetimeVariation = 0;
    float _Speed = 1;
    float _Size = 1;
    Colour _Colour = Colour::White;
    SimulationSpace _SimulationSpace = SimulationSpace::Local;
    int _MaxParticles = 1000;
    bool _PlayOnEnable = true;
    // Destroys the object once the effect has played and is no longer alive.
    bool _AutoDestroy = false;

    // Does nothing while playing.
    void Play();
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
    void Notify(ParticleCall call) const;

    RandomGenerator _random;
    std::vector<Particle> _particles;
    double _elapsed = 0;
    double _pending = 0; // fractional particles owed by the rate
    bool _playing = false;
    bool _emission = true;
    bool _played = false;
    bool _destroyRequested = false;
};

} // namespace engine
