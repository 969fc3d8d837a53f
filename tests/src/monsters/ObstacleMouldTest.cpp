/*
 * Drives one monster mould at a time through spawning, being seen, touching the ball, bouncing and
 * being removed. A test sets the definition's fields and the power-up's state, builds a hill from
 * one or two moulds, places the ball and steps frames, then reads the mould's state, scale,
 * contact index or posted sounds. The expected numbers are worked out from the values set in the
 * test itself. Where a loop shares one hill, the monsters are unspawned at the end of a pass;
 * where a case needs a mould sized afresh, the hill is destroyed and built again.
 */
#include "src/monsters/MonsterFixture.h"

#include "engine/audio/AudioParam.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector3;

// BallRadiusAtSize20Is04 works backwards: it divides the wanted 0.4 m by the scale the law gives
// for size 20, so model radius times scale comes to 0.4 whatever the law's constants are. ActiveAt
// is the usual way into a test that needs a monster already past its first frame. It uses EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
class ObstacleMouldTest : public MonsterFixture {
protected:
    using State = ObstacleMould::State;

    // Hill 1's ball law gives 0.4 m at size 20.
    void BallRadiusAtSize20Is04() { Handling().ModelRadiusMeters = 0.4f / Handling().GetRadiusScaleForSize(20); }

    // Spawned, seen and Active after one frame.
    ObstacleMould& ActiveAt(HillObstacles& hill, std::string_view name, Vector3 position) {
        ObstacleMould& mould = SpawnSeen(hill, name, position);
        Steps(1);
        EXPECT_EQ(mould.CurrentState, State::Active);
        return mould;
    }
};

