/*
 * Times the bounce behaviours of monsters on a minimal hill: one pooled monster at z = 5 and the
 * ball placed near it. BounceHill builds the run, makes the templates for the mould under test,
 * fills the pool and spawns the monster. TimeLongUpdate starts a single bounce with StartAt and
 * then times UpdateBounce alone. TimeOneStepBounce times StartBounce and UpdateBounce together,
 * because its bounces are over after one update. The benchmarks differ in the behaviour, the
 * mould's name, the ball's place and the settings that keep a long bounce running.
 */
#include "MonsterHill.h"

#include "src/ShippedGame.h"
#include "src/content/HillFixture.h"

#include "ball/Tumbix.h"
#include "content/ObstacleDatabase.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleBounceBear.h"
#include "monsters/ObstacleBounceGroundMouth.h"
#include "monsters/ObstacleBouncePoopie.h"
#include "monsters/ObstacleBouncePuddle.h"
#include "monsters/ObstacleBouncePuffer.h"
#include "monsters/ObstacleBounceRainbow.h"
#include "monsters/ObstacleBounceSkarvo.h"
#include "monsters/ObstacleBounceWorm.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleParticles.h"
#include "monsters/ObstacleVisuals.h"
#include "run/CurrentRunStats.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace squelbo;
using engine::Vector3;

// The largest finite float rather than infinity: the difference of two of these is 0, where
// infinity minus infinity would be NaN and spoil a time picked between equal bounds.
constexpr float Never = std::numeric_limits<float>::max();

// Hill 1 with the shipped ball and one spawned monster of the mould carrying the behaviour, set
// up by the caller, with the ball on it in the bounce the behaviour started.
template <class B>
class BounceHill {
public:
    // The run is built first, because the steps after it reach the ball and the hill database
    // through their Instance(). The pool has to exist before a monster can be taken from it, and
    // the one frame runs after the spawn so that the monster has been through a frame before any
    // bounce starts. Clearing the log last drops what the set-up wrote.
    explicit BounceHill(const char* mould, const std::function<void(B&)>& setUp) : _harness(ShippedGameConfig()) {
        bench::BuildHillOneRun(_harness);
        Tumbix::Instance()->ResetForRun();
        MakePool(mould, setUp);
        _mould = _hill->GetObstacleFromPool(mould);
        _mould->SetColour(0);
        _mould->Spawn({0, 0, 5});
        // Visibility is forced on the renderers found under the monster, so it does not hang on
        // where a camera happens to look.
        for (engine::Renderer* renderer : _mould->GetObject().GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->ForceVisible(true);
        }
        _harness.RunFrames(1);
        _log.Clear();
    }

    ObstacleMould& Mould() { return *_mould; }
    static Tumbix& Ball() { return *Tumbix::Instance(); }

