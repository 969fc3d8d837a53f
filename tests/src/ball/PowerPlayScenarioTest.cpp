// A power play in a first run on hill 1, headless from the first scene with the shipped content:
// the launcher drops a pill ahead of the ball rolling straight down, and the ball squashing it
// lights the flame; a second one, chosen in the picker, brings the clay jacket.
#include "src/shell/ScenarioFixture.h"

#include "ball/PowerPlayLauncher.h"
#include "ball/PowerUpManager.h"
#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/Tumbix.h"
#include "ball/TumbixFlame.h"
#include "ball/ZoomLevel.h"
#include "content/HillDefinition.h"
#include "content/ObstacleDefinition.h"
#include "content/ObstacleType.h"
#include "data/GameModeData.h"
#include "data/HillData.h"
#include "data/ProgressFlags.h"
#include "data/SaveCipher.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleParticles.h"
#include "monsters/ObstacleSplat.h"
#include "monsters/ObstacleVisuals.h"
#include "run/CurrentRunStats.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;

class PowerPlayScenarioTest : public ScenarioFixture {
protected:
    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static PowerUpManager& PowerUps() { return *Ball().PowerUps(); }

    static PowerPlayLauncher& Launcher() {
        engine::Object* run = engine::World::Current().Find("InGame");
        EXPECT_NE(run, nullptr);
        engine::Object* launcher = run->FindDescendant("PowerPlayLauncher");
        EXPECT_NE(launcher, nullptr);
        return *launcher->GetComponent<PowerPlayLauncher>();
    }

    static int PillsSpawned() {
        int pills = 0;
        for (const engine::Ref<ObstacleMould>& mould : HillObstacles::Instance()->Spawned()) {
            pills += mould && mould->GetObject().Name() == "PowerPlay" ? 1 : 0;
        }
        return pills;
    }
};

TEST_F(PowerPlayScenarioTest, APowerPlayLandsAheadOfTheBallWhichSquashesItAndBurnsForEightSeconds) {
    ReachRun();
    ASSERT_TRUE(harness.RunUntil([] { return InGameController::Instance()->CurrentState() == RunState::RollingTop; }, 300));
    // Only the flame may come out of this pill.
    for (const auto index : {PowerUpManager::BoostIndex, PowerUpManager::ShrinkIndex, PowerUpManager::SplatIndex}) {
        PowerUps().SetAvailable(index, false);
    }
    ASSERT_TRUE(harness.RunUntil([] { return Ball().Progress() > 8; }, 600)) << "past the welcome row";
    Hill().PowerPlaysRemaining = 1;
    int launched = 0;
    int flames = 0;
    engine::ScopedConnection launches = PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([&launched] { ++launched; });
    engine::ScopedConnection lit = PowerUpManager::FlameOnHandler.SubscribeScoped([&flames] { ++flames; });

    PowerPlayLauncher& launcher = Launcher();
    launcher.SetColoursToMatchHil();
    const float hue = CurrentHill::Instance()->Definition()->PowerPlayColour.Hue;
    EXPECT_EQ(launcher.GetObject().GetComponentInChildren<engine::Renderer>(true)->Material()->GetFloat("_HueShift"), hue);
    const engine::Vector3 ballAtLaunch = Ball().GetTransform().Position();
    launcher.Launch();
    EXPECT_TRUE(launcher.GetComponent<engine::Animation>()->IsPlaying(PowerPlayLauncher::PowerPlayLaunchAnim));
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(Hill().PowerPlaysRemaining, 0);
    EXPECT_TRUE(Ball().PowerPlayActive);
    EXPECT_GE(launcher.SpawnPoint().z, ballAtLaunch.z + 3);
    EXPECT_LE(std::fabs(launcher.SpawnPoint().x), 4);

    int frames = 0;
    while (launcher.UpdateAfterLaunch()) {
        EXPECT_EQ(PillsSpawned(), 0);
        harness.RunFrames(1);
        ASSERT_LT(++frames, 60);
    }
    // One second of flight at 30 frames a second.
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_EQ(PillsSpawned(), 1);
    EXPECT_FALSE(launcher.GetObject().ActiveSelf());

    ASSERT_TRUE(harness.RunUntil([] { return PowerUps().FlameIsOn; }, 300)) << "the ball meets the pill";
    const double litAt = engine::Time::Now();
    EXPECT_EQ(flames, 1);
    EXPECT_EQ(CurrentRunStats::Instance()->Stats().PowerUpsCollected, 1);
    const engine::Ref<engine::Object> flame = PowerUps().FlameInstance;
    ASSERT_TRUE(flame);
    EXPECT_NE(flame->GetComponent<TumbixFlame>(), nullptr);

    ASSERT_TRUE(harness.RunUntil([] { return !PowerUps().FlameIsOn; }, 400));
    EXPECT_NEAR(engine::Time::Now() - litAt, 8.01, 0.05);
    harness.RunFrames(1);
    EXPECT_FALSE(flame);
    EXPECT_EQ(flames, 1);
    log.ExpectNoErrors();
}