// The ball at size 20 is 0.8 m across, and 0.8 times VisualScale 1.5 is 1.2. A monster that cannot
// be squashed takes 1 in place of 0.8 and gets 1.5. The shrink halves 1.2 to 0.6, except for a
// power-up. With CollisionRadius 1 the contact radius is half the scale in each case.
TEST_F(ObstacleMouldTest, ScaleFollowsTheBallLawAndTheShrinkPowerUp) {
    struct Case {
        const char* Name;
        ObstacleType Type;
        bool Squashable;
        bool ShrinkOn;
        float LocalScale;
        float ContactRadius;
    };
    const Case cases[] = {
        {"squashable", ObstacleType::Creature, true, false, 1.2f, 0.6f},
        {"not squashable keeps scale 1", ObstacleType::Creature, false, false, 1.5f, 0.75f},
        {"shrink scales the looks", ObstacleType::Creature, true, true, 0.6f, 0.3f},
        {"shrink leaves a power-up's looks", ObstacleType::PowerUp, true, true, 1.2f, 0.6f},
    };
    BallRadiusAtSize20Is04();
    ObstacleDefinition& definition = Definition("Creature1A");
    PowerUpManager& powerUps = *Ball().PowerUps();
    powerUps.SquashSize = 20;
    powerUps.SquashVisuals = 0.5f;
    SlotsAre({{"Creature1A", 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        definition.Size = 20;
        definition.VisualScale = 1.5f;
        definition.CollisionRadius = 1;
        definition.Type = c.Type;
        definition.Squashable = c.Squashable;
        powerUps.SquashIsOn = c.ShrinkOn;
        // Built after the definition and the power-up are set, and anew for each case, because the
        // mould is read straight from the pool, without being spawned.
        HillObstacles& hill = MakeHill({MakeMould("Creature1A")});
        const ObstacleMould& mould = *hill.GetObstacleFromPool("Creature1A");
        EXPECT_NEAR(mould.GetTransform().LocalScale().x, c.LocalScale, 1e-5f);
        EXPECT_NEAR(mould.GetTransform().LocalScale().z, c.LocalScale, 1e-5f);
        EXPECT_NEAR(mould.CollisionRadiusMetres, c.ContactRadius, 1e-5f);
        // Destroys the hill's parent, so the whole set-up goes, and gives it one frame before the
        // next case builds its own.
        engine::World::Current().Destroy(hill.GetObject().Parent());
        Steps(1);
    }
}

TEST_F(ObstacleMouldTest, ContactIsTestedAroundTheCirclesDownTheHill) {
    // Index is the circle that was touched, or -1 for none. With scale 2 the offsets of -1 and 1
    // put circles at x -2 and 2, so a ball at 2.5 is 0.5 from the second. Offsets of -2 and 2 put
    // them 4 m either side of a ball at 0. A ball at z 4.7 is only 0.3 from the monster's own
    // position but 1.05 from the circle at 5.75, so it misses.
    struct Case {
        const char* Name;
        std::vector<Vector3> Points;
        Vector3 Ball;
        bool Touching;
        int Index;
    };
    // Monster at z 5 with local scale 2 and contact radius 0.75; the ball's radius is 0.25, so
    // reach is 1 and a single circle sits at z 5.75.
    const Case cases[] = {
        {"exactly at reach to the side", {}, {1, 0.25f, 5.75f}, true, 0},
        {"just beyond reach", {}, {1.001f, 0.25f, 5.75f}, false, -1},
        {"the centre lies down the hill", {}, {0, 0.25f, 4.7f}, false, -1},
        {"reach behind the centre", {}, {0, 0.25f, 4.75f}, true, 0},
        {"the second circle, offsets scaled", {{-1, 0, 0}, {1, 0, 0}}, {2.5f, 0.25f, 5.75f}, true, 1},
        {"between the circles", {{-2, 0, 0}, {2, 0, 0}}, {0, 0.25f, 5.75f}, false, -1},
    };
    ObstacleDefinition& definition = Definition("Trap1");
    HillObstacles& hill = MakeHill({MakeMould("Trap1")}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        definition.CollisionPoints = c.Points;
        // Far from the monster while it spawns, so the touch read below can only come from the
        // step after the ball is moved to the case's position.
        PlaceBall({0, 0.25f, -20});
        ObstacleMould& mould = ActiveAt(hill, "Trap1", {0, 0, 5});
        // Scale and radius are written on the mould after the spawn, which keeps the numbers of
        // this test independent of the ball law.
        mould.GetTransform().SetLocalScale({2, 2, 2});
        mould.CollisionRadiusMetres = 0.75f;
        PlaceBall(c.Ball);
        Steps(1);
        EXPECT_EQ(mould.TouchesTumbix(), c.Touching);
        EXPECT_EQ(mould.TouchColliderIndex(), c.Index);
        hill.UnspawnAllObstacles();
    }
}

// The lifetime hum starts within hearing range, pauses and resumes with the run while it plays,
// and stops when the monster goes; one never heard posts nothing.
TEST_F(ObstacleMouldTest, RascalsAreHeardFromNearerThanOthersAndTheHumPausesWithTheRun) {
    // Side is the sideways distance, as ball and monster share the same z. The cases put a
    // rascal's range between 3.9 and 5 m and the other monster's between 5 and 7.5 m.
    struct Case {
        const char* Mould;
        float Side;
        bool Heard;
    };
    const Case cases[] = {{"Rascal1", 5, false}, {"Rascal1", 3.9f, true}, {"Trap1", 5, true}, {"Trap1", 7.5f, false}};
    for (const char* name : {"Rascal1", "Trap1"}) {
        Definition(name).LifeTimeAudioEvent = "Hum";
        Definition(name).CollisionRadius = 0;
    }
    HillObstacles& hill = MakeHill({MakeMould("Rascal1"), MakeMould("Trap1")});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Mould) + " at " + std::to_string(c.Side));
        PlaceBall({c.Side, 0.25f, 5});
        // Cleared before the spawn, so that a hum posted during the spawn frame is counted and
        // those of the previous case are not.
        audio->Clear();
        ActiveAt(hill, c.Mould, {0, 0, 5});
        Steps(1);
        // Two frames have passed by now, so a single post also shows that the hum is not started
        // again each frame.
        EXPECT_EQ(audio->Posts("Hum").size(), c.Heard ? 1u : 0u);
        Run().Pause(false);
        Steps(1);
        // No frame runs between this call and the reading of the posts, so "Unpause" and "Stop"
        // have to be posted by the calls themselves.
        Run().Unpause();
        hill.UnspawnAllObstacles();
        std::vector<std::string_view> actions;
        for (const auto& post : audio->Posts("Hum")) {
            actions.push_back(engine::AudioActionName(post.Action));
        }
        const std::vector<std::string_view> heard{"Play", "Pause", "Unpause", "Stop"};
        EXPECT_EQ(actions, c.Heard ? heard : std::vector<std::string_view>{})
            << "the hum pauses with the run and stops on unspawn";
    }
}

