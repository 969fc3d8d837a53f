/*
 * Drives one boss at the end of a 150 m hill through its states: standing, walking once the ball
 * is near enough, being hit, flying with the ball, then dying or landing. MakeBoss has to come
 * first, as the other helpers use the boss it leaves in the fixture; a strike counts only after
 * StartWalk. The ball is moved by hand and Step runs the frames in which the boss reacts to it,
 * while most strikes are made by calling OnTriggerEnter directly. Sounds are checked through a
 * recorder whose counts run on through a whole test, also across resets of the boss.
 */
#include "hill/BossMonster.h"

#include "src/run/RunFixture.h"

#include "content/HillDatabase.h"
#include "hill/BossMonsterVisuals.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/test/AudioRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using BossState = BossMonster::State;
using engine::AudioAction;
using engine::LogLevel;

// A quest whose hill has every quest done, or not.
class AllDoneQuest final : public CurrentQuest {
public:
    bool HasQuest() const override { return true; }
    bool AllQuestsComplete() const override { return AllDone; }
    // A plain flag, so a test can change the answer between two runs of the same boss.
    bool AllDone = false;
};

// Hill 1 at level 0 (150 m, horizon mark at 110 m, so the walk starts at 60 m) with the shipped
// boss of hill 1 standing at the end; the ball is placed by hand and nothing rolls it.
class BossMonsterTest : public RunFixture {
protected:
    // Installed before a test makes its boss, so the posts of that boss are recorded from its
    // first one.
    BossMonsterTest() { audio = engine::test::AudioRecorder::Install(); }

    static std::shared_ptr<engine::Template> Load(const std::string& path) {
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    }

    // The boss as the shipped content builds it, unless a test changes it first.
    BossMonster& MakeBoss(const std::function<void(BossMonster&)>& change = {}) {
        harness.Build("BossMonster", [&](engine::Object& root) {
            root.GetTransform().SetPosition({0, 0, BossZ});
            engine::BoxCollider& box = *root.AddComponent<engine::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetCenter({0, 1.5f, 0});
            // With its centre 1.5 m up, the box reaches from the ground to 3 m, and along the hill
            // from 149.25 m to 150.75 m. The fast ball test relies on this depth.
            box.SetSize({4, 3, 1.5f});
            boss = root.AddComponent<BossMonster>().Get();
            boss->Visuals = Load("BossMonster/Visuals/Boss1");
            boss->DeathSplat = Load("BossMonster/DeathSplat");
            // Runs after the shipped values are set and before Initialise, so a test can replace a
            // value and have the boss start up with it.
            if (change) {
                change(*boss);
            }
        });
        boss->Initialise();
        boss->Run();
        return *boss;
    }

    // The delta is set again before each frame, so a step lasts 0.02 s however many are asked for;
    // 50 of them make one second.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            harness.SetNextDelta(0.02);
            harness.RunFrames(1);
        }
    }

    // Adds the collider on the first call and returns that same one afterwards, so a test may call
    // this as often as it likes without giving the ball a second collider. A height of twice the
    // radius makes the capsule a sphere.
    engine::Collider& BallCollider() {
        if (auto* collider = ball->GetObject().GetComponent<engine::Collider>()) {
            return *collider;
        }
        engine::CapsuleCollider& capsule = *ball->GetObject().AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.25f);
        capsule.SetHeight(0.5f);
        capsule.SetIsBody(true);
        return capsule;
    }

    // 150 - 80 puts the ball at 70 m, past the 60 m where the walk starts and well short of the
    // boss. The ASSERT in here leaves only this helper, not the test that called it.
    void StartWalk() {
        PlaceBall(BossZ - 80);
        Step();
        ASSERT_EQ(boss->CurrentState(), BossState::Walking);
    }

    // Struck, with the flip-book's hit played to its end.
    void StrikeAndFinishHit() {
        StartWalk();
        boss->OnTriggerEnter(BallCollider());
        ASSERT_EQ(boss->CurrentState(), BossState::BeingHit);
        // The ball stays at 70 m meanwhile, so the end of the hit alone can't start the flight.
        // The limit of 120 frames turns a hit that never ends into a failure instead of a hang.
        ASSERT_TRUE(harness.RunUntil([this] { return boss->BossVisuals()->AnimatedSprite()->Finished(); }, 120));
        Step(2);
    }

    // Counts from the start of the test, as the posts are not cleared between runs; a test with
    // two runs has to expect the sum of both.
    int CountPosts(std::string_view event, AudioAction action) const {
        int count = 0;
        for (const auto& post : audio->Posts()) {
            count += post.Event == event && post.Action == action ? 1 : 0;
        }
        return count;
    }

    // The end of hill 1 at level 0, so it must change together with that length; the tests also
    // expect the flight's start point here.
    static constexpr float BossZ = 150;
    std::shared_ptr<engine::test::AudioRecorder> audio;
    BossMonster* boss = nullptr;
};