// A player on hill 1 in Quest with one power play left, who has set the picker to the flame
// alone and turned the tutorials off (so the first power play is not the tutorial's flame).
class PowerPlayRunTest : public PowerPlayScenarioTest {
protected:
    PowerPlayRunTest() {
        ProgressFlags flags;
        flags._optionTutorialsOn.Set = false;
        for (const int index : {PowerUpManager::BoostIndex, PowerUpManager::ShrinkIndex, PowerUpManager::SplatIndex}) {
            flags._powerplayPicker[static_cast<std::size_t>(index)].Set = false;
        }
        HillData hill(1);
        hill.PowerPlaysRemaining = 1;
        const nlohmann::json save = {
            {"version", {{"key", std::string(SaveData::CurrentVersion)}}},
            {"hills", {{"1", hill.GetHash()}}},
            {"meta", flags.GetHash()},
            {"gamemode", {{GameModeData::KeyName, std::to_string(static_cast<int>(GameModeType::Quest))}}},
        };
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(save))));
        zoomHeard = ZoomLevel::NewZoomLevelEvent.SubscribeScoped(
            [this](int level, bool zoomOut) { zoomEvents.emplace_back(level, zoomOut); });
    }

    static const GameStats& Stats() { return CurrentRunStats::Instance()->Stats(); }
    static SquashMarkController& Marks() { return *Ball().GetComponent<SquashMarkController>(); }
    static ZoomLevel& Zoom() { return *ZoomLevel::Instance(); }

    static int MarksShowing() {
        const auto& marks = Marks().SquashMarks();
        return static_cast<int>(std::count_if(marks.begin(), marks.end(), [](const engine::Ref<SquashMark>& mark) {
            return mark && mark->Showing();
        }));
    }

    // Clay-coloured monsters wear their cast's colour, pills the hill's power-play colour and
    // natives the hill's own.
    static float ExpectedHue(const ObstacleMould& mould) {
        const ObstacleDefinition& definition = *mould.Definition;
        const HillDefinition& hill = *CurrentHill::Instance()->Definition();
        if (definition.ClayColoured) {
            return definition.GetColour(mould.ColourIndex).Hue;
        }
        if (definition.Type == ObstacleType::PowerUp) {
            return hill.PowerPlayColour.Hue;
        }
        return definition.Type == ObstacleType::Native ? hill.Colour.Hue : 0.0f;
    }

    // One fixed step a frame, so that steps can be counted; then what must hold in every frame.
    void Frame() override {
        const int squashedBefore = Stats().TotalSquashed();
        const float clayBefore = Ball().ClayCollected.TotalAmount();
        const bool jacketBefore = Ball().JacketOn();
        const int levelBefore = Zoom().CurrentZoomLevel();
        zoomEvents.clear();
        harness.SetNextDelta(0.02);
        harness.RunFrames(1);
        ++frame;
        if (Ball().JacketOn() && !jacketBefore) {
            squashesSinceReset = 0;
            lostClaySinceReset = false;
        } else if (Ball().ClayCollected.TotalAmount() < clayBefore) {
            lostClaySinceReset = true;
        }
        squashesSinceReset += Stats().TotalSquashed() - squashedBefore;
        CheckMonsters();
        CheckMarks();
        CheckZoom(levelBefore);
    }


    // The first broken rule is reported, with its frame, and the rest of the run is not flooded.
    void Require(bool holds, const std::string& rule) {
        if (!holds && broken.empty()) {
            broken = "frame " + std::to_string(frame) + ": " + rule;
        }
    }

    void CheckMonsters() {
        std::set<const engine::Material*> owned;
        for (const engine::Ref<ObstacleMould>& mould : HillObstacles::Instance()->Spawned()) {
            if (!mould) {
                continue;
            }
            const std::string& name = mould->GetObject().Name();
            const ObstacleVisuals* visuals = mould->Visuals();
            Require(visuals != nullptr, name + " has visuals");
            if (visuals == nullptr) {
                continue;
            }
            int parts = 0;
            for (const engine::Object* child : visuals->GetObject().Children()) {
                parts += child->Name() == "Model" || child->Name() == "SpriteAnim" ? 1 : 0;
            }
            Require(parts == 2, name + " has a Model and a SpriteAnim");
            if (mould->Definition->UsesHSVShader()) {
                Require(!visuals->MaterialsToColour().empty(), name + " has a material to colour");
                for (const std::shared_ptr<engine::Material>& material : visuals->MaterialsToColour()) {
                    Require(owned.insert(material.get()).second, name + "'s material is its own");
                    Require(material->GetFloat("_HueShift") == ExpectedHue(*mould), name + " shows its hue");
                }
            }
            Require(visuals->ExclamationShown() == !Ball().CanSquashObstacle(*mould),
                    name + " shows the exclamation mark exactly when the ball cannot squash it");
        }
    }

    // Each squash adds a mark up to the three layers; a clay-losing bounce may knock one off.
    void CheckMarks() {
        const int wanted = std::min(squashesSinceReset, 3);
        const int showing = MarksShowing();
        Require(lostClaySinceReset ? showing <= wanted : showing == wanted,
                std::to_string(showing) + " marks after " + std::to_string(squashesSinceReset) + " squashes");
    }

    // A level a frame at most, in the first frame the radius passes its entry.
    void CheckZoom(int levelBefore) {
        const float radius = Ball().RadiusMeters();
        const std::vector<float>& entries = Zoom().MaxRadiusPerZoom;
        const int called = static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [radius](float entry) { return radius > entry; }));
        const int level = levelBefore + std::clamp(called - levelBefore, -1, 1);
        Require(Zoom().CurrentZoomLevel() == level, "zoom level " + std::to_string(Zoom().CurrentZoomLevel()) +
                                                        " at radius " + std::to_string(radius));
        const std::vector<std::pair<int, bool>> expected =
            level == levelBefore ? std::vector<std::pair<int, bool>>{} : std::vector{std::pair{level, level > levelBefore}};
        Require(zoomEvents == expected, "one zoom event as the level changes");
        zoomOuts += level > levelBefore ? 1 : 0;
    }

    engine::ScopedConnection zoomHeard;
    std::vector<std::pair<int, bool>> zoomEvents;
    int frame = 0;
    int squashesSinceReset = 0;
    bool lostClaySinceReset = false;
    int zoomOuts = 0;
    std::string broken;
};