TEST_F(ObstacleMouldTest, NoContactTestWhileOffscreenOrBouncedAndTheBounceAnimationEndsTheBounce) {
    HillObstacles& hill = MakeHill({MakeMould("Trap1", MakeVisuals<BouncingVisuals>("MonsterTests/Bouncing"))});
    ObstacleMould& mould = SpawnSeen(hill, "Trap1", {0, 0, 5}, false);
    // The ball is put right on the monster, where a contact test would find it, so the -1 below
    // shows that none ran.
    PlaceBall(mould.GetTransform().Position());
    Steps(3);
    EXPECT_EQ(mould.CurrentState, State::Offscreen);
    EXPECT_EQ(mould.TouchColliderIndex(), -1);

    SetSeen(mould, true);
    // The first frame makes it Active, as in ActiveAt; the second leaves room for the contact
    // test.
    Steps(2);
    EXPECT_TRUE(mould.TouchesTumbix());

    mould.OnBounce();
    EXPECT_EQ(mould.CurrentState, State::Bounced);
    EXPECT_EQ(mould.Visuals()->OneShotAnimation(), "Bounce");
    // With the ball 5 m away a contact test would reset the index to -1. That it still reads 0
    // after three frames is the evidence that the test is suspended.
    PlaceBall({0, 0.25f, 0});
    Steps(3);
    EXPECT_EQ(mould.CurrentState, State::Bounced) << "Bounced until the animation ends";
    EXPECT_EQ(mould.TouchColliderIndex(), 0) << "no contact test while Bounced";

    mould.Visuals()->OneShotFinished();
    // The state changes inside the call, with no frame between. The old index is replaced only by
    // the step that follows.
    EXPECT_EQ(mould.CurrentState, State::Active);
    Steps(1);
    EXPECT_EQ(mould.TouchColliderIndex(), -1);
}

// These visuals have no "Bounce" to wait for, so OnBounce must go through Bounced and back before
// it returns; no frame is stepped in between.
TEST_F(ObstacleMouldTest, WithoutABounceAnimationTheMonsterIsActiveAgainAtOnce) {
    HillObstacles& hill = MakeHill({MakeMould("Trap1")});
    ObstacleMould& mould = ActiveAt(hill, "Trap1", {0, 0, 5});
    mould.OnBounce();
    EXPECT_EQ(mould.CurrentState, State::Active);
}