TEST_F(BossMonsterTest, TheWalkStartsFiftyMetresBeforeTheHorizonButNotBeforeTenMetres) {
    struct Case {
        float HorizonDistance; // before the hill's 150 m end
        float Start;
    };
    // A horizon mark at 40 m and one at 200 m.
    const Case cases[] = {{110, 10}, {-50, 150}};
    // In the first case the mark lies at 150 - 110 = 40 m, and 50 m before that would be -10 m, so
    // the lower limit of 10 m holds. In the second it lies at 150 + 50 = 200 m, which gives 150 m:
    // the start has no matching limit short of the hill's end.
    for (const Case& c : cases) {
        HillDatabase::Instance()->ShowHorizonDistance = c.HorizonDistance;
        // The hill keeps its marks until it is refreshed, so this has to come between the new
        // distance and the building or resetting of the boss, which works out its start from them.
        CurrentHill::Instance()->RefreshValues();
        boss != nullptr ? boss->ResetForRun() : (void)MakeBoss();
        EXPECT_EQ(boss->StartWalkingProgress(), c.Start);
        // Standing exactly on the start is not enough; the walk begins only beyond it, here 1 cm
        // further on.
        PlaceBall(c.Start);
        Step();
        EXPECT_EQ(boss->CurrentState(), BossState::NotStarted) << c.Start;
        ball->GetTransform().SetPosition({1.5f, 0.25f, c.Start + 0.01f});
        Step();
        EXPECT_EQ(boss->CurrentState(), BossState::Walking) << c.Start;
        EXPECT_EQ(BossMonster::ProgressToStartFlying, BossZ);
        // While it walks, the boss follows the ball sideways but keeps its own place along the
        // hill.
        EXPECT_FLOAT_EQ(boss->GetTransform().Position().x, 1.5f);
        EXPECT_EQ(boss->GetTransform().Position().z, BossZ);
    }
    EXPECT_EQ(BossMonster::HitTransform(), &boss->GetObject());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BossMonsterTest, OnlyTheBallStrikesAndOnlyAWalkingBoss) {
    MakeBoss();
    int hits = 0;
    const auto hit = BossMonster::BossHit.SubscribeScoped([&hits] { ++hits; });
    // The stone has the same kind of collider as the ball and is a body too, so only its not being
    // the ball can make the boss ignore it.
    engine::Object& stone = *harness.Build("Stone", [](engine::Object& root) {
        root.AddComponent<engine::CapsuleCollider>()->SetIsBody(true);
    });
    boss->OnTriggerEnter(BallCollider()); // not walking yet
    StartWalk();
    boss->OnTriggerEnter(*stone.GetComponent<engine::Collider>());
    EXPECT_EQ(boss->CurrentState(), BossState::Walking);
    EXPECT_EQ(hits, 0);

    boss->OnTriggerEnter(BallCollider());
    boss->OnTriggerEnter(BallCollider()); // already struck
    EXPECT_EQ(boss->CurrentState(), BossState::BeingHit);
    EXPECT_EQ(hits, 1);
    // Two strikes on a walking boss still give one stop of the walk and one hit sound, as the
    // first strike takes it out of Walking.
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Play), 1);
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Stop), 1);
    EXPECT_EQ(CountPosts("HitBoss", AudioAction::Play), 1);
    EXPECT_EQ(boss->BossVisuals()->AnimatedSprite()->CurrentAnim()->Name, "BossHit");
}

