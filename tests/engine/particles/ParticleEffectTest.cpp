/*
 * Runs particle effects in a headless engine at a fixed quarter-second frame and checks what is
 * alive after each one. Tests build an effect through the fixture, step the harness, then read the
 * effect's counts, its particles or the recorder's log of calls. The middle group works through
 * EffectClones, which keeps ended self-destroying clones inactive and hands them out again, and
 * checks it by object identity, free count and the number of world roots. The remaining tests
 * cover materials, particle motion and exact replay.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/EffectClones.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/Material.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine::test {
namespace {

// A quarter-second frame, so rates and lifetimes come out in whole frames.
class ParticleEffectTest : public ::testing::Test {
protected:
    // Also called by hand in the replay test to make a second engine, so everything here, the type
    // registration included, has to bear running again in one process. A delta of 0.25 is exact in
    // binary, so ages add up without rounding and reach a lifetime such as 0.5 on the expected
    // frame.
    void SetUp() override {
        RegisterParticleTypes();
        EngineConfig config = Harness::TestConfig();
        config.FrameDelta = 0.25;
        _harness = std::make_unique<Harness>(config);
        _harness->GetEngine().AddSystem(std::make_shared<ParticleSystem>());
    }

    // The configure callback runs while the object is still being built, so the fields are in
    // place before the effect plays on enable. That is why a burst can be counted as soon as this
    // returns.
    ParticleEffect& Build(const std::function<void(ParticleEffect&)>& configure, const std::string& name = "Fx") {
        Ref<Object> object = _harness->Build(name, [&](Object& root) { configure(*root.AddComponent<ParticleEffect>()); });
        return *object->GetComponent<ParticleEffect>();
    }

    // Element i is the count after frame i + 1; the count before the first frame is not included.
    std::vector<int> AliveOverFrames(ParticleEffect& effect, int frames) {
        std::vector<int> alive;
        for (int i = 0; i < frames; ++i) {
            _harness->RunFrames(1);
            alive.push_back(effect.AliveCount());
        }
        return alive;
    }

    // Members are destroyed in reverse order, so the log and the recorder, declared before the
    // harness, outlive the engine.
    LogCapture _log;
    ParticleRecorder _recorder;
    std::unique_ptr<Harness> _harness;
};

TEST_F(ParticleEffectTest, BurstAndRateCountsFollowTheLifetime) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.Burst = 3;
        fx.Rate = 4; // one a frame
        fx.Lifetime = 0.5f;
        fx.Duration = 1;
        fx.Loop = false;
    });
    EXPECT_TRUE(effect.IsPlaying()) << "plays on enable";
    EXPECT_EQ(effect.AliveCount(), 3) << "the burst comes out at once";

    // The burst lives two frames; one new particle a frame, each living two frames, until the
    // one-second cycle ends and the last ones run out.
    EXPECT_EQ(AliveOverFrames(effect, 7), (std::vector<int>{4, 2, 2, 2, 1, 0, 0}));
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, LoopingRestartsTheCycleWithABurst) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.Burst = 2;
        fx.Rate = 0;
        fx.Lifetime = 0.25f;
        fx.Duration = 0.5f;
    });
    // The first burst, out before frame 1, reaches its 0.25 lifetime in that frame. Frame 2
    // completes the 0.5 cycle and starts the next with a new burst, and the pattern repeats.
    EXPECT_EQ(AliveOverFrames(effect, 4), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, StopKeepsTheEffectAliveUntilItsParticlesDie) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.Burst = 5;
        fx.Lifetime = 0.5f;
    });
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    // Two frames bring the burst to its 0.5 lifetime; stopping ended emission but did not cut the
    // particles short.
    _harness->RunFrames(2);
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    effect.Play(); // playing already: nothing
    // One Play comes from enabling and one from the first explicit call after the stop; the
    // repeated call is not recorded.
    EXPECT_EQ(_recorder.Count(ParticleCall::Play), 2);
    effect.Clear();
    EXPECT_EQ(effect.AliveCount(), 0);
    EXPECT_TRUE(effect.IsPlaying()) << "clearing does not stop";
    EXPECT_EQ(_recorder.Entries().back().Call, ParticleCall::Clear);
}

TEST_F(ParticleEffectTest, DisabledEmissionPlaysOnWithoutNewParticles) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.PlayOnEnable = false;
        fx.Rate = 8;
        fx.Burst = 4;
    });
    EXPECT_FALSE(effect.IsPlaying());
    // Switched off before Play, so the burst due at the start is suppressed along with the rate.
    effect.SetEmissionEnabled(false);
    effect.Play();
    _harness->RunFrames(2);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.AliveCount(), 0);

    effect.SetEmissionEnabled(true);
    _harness->RunFrames(1);
    // Only this frame's share comes out, 8 * 0.25 = 2: neither the missed burst of 4 nor the two
    // silent frames are made up.
    EXPECT_EQ(effect.AliveCount(), 2);
    EXPECT_EQ(_recorder.Count(ParticleCall::EmissionOff, "Fx"), 1);
    EXPECT_EQ(_recorder.Count(ParticleCall::EmissionOn, "Fx"), 1);
}

TEST_F(ParticleEffectTest, AutoDestroyRemovesTheObjectOnceTheEffectIsSpent) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.Burst = 1;
        fx.Rate = 0;
        fx.Lifetime = 0.5f;
        fx.Duration = 0.25f;
        fx.Loop = false;
        fx.AutoDestroy = true;
    });
    Ref<Object> object = effect.GetObject().Self();
    // After frame 1 the cycle is over but the particle is only 0.25 old, so the object stays.
    // Frame 2 ends the particle, and the object goes in the same frame. The Ref then tests false,
    // which is how the removal is seen.
    _harness->RunFrames(1);
    EXPECT_TRUE(object);
    _harness->RunFrames(1);
    EXPECT_FALSE(object);

    // One stopped with nothing alive is spent at once and goes at the next step.
    ParticleEffect& stopped = Build([](ParticleEffect& fx) {
        fx.Rate = 0;
        fx.AutoDestroy = true;
    });
    Ref<Object> stoppedObject = stopped.GetObject().Self();
    stopped.Stop();
    _harness->RunFrames(1);
    EXPECT_FALSE(stoppedObject);

    // An effect that never played is left alone.
    Ref<Object> idle = Build([](ParticleEffect& fx) {
                           fx.PlayOnEnable = false;
                           fx.AutoDestroy = true;
                       }).GetObject().Self();
    _harness->RunFrames(3);
    EXPECT_TRUE(idle);
}

// A self-ending effect cloned through the keeper is kept when it ends, inactive, and taken
// again by the next clone of its source, which plays afresh where it is put; a clone asked for
// while the kept ones play is a new copy, and one made the plain way is still destroyed.
TEST_F(ParticleEffectTest, AnEndedEffectCloneIsKeptAndTakenAgainByTheNextClone) {
    // The source is only a template: its fields are set here, and the copies made from it do the
    // playing.
    Object& source = *World::Current().CreateInert("Spark");
    ParticleEffect& fx = *source.AddComponent<ParticleEffect>();
    fx.Burst = 2;
    fx.Rate = 0;
    fx.Lifetime = 0.5f;
    fx.Duration = 0.25f;
    fx.Loop = false;
    fx.AutoDestroy = true;
    Object& first = EffectClones::Clone(source, {1, 0, 0}, Quaternion::Identity);
    // A Ref turns false once its object is destroyed, so it tells a kept clone from a destroyed
    // one, which a plain reference could not do.
    const Ref<Object> kept = first.Self();
    EXPECT_EQ(first.GetComponent<ParticleEffect>()->AliveCount(), 2);
    _harness->RunFrames(2);
    ASSERT_TRUE(kept) << "kept, not destroyed";
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(EffectClones::FreeCount(), 1);

    Object& again = EffectClones::Clone(source, {0, 0, 5}, Quaternion::Identity);
    // The same address shows reuse; the checks after it show that the reused object was activated,
    // moved and restarted.
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(again.GetTransform().Position(), (Vector3{0, 0, 5}));
    EXPECT_EQ(again.GetComponent<ParticleEffect>()->AliveCount(), 2) << "plays afresh";
    EXPECT_EQ(EffectClones::FreeCount(), 0);
    // The free count is 0 at this point, so the keeper has to make a second copy. Both end within
    // the next two frames and are kept.
    const Object& second = EffectClones::Clone(source, {}, Quaternion::Identity);
    EXPECT_NE(&second, &first);
    _harness->RunFrames(2);
    EXPECT_EQ(EffectClones::FreeCount(), 2);

    // Cloned by the world and not through the keeper, so AutoDestroy has its ordinary effect and
    // the free count stays at 2.
    const Ref<Object> plain = World::Current().Clone(source);
    _harness->RunFrames(2);
    EXPECT_FALSE(plain);
    EXPECT_EQ(EffectClones::FreeCount(), 2);
}

// A source that goes (its content unloaded with a scene) takes its kept clones with it at the
// next clone, so every load of a scene playing the effect does not leave one more behind.
TEST_F(ParticleEffectTest, KeptClonesOfAGoneSourceAreDestroyedAtTheNextClone) {
    // Lifetime and duration are both one frame, so a clone made from this source is spent after a
    // single step.
    const auto selfEnding = [](Object& source) {
        ParticleEffect& fx = *source.AddComponent<ParticleEffect>();
        fx.Burst = 1;
        fx.Rate = 0;
        fx.Lifetime = 0.25f;
        fx.Duration = 0.25f;
        fx.Loop = false;
        fx.AutoDestroy = true;
    };
    Object* gone = World::Current().CreateInert("Splat");
    selfEnding(*gone);
    const Ref<Object> first = EffectClones::Clone(*gone, {}, Quaternion::Identity).Self();
    const Ref<Object> second = EffectClones::Clone(*gone, {}, Quaternion::Identity).Self();
    _harness->RunFrames(2);
    ASSERT_EQ(EffectClones::FreeCount(), 2);
    const Ref<Object> playing = EffectClones::Clone(*gone, {}, Quaternion::Identity).Self();
    // Either kept clone may be the one handed out again, so the test works out which is still
    // waiting and does not assume an order.
    const Ref<Object> kept = playing == first ? second : first;
    World::Current().DestroyImmediateInert(gone);

    // The new source has the same name as the old one, yet the old source's waiting clone must go
    // and not be matched to it.
    Object& source = *World::Current().CreateInert("Splat");
    selfEnding(source);
    // This clone call is what sets off the clearing of the gone source's waiting copy; the frame
    // after it lets the destruction take effect.
    const Object& fresh = EffectClones::Clone(source, {}, Quaternion::Identity);
    _harness->RunFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_NE(&fresh, playing.Get());
    _harness->RunFrames(2);
    EXPECT_FALSE(playing) << "no longer kept, so it goes when it ends";
    // The one left is the fresh clone, whose source still exists.
    EXPECT_EQ(EffectClones::FreeCount(), 1);
}

// Copies reserved while loading wait inactive without having played, and clones up to that
// many take them instead of copying; reserving again for copies already made adds none, and a
// clone past the reserve is a new copy.
TEST_F(ParticleEffectTest, ReservedEffectCopiesWaitUnplayedAndAreTakenByClones) {
    Object& source = *World::Current().CreateInert("Spark");
    ParticleEffect& fx = *source.AddComponent<ParticleEffect>();
    fx.Burst = 2;
    fx.Rate = 0;
    fx.Lifetime = 0.25f;
    fx.Duration = 0.25f;
    fx.Loop = false;
    fx.AutoDestroy = true;
    // Counted after the source is made, so later differences are copies alone.
    const std::size_t rootsBefore = World::Current().Roots().size();
    EffectClones::Reserve(source, 2);
    ASSERT_EQ(World::Current().Roots().size(), rootsBefore + 2);
    // The roots list is in order of creation, so the last root is one of the reserved copies.
    const Object& reserved = *World::Current().Roots().back();
    EXPECT_EQ(reserved.Name(), "Spark(Clone)");
    EXPECT_FALSE(reserved.ActiveSelf());
    EXPECT_EQ(reserved.GetComponent<ParticleEffect>()->AliveCount(), 0) << "not played while waiting";
    EXPECT_EQ(EffectClones::FreeCount(), 2);

    const Object& first = EffectClones::Clone(source, {1, 0, 0}, Quaternion::Identity);
    // Reserve tops up to a total and does not add to it: one copy playing and one waiting already
    // make 2.
    EffectClones::Reserve(source, 2);
    EXPECT_EQ(EffectClones::FreeCount(), 1) << "the playing copy counts towards the reserve";
    const Object& second = EffectClones::Clone(source, {2, 0, 0}, Quaternion::Identity);
    EXPECT_EQ(World::Current().Roots().size(), rootsBefore + 2) << "both taken from the reserve";
    EXPECT_EQ(second.GetComponent<ParticleEffect>()->AliveCount(), 2);
    EXPECT_NE(&first, &second);
    // Both reserved copies are playing, so this one is new and raises the root count to 3 above
    // the start. When it ends it is kept like the others, which gives the final free count of 3.
    EffectClones::Clone(source, {}, Quaternion::Identity);
    EXPECT_EQ(World::Current().Roots().size(), rootsBefore + 3);
    _harness->RunFrames(2);
    EXPECT_EQ(EffectClones::FreeCount(), 3);
}

// Clones of one effect share its material until one asks for its own, which it then keeps.
TEST_F(ParticleEffectTest, AnEffectsOwnMaterialChangesThatEffectAlone) {
    const auto shared = std::make_shared<Material>("Crumbs", "Unlit/Texture");
    shared->SetFloat("_Hue", 1);
    ParticleEffect& source = Build([&shared](ParticleEffect& fx) { fx.Material = shared; });
    ParticleEffect& clone = *World::Current().Clone(source.GetObject())->GetComponent<ParticleEffect>();
    EXPECT_EQ(clone.Material, shared);

    Material* own = clone.OwnMaterial();
    ASSERT_NE(own, nullptr);
    // The own material is a separate object that starts as a copy: it has the shared shader name,
    // and writing 2 to it leaves the shared value at 1.
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(clone.OwnMaterial(), own) << "made once";
    own->SetFloat("_Hue", 2);
    EXPECT_EQ(shared->GetFloat("_Hue"), 1);
    EXPECT_EQ(source.Material, shared);
    EXPECT_EQ(own->ShaderName(), "Unlit/Texture");

    EXPECT_EQ(Build([](ParticleEffect&) {}).OwnMaterial(), nullptr) << "no material, none of its own";
}

TEST_F(ParticleEffectTest, WorldSpaceParticlesStartAtTheEmitterAndFlyAtTheirSpeed) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.Burst = 20;
        fx.Rate = 0;
        fx.Speed = 2;
        fx.Lifetime = 10;
        fx.SimulationSpace = SimulationSpace::World;
        // Set inside the build so that the burst, emitted on enable, already starts from here.
        fx.GetTransform().SetLocalPosition({1, 2, 3});
    });
    _harness->RunFrames(2);
    for (const Particle& particle : effect.Particles()) {
        // Two frames at speed 2 cover 2 * 0.5 = 1 unit, whatever direction a particle took. The
        // long lifetime keeps all 20 alive for the check.
        EXPECT_NEAR(Vector3::Distance(particle.Position, {1, 2, 3}), 1, 1e-4);
    }
}

// Particles of mixed lifetimes: each frame the spent ones leave, and the others keep their order
// and fly on from where they were.
TEST_F(ParticleEffectTest, TheSpentLeaveWhileTheRestFlyOnInOrder) {
    ParticleEffect& effect = Build([](ParticleEffect& fx) {
        fx.Burst = 12;
        // With no rate and no looping nothing new appears, so each frame's list can be predicted
        // from the one before.
        fx.Rate = 0;
        fx.Lifetime = 1;
        fx.LifetimeVariation = 0.9f;
        fx.Loop = false;
    });
    // Copied, because the effect's own particles change as the frames run.
    std::vector<Particle> before(effect.Particles().begin(), effect.Particles().end());
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        _harness->RunFrames(1);
        std::vector<Particle> expected;
        for (Particle particle : before) {
            particle.Age += 0.25f;
            particle.Position += particle.Velocity * 0.25f;
            // A particle whose age equals its lifetime is already spent, so the comparison is
            // strict.
            if (particle.Age < particle.Lifetime) {
                expected.push_back(particle);
            }
        }
        const std::span<const Particle> now = effect.Particles();
        ASSERT_EQ(now.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(now[i].Lifetime, expected[i].Lifetime);
            EXPECT_EQ(now[i].Age, expected[i].Age);
            EXPECT_EQ(now[i].Position, expected[i].Position);
        }
        // The next prediction starts from the effect's actual state, so a mismatch is reported in
        // the frame where it arises.
        before.assign(now.begin(), now.end());
    }
    EXPECT_EQ(effect.AliveCount(), 0) << "the longest lifetime is a second";
}

TEST_F(ParticleEffectTest, RunsReplayExactlyAfterAFreshEngine) {
    // Reads the harness through this at each call, so the second call builds its effect in the new
    // engine.
    const auto positions = [this] {
        ParticleEffect& effect = Build([](ParticleEffect& fx) {
            fx.Burst = 4;
            fx.LifetimeVariation = 0.5f;
        });
        _harness->RunFrames(2);
        std::vector<float> values;
        for (const Particle& particle : effect.Particles()) {
            values.insert(values.end(), {particle.Position.x, particle.Position.y, particle.Lifetime});
        }
        return values;
    };
    const std::vector<float> first = positions();
    // The old engine has to go first: SetUp's assignment alone would construct the new harness
    // while the old one was still alive.
    _harness.reset();
    SetUp();
    EXPECT_EQ(positions(), first);
    // Without this, two empty runs would compare equal and prove nothing.
    EXPECT_FALSE(first.empty());
}

} // namespace
} // namespace engine::test