    // The ball, at that place and velocity, starts its bounce off the monster; a frame follows,
    // in which the monster finds whether the ball touches it.
    void StartAt(Vector3 position, Vector3 velocity) {
        // Place and velocity are set before StartBounce, so the behaviour starts from these values
        // and not from those of an earlier bounce.
        Ball().GetTransform().SetPosition(position);
        Ball().SetVelocity(velocity);
        _mould->StartBounce(Ball());
        _harness.RunFrames(1);
    }

private:
    // Builds the templates from the inside out, model, then visuals, then mould, since each one
    // holds the one loaded before it. It then narrows hill 1 to this mould and initialises the
    // obstacles from that. The steps cannot be swapped: the slots and templates have to be in
    // place when Initialise runs.
    void MakePool(const char* name, const std::function<void(B&)>& setUp) {
        engine::ContentStore& store = engine::ContentStore::Instance();
        store.AddTemplate("BounceBench/Model", [](engine::Object& root) {
            engine::Object* character = engine::World::Current().CreateInert("Character", &root);
            engine::Object* model = engine::World::Current().CreateInert("CharacterModel", character);
            model->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("quad"));
            model->AddComponent<engine::MeshRenderer>();
        });
        const auto model = store.Load<engine::Template>("BounceBench/Model");
        // The lambda captures the model by value, so the template it refers to stays alive for as
        // long as the store keeps the builder, even after this function has returned.
        store.AddTemplate("BounceBench/Visuals", [model](engine::Object& root) { root.AddComponent<ObstacleVisuals>()->Model = model; });
        const auto visuals = store.Load<engine::Template>("BounceBench/Visuals");
        std::vector<std::shared_ptr<engine::Template>> moulds;
        // The tested mould comes first, which makes it moulds[0] below. PowerPlay is built with
        // the same visuals but gets no bounce behaviour.
        for (const std::string& mould : {std::string(name), std::string("PowerPlay")}) {
            const bool bouncer = mould == name;
            // setUp is copied into the builder, since the caller's function may be a temporary
            // that is gone by the time a template is built. It runs on the template's component,
            // so what is spawned from the template carries the changed settings.
            store.AddTemplate("BounceBench/" + mould, [mould, visuals, bouncer, setUp](engine::Object& root) {
                root.SetName(mould);
                root.AddComponent<ObstacleMould>()->VisualsTemplate = visuals;
                if (bouncer) {
                    setUp(*root.AddComponent<B>());
                }
            });
            moulds.push_back(store.Load<engine::Template>("BounceBench/" + mould));
        }
        HillDefinition& hill = *HillDatabase::Instance()->GetDefinitionFromID(1);
        // The definition is edited in place. With the other lists emptied, the tested mould is the
        // only obstacle named in these four, and it goes into the native slots even when its name
        // is that of a trap, such as Trap2.
        hill.CreatureSlots.clear();
        hill.RascalSlots.clear();
        hill.TrapSlots.clear();
        hill.NativeSlots = {name};
        _harness.Build("Hill", [&](engine::Object& root) {
            _hill = engine::World::Current().CreateInert("Obstacles", &root)->AddComponent<HillObstacles>().Get();
            _hill->ObstacleTemplates = moulds;
            // Only the tested mould gets a pool entry; PowerPlay is among the templates without
            // one.
            _hill->ObstaclePoolInfos = {{moulds[0], 1}};
        });
        // Initialise is called until it reports completion, as one call may not finish the work.
        // No frames run in between.
        while (!_hill->Initialised()) {
            _hill->Initialise();
        }
        _hill->ResetForRun();
    }

    // Declared before the harness, so the capture is in place while the engine comes up and is
    // destroyed after it. The two pointers below own nothing; they refer to components living in
    // the harness's world.
    engine::test::LogCapture _log;
    engine::test::Harness _harness;
    HillObstacles* _hill = nullptr;
    ObstacleMould* _mould = nullptr;
};

// One update of a bounce that goes on for ever: the behaviour's times are out of reach.
template <class B>
void TimeLongUpdate(benchmark::State& state, const char* mould, const std::function<void(B&)>& setUp, Vector3 from) {
    BounceHill<B> hill(mould, setUp);
    hill.StartAt(from, {0.5f, 0, 4});
    ObstacleMould& monster = hill.Mould();
    Tumbix& ball = BounceHill<B>::Ball();
    for (auto _ : state) {
        // The result is kept from being optimised away but not checked, so the settings and the
        // starting place must keep the bounce from ending. No engine frame runs between updates:
        // the ball moves only if the update moves it.
        benchmark::DoNotOptimize(monster.UpdateBounce(ball));
    }
}