TEST_F(BossMonsterTest, AFastBallStrikesThroughTheTriggerPass) {
    MakeBoss();
    // Called only to give the ball its collider: this test never calls OnTriggerEnter, so the
    // strike has to come from the physics.
    BallCollider();
    StartWalk();
    // 150 m/s: 3 m a fixed step, twice the trigger's depth.
    for (float z = BossZ - 10.1f; z < BossZ + 10 && boss->CurrentState() == BossState::Walking; z += 3) {
        // The ball stands at 139.9, 142.9, 145.9, 148.9 and then 151.9 m. With its radius of 0.25
        // m it reaches 149.15 m before the trigger's near side at 149.25 m and starts again at
        // 151.65 m behind the far side at 150.75 m. It never overlaps the trigger where it stands,
        // so only the path between two steps can give the hit.
        ball->GetTransform().SetPosition({0, 0.25f, z});
        Step();
    }
    EXPECT_EQ(boss->CurrentState(), BossState::BeingHit);
}

TEST_F(BossMonsterTest, TheFlightWaitsForTheHitAndForTheBallAtTheStartPoint) {
    MakeBoss();
    int completions = 0;
    const auto complete = BossMonster::BossHitComplete.SubscribeScoped([&completions] { ++completions; });
    StartWalk();
    PlaceBall(BossZ - 1);
    boss->OnTriggerEnter(BallCollider());
    // The ball reaches the boss before its hit has played: it pushes the boss on, no flight.
    PlaceBall(BossZ + 0.5f);
    Step();
    EXPECT_EQ(boss->GetTransform().Position().z, BossZ + 0.5f);
    EXPECT_EQ(boss->CurrentState(), BossState::BeingHit);
    // The ball is already past the start point, so the end of the hit is all that the flight still
    // waits for.
    ASSERT_TRUE(harness.RunUntil([this] { return boss->CurrentState() == BossState::Flying; }, 120));
    EXPECT_EQ(completions, 1);

    // A hit played to its end while the ball is still behind the start point waits for it.
    boss->ResetForRun();
    // The ball pushed the boss past BossZ in the first run, so it is put back by hand before the
    // second.
    boss->GetTransform().SetPosition({0, 0, BossZ});
    StrikeAndFinishHit();
    PlaceBall(BossZ - 0.5f);
    Step(3);
    // At 149.5 m the ball is short of the start point at 150 m, so the boss neither flies nor
    // moves although its hit is over.
    EXPECT_EQ(boss->CurrentState(), BossState::BeingHit);
    EXPECT_EQ(boss->GetTransform().Position().z, BossZ);
    ball->GetTransform().SetPosition({0.7f, 1, BossZ + 0.2f});
    Step();
    EXPECT_EQ(boss->CurrentState(), BossState::Flying);
    EXPECT_EQ(completions, 2);
    // In flight the boss takes the ball's whole position, its height and sideways place included,
    // not just its distance along the hill.
    EXPECT_EQ(boss->GetTransform().Position(), (engine::Vector3{0.7f, 1, BossZ + 0.2f}));
    EXPECT_TRUE(boss->BossVisuals()->SideObject()->ActiveSelf());
    EXPECT_FALSE(boss->BossVisuals()->FrontObject()->ActiveSelf());
}