// Behind is how far the ball has gone past the monster at z 5: 10.5 puts the ball at 15.5. The
// limit is strict, so a monster at exactly 10 m stays.
TEST_F(ObstacleMouldTest, FallingMoreThanTenMetresBehindRemovesInAnyStateOnceUnpaused) {
    struct Case {
        const char* Name;
        bool Seen;
        bool Bounce;
        float Behind;
        bool Removed;
    };
    const Case cases[] = {
        {"Offscreen", false, false, 10.5f, true},
        {"Active", true, false, 10.5f, true},
        {"Bounced", true, true, 10.5f, true},
        {"exactly 10 m stays", true, false, 10, false},
    };
    HillObstacles& hill = MakeHill({MakeMould("Trap1", MakeVisuals<BouncingVisuals>("MonsterTests/Bouncing"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaceBall({0, 0.25f, 0});
        ObstacleMould& mould = SpawnSeen(hill, "Trap1", {3, 0, 5}, c.Seen);
        Steps(1);
        if (c.Bounce) {
            mould.OnBounce();
        }
        // The distance is already beyond the limit during these two paused frames, so a removal
        // that ignored the pause would show. One unpaused frame must then be enough.
        Run().Paused = true;
        PlaceBall({0, 0.25f, 5 + c.Behind});
        Steps(2);
        EXPECT_EQ(hill.Spawned().size(), 1u) << "nothing is removed while paused";
        Run().Paused = false;
        Steps(1);
        // Removal is checked from both sides: the mould reports that it can be spawned again, and
        // the hill no longer lists it.
        EXPECT_EQ(mould.CanSpawn(), c.Removed);
        EXPECT_EQ(hill.Spawned().empty(), c.Removed);
        hill.UnspawnAllObstacles();
    }
}

TEST_F(ObstacleMouldTest, AColourBeyondTheListWarnsForMonstersOnly) {
    HillObstacles& hill = MakeHill({MakeMould("Creature1A"), MakeMould("Native1")});
    ObstacleMould& creature = *hill.GetObstacleFromPool("Creature1A");
    creature.SetColour(7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Colour 7 not set for Creature1A"));
    // The warning does not reject the value: the index is stored as given.
    EXPECT_EQ(creature.ColourIndex, 7);
    log.Clear();
    hill.GetObstacleFromPool("Native1")->SetColour(7);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ObstacleMouldTest, TheShrinkPowerUpSparklesOnceAndResizesUntilItEnds) {
    BallRadiusAtSize20Is04();
    ObstacleDefinition& definition = Definition("Creature1A");
    definition.Size = 20;
    definition.VisualScale = 1;
    HillObstacles& hill = MakeHill({MakeMould<RecordingParticles>("Creature1A", visuals)}, {});
    ObstacleMould& mould = ActiveAt(hill, "Creature1A", {0, 0, 5});
    const float fullScale = mould.GetTransform().LocalScale().x;
    PowerUpManager& powerUps = *Ball().PowerUps();
    powerUps.SquashSize = 20;
    powerUps.SquashVisuals = 0.5f;
    // The list is reached through a static function and not through this monster, so anything
    // heard while it was spawned is dropped before the power-up starts.
    RecordingParticles::Heard().clear();

    powerUps.SquashIsOn = true;
    // Long enough that the shrink neither ends nor flashes here.
    powerUps.SquashCountDown = 100;
    Steps(1);
    EXPECT_NEAR(mould.GetTransform().LocalScale().x, fullScale * 0.5f, 1e-5f);
    powerUps.SquashVisuals = 0.25f;
    Steps(1);
    EXPECT_NEAR(mould.GetTransform().LocalScale().x, fullScale * 0.25f, 1e-5f) << "resized every frame";

    powerUps.SquashIsOn = false;
    Steps(2);
    EXPECT_NEAR(mould.GetTransform().LocalScale().x, fullScale, 1e-5f);
    // The whole list is compared, so there is one sparkle for the start, none for the change of
    // size while it runs and none when it ends.
    EXPECT_EQ(RecordingParticles::Heard(), std::vector<std::string>{"Bling Creature1A"});
}

// The ball lies 3 m across and 4 m up from the monster, a distance of 5, so the direction away is
// (0.6, -0.8). Its speed of 5 times the BounceScale of 1.2 is 6, which gives 3.6 and -4.8. The old
// direction of travel has no part in the result, and the first UpdateBounce already returns true.
TEST_F(ObstacleMouldTest, DefaultBounceKnocksTheBallAwayAtItsScaledSpeed) {
    HillObstacles& hill = MakeHill({MakeMould("Trap1")});
    Definition("Trap1").BounceScale = 1.2f;
    ObstacleMould& mould = ActiveAt(hill, "Trap1", {0, 0, 5});
    PlaceBall({3, 0.25f, 1});
    Ball().SetVelocity({0, 0, 5});
    mould.StartBounce(Ball());
    EXPECT_NEAR(Ball().Velocity().x, 0.6f * 6, 1e-4f);
    EXPECT_NEAR(Ball().Velocity().z, -0.8f * 6, 1e-4f);
    EXPECT_TRUE(mould.UpdateBounce(Ball()));
}

} // namespace
} // namespace squelbo::test