TEST_F(PowerPlayRunTest, TwoPowerPlaysInOneAdventureBringTheFlameAndThenTheJacket) {
    ReachWorldMap();
    ASSERT_EQ(Hill().PowerPlaysRemaining, 1) << "the fixture save is read";
    ASSERT_FALSE(SaveData::Instance()->Progress._optionTutorialsOn.Set);
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return ModeChoiceOnTop(); }, 5));
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    TapQuestCardContinue();
    ASSERT_TRUE(FramesUntil([] { return InGameController::Instance()->CurrentState() == RunState::RollingTop; }, 300));
    ASSERT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::Quest);
    for (const auto index : {PowerUpManager::BoostIndex, PowerUpManager::ShrinkIndex, PowerUpManager::SplatIndex}) {
        EXPECT_FALSE(PowerUps().IsAvailable(index)) << "the picker leaves the flame alone";
    }
    std::vector<engine::Ref<ObstacleMould>> row;
    for (const engine::Ref<ObstacleMould>& mould : HillObstacles::Instance()->Spawned()) {
        if (mould && mould->GetTransform().Position().z == 6.0f) {
            row.push_back(mould);
        }
    }
    ASSERT_EQ(row.size(), 3u);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) {
        return a->GetTransform().Position().x < b->GetTransform().Position().x;
    });

    // 1. The middle creature (size 1, colour 0) is squashed and the ball grows to size 2, radius
    // scale (1 + 511/1500)^(1/3) = 1.1027. Its splat scales 0.4 + 1.4 x 1/200 = 0.407. Its mark
    // goes on the layer after the reset's, against the grown ball: 1 / 1.1027 = 0.9069 is at least
    // 0.75, so the texture tiles 1 / 0.9069 = 1.1027 times, offset by -(1.1027 - 1) / 2 = -0.0513.
    ASSERT_TRUE(FramesUntil([] { return Stats().TotalSquashed() == 1; }, 300));
    const ObstacleMould& middle = *row[1];
    EXPECT_EQ(middle.CurrentState, ObstacleMould::State::Unspawned);
    const ObstacleSplat& splat = *middle.Particles()->Splat();
    EXPECT_TRUE(splat.Enabled());
    EXPECT_NEAR(splat.GetTransform().LocalScale().x, 0.407f, 1e-5f);
    const engine::Vector3 splatAt = splat.GetTransform().Position();
    EXPECT_NEAR(splatAt.x, 0, 1e-4f);
    EXPECT_NEAR(splatAt.y, 0.1f, 1e-4f);
    EXPECT_NEAR(splatAt.z, 6, 1e-4f);
    const float middleHue = middle.Definition->GetColour(0).Hue;
    EXPECT_FLOAT_EQ(const_cast<engine::Renderer*>(splat.GetObject().GetComponentInChildren<engine::Renderer>(true))
                        ->Material()->GetFloat("_HueShift"),
                    middleHue);
    EXPECT_FLOAT_EQ(Ball().Size(), 2);
    const SquashMark& mark = *Marks().SquashMarks().front();
    EXPECT_TRUE(mark.Showing());
    EXPECT_LT(engine::Quaternion::Angle(mark.TargetRotation(), engine::Quaternion::Euler(Marks().MarkRotations[1])), 0.01f);
    EXPECT_EQ(mark.Colour().Hue, middleHue);
    EXPECT_EQ(middleHue, 0);
    EXPECT_NEAR(mark.Scale().x, 1.1027f, 1e-4f);
    EXPECT_NEAR(mark.Scale().y, 1.1027f, 1e-4f);
    EXPECT_NEAR(mark.Offset().x, -0.0513f, 1e-4f);
    EXPECT_NEAR(mark.Offset().y, -0.0513f, 1e-4f);
    ASSERT_TRUE(FramesUntil(
        [&row] {
            EXPECT_NE(row[0]->CurrentState, ObstacleMould::State::Bounced);
            EXPECT_NE(row[2]->CurrentState, ObstacleMould::State::Bounced);
            return Ball().Progress() > 8;
        },
        300))
        << "past the welcome row";
    EXPECT_EQ(Stats().TotalSquashed(), 1) << "the side creatures are never touched";
    EXPECT_EQ(Stats().TotalBounced(), 0);

    // 2. Launch. The ball rolls straight down x = 0 and the pill lands on its line, so it needs
    // no steering.
    int launched = 0;
    int flames = 0;
    int suits = 0;
    engine::ScopedConnection launches = PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([&launched] { ++launched; });
    engine::ScopedConnection lit = PowerUpManager::FlameOnHandler.SubscribeScoped([&flames] { ++flames; });
    engine::ScopedConnection suited = PowerUpManager::SuitUpHandler.SubscribeScoped([&suits] { ++suits; });
    const float powerPlayHue = CurrentHill::Instance()->Definition()->PowerPlayColour.Hue;
    // The run spawns pills of its own once a power play is on, so the launcher's is told by its place.
    const auto pillsAt = [](const engine::Vector3& point) {
        std::vector<ObstacleMould*> pills;
        for (const engine::Ref<ObstacleMould>& mould : HillObstacles::Instance()->Spawned()) {
            const engine::Vector3 at = mould ? mould->GetTransform().Position() : engine::Vector3();
            if (mould && mould->GetObject().Name() == "PowerPlay" && std::fabs(at.x - point.x) < 1e-4f &&
                std::fabs(at.z - point.z) < 1e-4f) {
                pills.push_back(mould.Get());
            }
        }
        return pills;
    };
    const auto launch = [&] {
        PowerPlayLauncher& launcher = Launcher();
        launcher.SetColoursToMatchHil();
        const engine::Vector3 ballAtLaunch = Ball().GetTransform().Position();
        launcher.Launch();
        EXPECT_TRUE(launcher.GetComponent<engine::Animation>()->IsPlaying(PowerPlayLauncher::PowerPlayLaunchAnim));
        EXPECT_TRUE(Ball().PowerPlayActive);
        EXPECT_GE(launcher.SpawnPoint().z, ballAtLaunch.z + 3);
        EXPECT_LE(std::fabs(launcher.SpawnPoint().x), 4);
        int frames = 0;
        while (launcher.UpdateAfterLaunch()) {
            EXPECT_TRUE(launcher.GetComponent<engine::Animation>()->IsPlaying(PowerPlayLauncher::PowerPlayLaunchAnim));
            EXPECT_TRUE(pillsAt(launcher.SpawnPoint()).empty());
            Frame();
            ASSERT_LT(++frames, 100);
        }
        EXPECT_FALSE(launcher.GetObject().ActiveSelf());
        const std::vector<ObstacleMould*> landed = pillsAt(launcher.SpawnPoint());
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_FLOAT_EQ(landed.front()->Visuals()->MaterialsToColour().front()->GetFloat("_HueShift"), powerPlayHue);
    };
    launch();
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(Hill().PowerPlaysRemaining, 0);

    // 3. The flame burns 8.01 s: at 0.02 s a step its count-down passes zero in the 401st step.
    ASSERT_TRUE(FramesUntil([] { return PowerUps().FlameIsOn; }, 300)) << "the ball meets the pill";
    EXPECT_EQ(flames, 1);
    EXPECT_EQ(Stats().PowerUpsCollected, 1);
    const engine::Ref<engine::Object> flame = PowerUps().FlameInstance;
    ASSERT_TRUE(flame);
    EXPECT_NE(flame->GetComponent<TumbixFlame>(), nullptr);
    // Counted from the count-downs already taken in the frame that lit it.
    int steps = static_cast<int>(std::lround((8.01f - PowerUps().FlameCountDown) / 0.02f));
    while (PowerUps().FlameIsOn && steps < 500) {
        if (PowerUps().FlameCountDown > PowerUps().FlameFallOffTime) {
            Require(PowerUps().GetMaxSpeed(2) == 2.4f, "the flame's full speed bonus");
        }
        Frame();
        steps += harness.FixedStepsLastFrame();
    }
    EXPECT_EQ(steps, 401);
    Frame();
    EXPECT_FALSE(flame);
    EXPECT_EQ(flames, 1);

    // 4. One more power play, set in the picker to the jacket alone.
    Hill().PowerPlaysRemaining = 1;
    SaveData::Instance()->SaveIfNeeded();
    PowerUps().ToggleBoostAvailable();
    PowerUps().ToggleFlameAvailable();
    const ProgressFlags& flags = SaveData::Instance()->Progress;
    EXPECT_FALSE(flags._powerplayPicker[0].Set);
    EXPECT_TRUE(flags._powerplayPicker[1].Set);
    EXPECT_TRUE(flags._hasUsedPowerPlayPicker.Set);
    EXPECT_TRUE(SaveData::Instance()->NeedToSave());
    launch();
    EXPECT_EQ(launched, 2);
    // A walking rascal has knocked the ball off x = 0 by now, so the launcher's pill lands at the
    // 4 m limit and the ball takes one the run spawned (any pill gives the jacket alone now).
    ASSERT_TRUE(FramesUntil([] { return Ball().JacketComing(); }, 300)) << "the ball meets a pill";
    EXPECT_EQ(suits, 1);
    EXPECT_EQ(Stats().PowerUpsCollected, 2);
    float sizeBefore = 0;
    float clayBefore = 0;
    for (int frames = 0; Ball().JacketComing(); ++frames) {
        sizeBefore = Ball().Size();
        clayBefore = Ball().ClayCollected.Amount(0);
        Frame();
        ASSERT_LT(frames, 300);
    }
    ASSERT_TRUE(Ball().JacketOn());
    EXPECT_FALSE(Ball().TumbixModel->GetComponent<engine::Renderer>()->Enabled());
    EXPECT_EQ(MarksShowing(), 0);
    // The jacket brings a quarter of the ball's size in clay, at least 20 and at most 1000: this
    // ball, below size 80 (a quarter of 80 is 20), gets the 20.
    ASSERT_LT(sizeBefore, 80);
    EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(0) - clayBefore, 20);
    EXPECT_GT(zoomOuts, 0) << "the jacket's clay takes the ball past the first zoom level";
    FramesUntil([] { return false; }, 60);
    EXPECT_EQ(broken, "");

    // 6. Back to the map and into another run: nothing of the power plays is left.
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    ReachWorldMap();
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return ModeChoiceOnTop(); }, 5));
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    harness.RunFrames(1);
    const PowerUpManager& fresh = PowerUps();
    EXPECT_FALSE(fresh.FlameIsOn || fresh.SuitIsOn || fresh.SquashIsOn || fresh.SplatFingerIsOn);
    EXPECT_EQ(fresh.SquashVisuals, 1);
    EXPECT_EQ(MarksShowing(), 0);
    EXPECT_EQ(Zoom().CurrentZoomLevel(), 0);
    EXPECT_FALSE(Ball().PowerPlayActive);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