TEST_F(BossMonsterTest, FallingThroughTheGroundSplatsOrDiesWhenEveryQuestIsDone) {
    AllDoneQuest* quest = nullptr;
    harness.Build("CurrentQuest", [&quest](engine::Object& root) { quest = root.AddComponent<AllDoneQuest>().Get(); });
    MakeBoss();
    // The same boss plays both endings, so the second pass also shows that a reset clears the
    // landing of the first.
    for (const bool allDone : {false, true}) {
        quest->AllDone = allDone;
        boss->ResetForRun();
        boss->GetTransform().SetPosition({0, 0, BossZ});
        StrikeAndFinishHit();
        ball->GetTransform().SetPosition({0, 2, BossZ + 1});
        // At 151 m the ball is past the start point and the hit is over, so this one step starts
        // the flight.
        Step();
        ASSERT_EQ(boss->CurrentState(), BossState::Flying);
        EXPECT_TRUE(BossMonster::FinishedShowingDeathSequence());
        // Two steps below the ground, at different places: the first is the landing, and the
        // second shows that it is not taken for another.
        ball->GetTransform().SetPosition({0, -0.2f, BossZ + 20});
        Step();
        ball->GetTransform().SetPosition({0, -1, BossZ + 21});
        Step();
        // One landing sound for each pass, added up: 1 after the first and 2 after the second,
        // although each pass spends two steps underground.
        EXPECT_EQ(CountPosts("BossLanded", AudioAction::Play), allDone ? 2 : 1) << allDone;
        // The splat keeps the 170 m of the first step below the ground and does not follow the
        // ball on to 171 m.
        EXPECT_EQ(boss->SplatPosition(), (engine::Vector3{0, 3.3f, BossZ + 20})) << allDone;
        BossMonsterVisuals& visuals = *boss->BossVisuals();
        if (!allDone) {
            // It flies on with the ball, below the ground, until the run lands.
            EXPECT_EQ(boss->CurrentState(), BossState::Flying);
            EXPECT_EQ(boss->GetTransform().Position().y, -1);
            EXPECT_FALSE(visuals.ShowsDefeatedMaterial());
            continue;
        }
        EXPECT_EQ(boss->CurrentState(), BossState::Dieing);
        EXPECT_TRUE(visuals.ShowsDefeatedMaterial());
        EXPECT_TRUE(visuals.FrontObject()->ActiveSelf());
        EXPECT_EQ(visuals.AnimatedSprite()->CurrentAnim()->Name, "BossHit");
        // This turns false only for the boss that dies; in plain flight it was still true above.
        EXPECT_FALSE(BossMonster::FinishedShowingDeathSequence());
        // "BossDieAnim" lasts 3 s; then the front comes back through "BossResetAnim".
        ASSERT_TRUE(harness.RunUntil([] { return BossMonster::FinishedShowingDeathSequence(); }, 200));
        EXPECT_TRUE(visuals.FrontObject()->GetComponent<engine::Animation>()->IsPlaying("BossResetAnim"));
        controller->SetState(InGameController::State::Landed);
        // No frame runs in between, so the boss must change state within the controller's own
        // state change.
        EXPECT_EQ(boss->CurrentState(), BossState::Landed);
    }
}

TEST_F(BossMonsterTest, ABeatenBeastWalksOnTheDefeatedMaterialFromTheStart) {
    MakeBoss();
    EXPECT_FALSE(boss->BossVisuals()->ShowsDefeatedMaterial());
    // Set after the boss is built and started, so the count has to be looked up later than that
    // for the walk to show the other material.
    Hill().BeastDefeatedCount = 1;
    StartWalk();
    BossMonsterVisuals& visuals = *boss->BossVisuals();
    EXPECT_TRUE(visuals.ShowsDefeatedMaterial());
    ASSERT_EQ(visuals.AnimatedMaterials().size(), 2u);
    // Each renderer's own copy, showing the flip-book's current tile.
    Step();
    const FrameData* frame = visuals.AnimatedSprite()->CurrentFrameData();
    ASSERT_NE(frame, nullptr);
    // The copies are separate objects from the loaded material, so they are matched by shader, and
    // by the offset of the frame shown now.
    for (const auto& material : visuals.AnimatedMaterials()) {
        EXPECT_EQ(material->GetShader(), engine::ContentStore::Instance()
                                          .Load<engine::Material>(BossMonsterVisuals::DefeatedMaterialResourcePath)
                                          ->GetShader());
        EXPECT_EQ(material->MainTextureOffset(), frame->Offset);
    }
}

TEST_F(BossMonsterTest, ARestartDuringTheWalkStopsItsSound) {
    MakeBoss();
    StartWalk();
    controller->Pause(false);
    controller->Unpause();
    // Leaves the walk paused, so the reset below has to stop a sound that is paused, not playing.
    controller->Pause(false);
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Pause), 2);
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Unpause), 1);
    boss->ResetForRun();
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Stop), 1);
    EXPECT_EQ(boss->CurrentState(), BossState::NotStarted);
    // A reset that finds the boss standing posts nothing more.
    boss->ResetForRun();
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Stop), 1);
    controller->SetState(InGameController::State::ShowingResultsGameOver);
    // The results screen posts a stop even when no walk is going on: the boss was already reset,
    // yet the count goes from 1 to 2.
    EXPECT_EQ(CountPosts("BossWalk", AudioAction::Stop), 2);
    for (const auto& post : audio->Posts()) {
        if (post.Event == "BossWalk") {
            // A stop or pause has to name the same object as the play it belongs to, so the parent
            // is checked on each kind of post.
            EXPECT_EQ(post.Parent.Get(), &boss->GetObject()) << engine::AudioActionName(post.Action);
        }
    }
}

