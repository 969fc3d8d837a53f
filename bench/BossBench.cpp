#include "ShippedScene.h"

#include "ball/Tumbix.h"
#include "content/HillDatabase.h"
#include "data/SaveData.h"
#include "hill/BossMonster.h"
#include "hill/BossMonsterVisuals.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace squelbo;
using bench::CloneShipped;

// Hill 1's shipped boss at 150 m with the ball, a camera to face and the hill's marks;
// the ball is placed by hand.
class BossScene {
public:
    BossScene() : _harness(bench::ShippedSceneConfig()) {
        _harness.Build("Databases", [](engine::Object& root) {
            root.AddComponent<HillDatabase>();
            root.AddComponent<SaveData>();
            root.AddComponent<CurrentHill>();
            root.AddComponent<InGameController>();
        });
        CloneShipped("Ball/Tumbix");
        // The run camera's place behind and above the ball at the bottom.
        _harness.Build("RunCamera", [](engine::Object& root) {
            root.GetTransform().SetPosition({0, 12, 135});
            root.AddComponent<engine::Camera>()->SetMain(true);
        });
        _boss = CloneShipped("Hills/Boss/Boss1").GetComponent<BossMonster>();
        _harness.RunFrames(1);
        _boss->Initialise();
        _boss->Run();
        // Past the walk's start line, whatever level the save holds, and short of the boss.
        Place({0, 0.25f, 149});
        _boss->OnFixedStep();
    }

    BossMonster& Boss() { return *_boss; }
    static void Place(engine::Vector3 position) { Tumbix::Instance()->GetTransform().SetPosition(position); }

    // Struck, its hit played out, and the ball past the start point: the flight begins.
    void StartFlying() {
        _boss->OnTriggerEnter(*Tumbix::Instance()->GetObject().GetComponent<engine::Collider>());
        _harness.RunUntil([this] { return _boss->BossVisuals()->AnimatedSprite()->Finished(); }, 200);
        _harness.RunFrames(2);
        Place({0, 3, 151});
        _boss->OnFixedStep();
    }

private:
    engine::test::Harness _harness;
    BossMonster* _boss = nullptr;
};

// Following the ball's x and turning to the camera.
void BossFixedStepWalking(benchmark::State& state) {
    BossScene scene;
    float x = 0;
    for (auto _ : state) {
        x = x > 2 ? -2 : x + 0.01f;
        BossScene::Place({x, 0.25f, 149});
        scene.Boss().OnFixedStep();
    }
    if (engine::Camera::Main() == nullptr) {
        state.SkipWithError("no camera to face");
    }
    if (scene.Boss().CurrentState() != BossMonster::State::Walking) {
        state.SkipWithError("the boss is not walking");
    }
}
BENCHMARK(BossFixedStepWalking);

// Taking the ball's place above the ground, no splat.
void BossFixedStepFlying(benchmark::State& state) {
    BossScene scene;
    scene.StartFlying();
    float z = 151;
    for (auto _ : state) {
        z = z > 400 ? 151 : z + 0.5f;
        BossScene::Place({0, 3, z});
        scene.Boss().OnFixedStep();
    }
    if (scene.Boss().CurrentState() != BossMonster::State::Flying) {
        state.SkipWithError("the boss is not flying");
    }
}
BENCHMARK(BossFixedStepFlying);

} // namespace