// A start and the single update of a one-step bounce.
template <class B>
void TimeOneStepBounce(benchmark::State& state, const char* mould, Vector3 from) {
    // The empty set-up leaves the behaviour at its default settings.
    BounceHill<B> hill(mould, [](B&) {});
    ObstacleMould& monster = hill.Mould();
    Tumbix& ball = BounceHill<B>::Ball();
    ball.GetTransform().SetPosition(from);
    for (auto _ : state) {
        // The velocity is given anew in each pass, so a bounce does not start from the deflection
        // left by the one before. The position is set just once, ahead of the loop.
        ball.SetVelocity({0.5f, 0, 4});
        monster.StartBounce(ball);
        benchmark::DoNotOptimize(monster.UpdateBounce(ball));
    }
}

void BounceUpdateBearPinned(benchmark::State& state) {
    // The ball sits 0.5 short of the monster's z of 5 and 0.25 above its base, moving towards it.
    TimeLongUpdate<ObstacleBounceBear>(state, "Trap2", [](ObstacleBounceBear& b) { b.SquashTime = Never; }, {0, 0.25f, 4.5f});
}
BENCHMARK(BounceUpdateBearPinned);

void BounceUpdateMouthSucking(benchmark::State& state) {
    // A pull of a millionth, with the ball starting 2 short of the monster, leaves it practically
    // where it is, so the update being timed stays the sucking one.
    TimeLongUpdate<ObstacleBounceGroundMouth>(state, "Native3", [](ObstacleBounceGroundMouth& b) { b.SuckSpeed = 1e-6f; },
                                              {0, 0.25f, 3});
}
BENCHMARK(BounceUpdateMouthSucking);

// Chewing with a bite every 0.25 s, a twelfth or so of the updates.
void BounceUpdateMouthNibbling(benchmark::State& state) {
    TimeLongUpdate<ObstacleBounceGroundMouth>(
        state, "Native3",
        [](ObstacleBounceGroundMouth& b) {
            // Both bounds are the same, so a time picked between them can only be Never. The ball
            // starts exactly at the monster's own position, with no distance left to be pulled.
            b.NibbleTimeMin = Never;
            b.NibbleTimeMax = Never;
        },
        {0, 0, 5});
}
BENCHMARK(BounceUpdateMouthNibbling);

void BounceUpdatePoopieSucking(benchmark::State& state) {
    TimeLongUpdate<ObstacleBouncePoopie>(state, "Native4", [](ObstacleBouncePoopie& b) { b.SuckSpeed = 1e-6f; }, {0, 0.25f, 3});
}
BENCHMARK(BounceUpdatePoopieSucking);

void BounceUpdatePuddleTouching(benchmark::State& state) {
    // No setting is changed here; the ball's place, 0.5 beyond the monster's z, is what sets up
    // the case.
    TimeLongUpdate<ObstacleBouncePuddle>(state, "Native1", [](ObstacleBouncePuddle&) {}, {0, 0.25f, 5.5f});
}
BENCHMARK(BounceUpdatePuddleTouching);

void BounceUpdatePufferArch(benchmark::State& state) {
    TimeLongUpdate<ObstacleBouncePuffer>(state, "Native5", [](ObstacleBouncePuffer& b) { b.BounceTime = Never; }, {0, 0.25f, 4});
}
BENCHMARK(BounceUpdatePufferArch);

void BounceStartAndUpdateSkarvo(benchmark::State& state) { TimeOneStepBounce<ObstacleBounceSkarvo>(state, "Trap3", {0, 0.25f, 3.5f}); }
BENCHMARK(BounceStartAndUpdateSkarvo);

void BounceStartAndUpdateRainbow(benchmark::State& state) { TimeOneStepBounce<ObstacleBounceRainbow>(state, "Native2", {0, 0.25f, 4}); }
BENCHMARK(BounceStartAndUpdateRainbow);

// Its frame is read from no flip-book: the default deflection, as the shipped worm until its
// visuals have one.
void BounceStartAndUpdateWormDefault(benchmark::State& state) { TimeOneStepBounce<ObstacleBounceWorm>(state, "Trap4", {1, 0.25f, 3}); }
BENCHMARK(BounceStartAndUpdateWormDefault);

} // namespace