TEST_F(BossMonsterTest, AModeWithoutABottomHasNoBoss) {
    // Has to be set before the boss is made, which is when it first checks whether the mode has a
    // bottom.
    Save().GameMode.Current = GameModeType::MonsterLove;
    MakeBoss();
    EXPECT_EQ(boss->CurrentState(), BossState::Disabled);
    EXPECT_FALSE(boss->GetObject().ActiveSelf());
    EXPECT_FALSE(boss->Enabled());
    // Called directly on the inactive boss, which the physics would not do: the state itself has
    // to turn the strike away.
    boss->OnTriggerEnter(BallCollider());
    EXPECT_EQ(boss->CurrentState(), BossState::Disabled);
    Save().GameMode.Current = GameModeType::Quest;
    // A reset looks at the mode again and can bring back a boss that was switched off, so Disabled
    // is not final.
    boss->ResetForRun();
    EXPECT_EQ(boss->CurrentState(), BossState::NotStarted);
    EXPECT_TRUE(boss->GetObject().ActiveSelf());
}

TEST_F(BossMonsterTest, BadContentIsNamedAndTheBossStillPlays) {
    engine::World& world = harness.GetWorld();
    const auto templateOf = [&world](const std::string& name, const std::function<void(engine::Object&)>& build) {
        engine::Object* root = world.CreateInert(name);
        build(*root);
        return std::make_shared<engine::Template>("Test/" + name, root);
    };
    // Either part may be null, which lets a case leave out just one of them and keep the shipped
    // other.
    const auto visualsWith = [&](std::shared_ptr<engine::Template> model, std::shared_ptr<engine::Template> sprite) {
        return templateOf("Visuals", [&](engine::Object& root) {
            BossMonsterVisuals& visuals = *root.AddComponent<BossMonsterVisuals>();
            visuals.Model = std::move(model);
            visuals.AnimatedSpriteTemplate = std::move(sprite);
        });
    };
    const auto shipped = Load("BossMonster/Visuals/Boss1")->Root()->GetComponent<BossMonsterVisuals>();
    const auto bareModel = templateOf("Bare", [](engine::Object&) {});
    const auto noSprite = templateOf("Plain", [](engine::Object&) {});
    struct Case {
        const char* Name;
        std::shared_ptr<engine::Template> Visuals;
        const char* Error;
    };
    const Case cases[] = {
        {"no visuals", nullptr, "has no _Visuals"},
        {"no model", visualsWith(nullptr, shipped->AnimatedSpriteTemplate), "Model is missing from BossMonsterVisuals"},
        {"no front node", visualsWith(bareModel, shipped->AnimatedSpriteTemplate),
         "BossMonsterVisuals Visuals(Clone) needs a BossFrontModel node"},
        {"no flip-book", visualsWith(shipped->Model, nullptr), "AnimatedSprite is missing from BossMonsterVisuals"},
        {"flip-book without a sprite", visualsWith(shipped->Model, noSprite),
         "AnimatedSpriteTemplate Plain does not have an AnimatedSprite component on object Visuals(Clone)"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that the count of exactly one error below is that
        // case's own.
        engine::test::LogCapture caseLog;
        MakeBoss([&c](BossMonster& b) { b.Visuals = c.Visuals; });
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, c.Error)) << c.Name;
        EXPECT_EQ(caseLog.Count(LogLevel::Error), 1) << c.Name;
        // A fault in any part drops the visuals as a whole, so code that uses BossVisuals() has to
        // allow for null. The states still go on without them, as the steps below show.
        EXPECT_EQ(boss->BossVisuals(), nullptr) << c.Name;
        StartWalk();
        boss->OnTriggerEnter(BallCollider());
        EXPECT_EQ(boss->CurrentState(), BossState::BeingHit) << c.Name;
        // With no hit to play, the flight starts once the ball is at the boss.
        PlaceBall(BossZ + 0.1f);
        Step();
        EXPECT_EQ(boss->CurrentState(), BossState::Flying) << c.Name;
        // Without this the next boss would find this one still there and log a second error, which
        // would break the count of one.
        world.Destroy(&boss->GetObject());
        Step();
    }

    // Empty names fall back to the defaults; a boss without a trigger or death splat is named.
    engine::test::LogCapture caseLog;
    MakeBoss([](BossMonster& b) {
        b.HitAnimationName.clear();
        b.DeathSplat = nullptr;
        // The box itself stays on the boss; being no trigger is enough for it to be reported as
        // missing.
        b.GetObject().GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
    });
    EXPECT_EQ(boss->HitAnimationName, "BossHit");
    EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "_HitAnimationName is empty"));
    EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "_DeathSplat is missing"));
    EXPECT_TRUE(caseLog.Contains(LogLevel::Error, "trigger collider is missing"));
    // Exactly three, one for each thing spoiled above: none hides another and none is reported
    // twice.
    EXPECT_EQ(caseLog.Count(LogLevel::Error), 3);
}

TEST_F(BossMonsterTest, WithoutABossTheDeathSequenceIsOverAndNothingIsToBeHit) {
    // With no boss the sequence counts as over, so whoever waits for it isn't held up.
    EXPECT_TRUE(BossMonster::FinishedShowingDeathSequence());
    EXPECT_EQ(BossMonster::HitTransform(), nullptr);
    MakeBoss();
    engine::test::LogCapture second;
    // MakeBoss overwrites the fixture's pointer, so the first boss is kept here to be destroyed
    // later.
    BossMonster* first = boss;
    MakeBoss();
    EXPECT_TRUE(second.Contains(LogLevel::Error, "More than one BossMonster instance"));
    // The newer boss takes over as the instance even though the pair is reported as an error.
    EXPECT_EQ(BossMonster::Instance(), boss);
    // The current instance goes first and the older boss after it; neither may be left behind as
    // the instance.
    harness.GetWorld().Destroy(&boss->GetObject());
    harness.GetWorld().Destroy(&first->GetObject());
    Step();
    EXPECT_EQ(BossMonster::Instance(), nullptr);
    EXPECT_EQ(BossMonster::HitTransform(), nullptr);
    EXPECT_TRUE(BossMonster::FinishedShowingDeathSequence());
}

TEST_F(BossMonsterTest, EveryHillsBossIsShippedWhole) {
    for (int hill = 1; hill <= 5; ++hill) {
        const std::string name = "Boss" + std::to_string(hill);
        const auto shipped = Load("Hills/Boss/" + name);
        ASSERT_NE(shipped, nullptr) << name;
        engine::Object& root = *shipped->Root();
        EXPECT_EQ(root.Name(), "BossMonster");
        const auto* box = root.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_EQ(box->Size(), (engine::Vector3{4, 3, 1.5f}));
        const BossMonster& content = *root.GetComponent<BossMonster>();
        EXPECT_NE(content.DeathSplat, nullptr) << name;
        const std::vector<std::string> names{content.HorizonAnimationName, content.HitAnimationName,
                                             content.FlyingAnimationName};
        EXPECT_EQ(names, (std::vector<std::string>{"BossWalk", "BossHit", "BossFly"})) << name;

        // Its visuals build without a word: both views, a flip-book and a model clip for each
        // animation name, and the front's death clips.
        engine::test::LogCapture bossLog;
        // Only the visuals come from this hill's content; the trigger, splat and animation names
        // are those of the fixture's boss, so the shipped names are compared separately above.
        MakeBoss([&](BossMonster& b) { b.Visuals = content.Visuals; });
        EXPECT_EQ(bossLog.Count(LogLevel::Error) + bossLog.Count(LogLevel::Warning), 0) << name;
        BossMonsterVisuals& visuals = *boss->BossVisuals();
        ASSERT_NE(visuals.SideObject(), nullptr) << name;
        for (const std::string& animation : names) {
            EXPECT_TRUE(visuals.AnimatedSprite()->HasAnim(animation)) << name << " " << animation;
            EXPECT_NE(visuals.ModelObject()->GetComponent<engine::Animation>()->State(animation), nullptr)
                << name << " " << animation;
        }
        engine::Animation& front = *visuals.FrontObject()->GetComponent<engine::Animation>();
        ASSERT_NE(front.State("BossDieAnim"), nullptr) << name;
        // The clip may be shorter than the sequence but not longer, or the front would be reset
        // before it had finished dying.
        EXPECT_LE(front.State("BossDieAnim")->Length(), BossMonsterVisuals::DeathSequenceSeconds);
        EXPECT_NE(front.State("BossResetAnim"), nullptr) << name;
        harness.GetWorld().Destroy(&boss->GetObject());
        Step();
    }
    // Loaded by a path fixed in the code and not through a field of the boss, so the loop above
    // would not notice it missing.
    EXPECT_NE(Load(std::string(BossMonster::SplatParticleResourcePath)), nullptr);
}

} // namespace
} // namespace squelbo::test
