/*
 * Walks monsters one fixed step at a time and checks where each kind of movement takes them, which
 * way they face and which flip-book frame they show. Walker builds the templates for a movement,
 * puts it on a hill and spawns it; one further frame makes the monster Active with its movement
 * started, and Walk then records a Stride per frame. Field values go in through the set-up
 * function and the hill's width is set beforehand, so both are in place when the movement starts.
 * Tests that loop over cases destroy the whole hill and step a frame between them, so that
 * HillObstacles::Instance() is the case's own hill.
 */
#include "src/monsters/MonsterFixture.h"

#include "monsters/ObstacleMovement3Directions.h"
#include "monsters/ObstacleMovement8Directions.h"
#include "monsters/ObstacleMovementEastWest.h"
#include "monsters/ObstacleMovementFSM.h"
#include "monsters/ObstacleMovementSlinky.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector3;
using Heading = ObstacleMovement::Heading;
using MoveState = ObstacleMovementSlinky::MoveState;

// Visuals whose flip-book is the one beside them on their own object.
class OwnFlipBookVisuals final : public ObstacleVisuals {
public:
    // The type is written with its namespace because inside this class the plain name
    // AnimatedSprite means this method.
    squelbo::AnimatedSprite* AnimatedSprite() const override { return GetComponent<squelbo::AnimatedSprite>(); }
};

// A namespace-scope constant, so the type is registered before the tests run. Base records that it
// is an ObstacleVisuals, the type through which the mould's template is given its looks.
const engine::TypeList movementTestTypes("movement-tests", [](engine::Registry& registry) {
    registry.Component<OwnFlipBookVisuals>("MovementTestFlipBookVisuals").Base<ObstacleVisuals>();
});

// One fixed step of a walker: where it faces and stands afterwards.
struct Stride {
    Heading Facing;
    Vector3 Position;
};

// Rascal1's definition, with no contact radius so the hill's edges are the walkers' own limits,
// on visuals whose flip-book plays "Default" over `frames` frames at `fps`. One engine frame is
// one fixed step of 0.02 s.
class ObstacleMovementTest : public MonsterFixture {
public:
    ObstacleMovementTest() {
        Definition("Rascal1").CollisionRadius = 0;
        // Ten metres up the hill from a walker at z 5. A monster is removed when the ball gets
        // well past it, which cannot happen from this side.
        PlaceBall({0, 0.25f, -5});
    }

    // Makes two templates, the visuals and then a mould that refers to them, under a path numbered
    // afresh on each call so that several walkers in one test do not collide in the store. The
    // monster returned is spawned and seen but has not had a frame yet, so the movement has not
    // started.
    template <class M>
    ObstacleMould& Walker(const std::function<void(M&)>& setUp, Vector3 at, int frames = 8, int fps = 10) {
        engine::ContentStore& store = engine::ContentStore::Instance();
        const std::string path = "MovementTests/Walker" + std::to_string(++_made);
        // The fixture's members are copied into locals so that the template callbacks can capture
        // them by value. Naming the members inside a lambda would capture this instead and tie a
        // stored callback to the fixture's lifetime.
        std::shared_ptr<engine::Template> shown = model;
        std::shared_ptr<engine::Texture> sheet = _sheet;
        std::shared_ptr<engine::Template> book = flipBook;
        store.AddTemplate(path + "/Visuals", [shown, sheet, frames, fps, book](engine::Object& root) {
            OwnFlipBookVisuals& visuals = *root.AddComponent<OwnFlipBookVisuals>();
            visuals.Model = shown;
            visuals.AnimatedSpriteTemplate = book;
            SpriteAnimationData walk;
            walk.Name = "Default";
            walk.Textures = {sheet};
            walk.NumTilesX = 4;
            walk.NumTilesY = 4;
            walk.Fps = fps;
            walk.StartTile = 1;
            // Tiles count from 1 and frames from 0, so with 8 frames the tiles run from 1 to 8 and
            // CurrentFrame from 0 to 7.
            walk.EndTile = frames;
            root.AddComponent<squelbo::AnimatedSprite>()->Anims = {walk};
        });
        // Loaded before the mould's template is described, because that one stores the loaded
        // visuals and not their path.
        const auto look = store.Load<engine::Template>(path + "/Visuals");
        store.AddTemplate(path, [look, setUp](engine::Object& root) {
            // This name links the walker to Rascal1's definition, which the constructor prepared,
            // and it is the name SpawnSeen asks for below.
            root.SetName("Rascal1");
            root.AddComponent<ObstacleMould>()->VisualsTemplate = look;
            // Runs while the template is being built, so the movement's fields are set before
            // there is a hill or a spawned monster.
            setUp(*root.AddComponent<M>());
        });
        SlotsAre({}, {{"Rascal1", 0}});
        HillObstacles& hill = MakeHill({store.Load<engine::Template>(path)});
        return SpawnSeen(hill, "Rascal1", at);
    }

    static ObstacleMovement& MovementOf(const ObstacleMould& mould) { return *mould.GetComponent<ObstacleMovement>(); }
    static squelbo::AnimatedSprite& FlipBookOf(const ObstacleMould& mould) {
        return *mould.Visuals()->AnimatedSprite();
    }

    // The walker's fixed steps from now on, one per frame.
    std::vector<Stride> Walk(const ObstacleMould& mould, int steps) {
        std::vector<Stride> strides;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            // Entry i holds the state after i + 1 steps: a walker doing 0.1 m a step is 0.1 m from
            // its start in entry 0.
            strides.push_back({MovementOf(mould).CurrentHeading(), mould.GetTransform().Position()});
        }
        return strides;
    }

private:
    std::shared_ptr<engine::Texture> _sheet = std::make_shared<engine::Texture>("Sheet", 128, 128);
    int _made = 0;
};

TEST_F(ObstacleMovementTest, TheEdgeCasesOfEachWalker) {
    // Make returns the walker freshly spawned, Place may move or alter it after its first frame,
    // and Check gets the strides of the steps that follow. A null Place leaves the monster as it
    // is.
    struct Case {
        const char* Name;
        float HalfWidth;
        Vector3 Spawn;
        // Adds the movement to the mould and spawns it.
        std::function<ObstacleMould&(ObstacleMovementTest&, Vector3)> Make;
        // Run once the monster is Active and its movement started, before it walks.
        std::function<void(ObstacleMould&)> Place;
        int Steps;
        std::function<void(const ObstacleMould&, const std::vector<Stride>&)> Check;
    };
    // Gives back a factory for the wanted leash. The leash is captured by value in both lambdas,
    // since they run after this call has returned. At 5 m/s and 0.02 s a step the walker covers
    // 0.1 m each time, and a leash of -1 leaves it free to go on.
    auto eightDirectionsEast = [](float leash) {
        return [leash](ObstacleMovementTest& test, Vector3 at) -> ObstacleMould& {
            return test.Walker<ObstacleMovement8Directions>(
                [leash](ObstacleMovement8Directions& walker) {
                    walker.SpeedMPS = 5;
                    walker.RandomStartDirection = false;
                    walker.StartDirection = Heading::East;
                    walker.MaximumRadius = leash;
                },
                at);
        };
    };
    // East-west at 0.1 m a step that never turns by itself, so only the edge turns it.
    auto eastWestOneWay = [](ObstacleMovementTest& test, Vector3 at) -> ObstacleMould& {
        return test.Walker<ObstacleMovementEastWest>(
            [](ObstacleMovementEastWest& walker) {
                walker.SpeedMPS = 5;
                // Both times are 100 s, far longer than the 70 steps, or 1.4 s, of the longest
                // case that uses it.
                walker.TimeInOneDirectionMin = 100;
                walker.TimeInOneDirectionMax = 100;
            },
            at);
    };
    auto slinkyStopped = [](ObstacleMovementTest& test, Vector3 at) -> ObstacleMould& {
        return test.Walker<ObstacleMovementSlinky>(
            [](ObstacleMovementSlinky& slinky) {
                slinky.StopFrame = 4;
                slinky.MoveDistance = 1.5f;
                slinky.DefaultMove = MoveState::Stopped;
                // Leaves chance out, so the slinky's position on the hill decides whether it
                // moves.
                slinky.RandomDirectionChange = false;
            },
            at);
    };
    const Case cases[] = {
        {"no half width sets no bounds", 0, {5, 0, 5}, eightDirectionsEast(-1), nullptr, 40,
         [](const ObstacleMould&, const std::vector<Stride>& walked) {
             for (std::size_t i = 0; i < walked.size(); ++i) {
                 EXPECT_EQ(walked[i].Facing, Heading::East) << "step " << i;
                 // The frame that made it Active did not move it: the first recorded step already
                 // ends at 5.1, one stride from the spawn.
                 EXPECT_NEAR(walked[i].Position.x, 5 + 0.1f * static_cast<float>(i + 1), 1e-3f) << "step " << i;
             }
         }},
        {"three directions from South zig-zag and never face East or West", 6, {0, 0, 5},
         [](ObstacleMovementTest& test, Vector3 at) -> ObstacleMould& {
             return test.Walker<ObstacleMovement3Directions>(
                 [](ObstacleMovement3Directions& walker) {
                     walker.SpeedMPS = 1;
                     walker.StartDirection = Heading::South;
                 },
                 at);
         },
         nullptr, 40,
         [](const ObstacleMould&, const std::vector<Stride>& walked) {
             // The side it turns to first is drawn at random, so either diagonal is accepted.
             ASSERT_TRUE(walked[0].Facing == Heading::SouthEast || walked[0].Facing == Heading::SouthWest);
             for (std::size_t i = 0; i < walked.size(); ++i) {
                 // Times of 0 turn it every step: away from South on even steps, back on odd ones.
                 if (i % 2 == 1) {
                     EXPECT_EQ(walked[i].Facing, Heading::South) << "step " << i;
                 } else {
                     EXPECT_NE(walked[i].Facing, Heading::South) << "step " << i;
                 }
                 EXPECT_NE(walked[i].Facing, Heading::East);
                 EXPECT_NE(walked[i].Facing, Heading::West);
             }
             EXPECT_LT(walked.back().Position.z, 5) << "it walks up the hill";
         }},
        {"eight directions on a 5 m leash turn the first step beyond it", 0, {0, 0, 5}, eightDirectionsEast(5), nullptr,
         60,
         [](const ObstacleMould&, const std::vector<Stride>& walked) {
             // Finds the turning step by looking for it instead of assuming a number. At 0.1 m a
             // step the walker reaches 5 m at about step 50, and rounding in the summed position
             // may shift the turn by one.
             std::size_t turned = 0;
             while (turned < walked.size() && walked[turned].Facing == Heading::East) {
                 ++turned;
             }
             ASSERT_LT(turned, walked.size());
             // Entries turned - 1 and turned - 2 are read below, and with an unsigned index a
             // smaller value would wrap round.
             ASSERT_GE(turned, 2u);
             EXPECT_EQ(walked[turned].Facing, Heading::West);
             EXPECT_GT(walked[turned - 1].Position.x, 5) << "it starts its turning step beyond the leash";
             EXPECT_LE(walked[turned - 2].Position.x, 5) << "and turns the first time it is";
             EXPECT_LT(walked[turned].Position.x, walked[turned - 1].Position.x) << "the turning step goes back";
         }},
        {"east-west held at an edge alternates with one step back", 6, {0, 0, 5},
         eastWestOneWay,
         // Half a step from the edge it faces, whichever side it chose.
         [](ObstacleMould& mould) {
             const float side = MovementOf(mould).CurrentHeading() == Heading::East ? 1.0f : -1.0f;
             mould.GetTransform().SetPosition({side * 5.95f, 0, 5});
         },
         6,
         [](const ObstacleMould&, const std::vector<Stride>& walked) {
             const float side = walked[0].Facing == Heading::East ? 1.0f : -1.0f;
             for (std::size_t i = 0; i < walked.size(); ++i) {
                 EXPECT_EQ(walked[i].Facing, walked[0].Facing) << "it keeps its side";
                 // From 5.95 another 0.1 m would end at 6.05, beyond the half width of 6, so it
                 // steps back to 5.85. From there the next step fits and ends at 5.95 again, and
                 // so on. Multiplying by the side lets one expectation serve both edges.
                 EXPECT_NEAR(walked[i].Position.x * side, i % 2 == 0 ? 5.85f : 5.95f, 1e-4f) << "step " << i;
             }
         }},
        {"a walker with a 1 m contact radius keeps it inside the edge", 6, {0, 0, 5},
         eastWestOneWay,
         [](ObstacleMould& mould) { mould.CollisionRadiusMetres = 1; }, 70,
         [](const ObstacleMould&, const std::vector<Stride>& walked) {
             // The widest point is tracked because the limit alone would also hold for a walker
             // that never left the middle. The 70 steps take it to the edge in 50 and leave 20 to
             // show that it does not go past.
             float widest = 0;
             for (std::size_t i = 0; i < walked.size(); ++i) {
                 const float x = std::abs(walked[i].Position.x);
                 EXPECT_LE(x + 1, 6 + 1e-4f) << "step " << i;
                 widest = std::max(widest, x);
             }
             // 0.1 m a step reaches the 5 m limit at step 50.
             EXPECT_NEAR(widest, 5, 1e-4f) << "it reaches its edge";
         }},
        {"finite-state with no movement allowed stands facing Stationary", 6, {0, 0, 5},
         [](ObstacleMovementTest& test, Vector3 at) -> ObstacleMould& {
             return test.Walker<ObstacleMovementFSM>(
                 [](ObstacleMovementFSM& walker) {
                     walker.SpeedMPS = 5;
                     walker.HasEastMovement = false;
                     walker.HasWestMovement = false;
                 },
                 at);
         },
         nullptr, 60,
         [](const ObstacleMould& mould, const std::vector<Stride>& walked) {
             // Standing still does not change its animation: it goes on playing "Default".
             EXPECT_EQ(mould.Visuals()->MovementAnimation(), "Default");
             for (const Stride& stride : walked) {
                 EXPECT_EQ(stride.Facing, Heading::Stationary);
                 EXPECT_EQ(stride.Position.x, 0);
             }
         }},
        {"a stopped slinky stays stopped in the middle", 6, {0, 0, 5}, slinkyStopped, nullptr, 60,
         [](const ObstacleMould& mould, const std::vector<Stride>& walked) {
             // The cast is to a reference, so a movement of another type throws and fails the test
             // instead of giving null.
             EXPECT_EQ(dynamic_cast<const ObstacleMovementSlinky&>(MovementOf(mould)).CurrentMoveState(), MoveState::Stopped);
             for (const Stride& stride : walked) {
                 EXPECT_EQ(stride.Position.x, 0);
             }
         }},
        {"a stopped slinky near the left edge heads east", 6, {-5, 0, 5}, slinkyStopped, nullptr, 5,
         [](const ObstacleMould& mould, const std::vector<Stride>& walked) {
             EXPECT_EQ(dynamic_cast<const ObstacleMovementSlinky&>(MovementOf(mould)).CurrentMoveState(), MoveState::East);
             // A jump of 1.5 m to the west would land at -6.5, outside the half width of 6. East
             // it lands at -3.5, and five steps are enough for that first flip.
             EXPECT_NEAR(walked.back().Position.x, -3.5f, 1e-5f) << "its first flip";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before Make, because the walker is created and spawned on the hill as it is then.
        Hill().HillHalfWidth = c.HalfWidth;
        ObstacleMould& mould = c.Make(*this, c.Spawn);
        Steps(1);
        // The first frame must have made it Active, as Place reads a heading and Check counts
        // steps from a walker already under way.
        ASSERT_EQ(mould.CurrentState, ObstacleMould::State::Active);
        if (c.Place) {
            c.Place(mould);
        }
        c.Check(mould, Walk(mould, c.Steps));
        // Make hands back the monster only, so the hill is reached through its instance.
        // Destroying the parent removes the hill with its monsters, and the extra frame comes
        // before the next case builds another.
        engine::World::Current().Destroy(HillObstacles::Instance()->GetObject().Parent());
        Steps(1);
    }
}

// One flip per cycle of the flip-book: the jump as the cycle starts on frame 0, the rest on the
// stop frame (the mirror frame going west) for the rest time, the flip-book held meanwhile.
TEST_F(ObstacleMovementTest, TheSlinkyFlipsOncePerCycleAndRestsOnItsStopFrame) {
    // Jump is the signed change in x for a single flip. The start is 4 m off centre on the side it
    // comes from, so several jumps fit on the hill.
    struct Case {
        MoveState Side;
        float Start;
        float Jump;
        int RestFrame;
    };
    // 8 frames at 25 fps, stop frame 4: east rests on frame 3, west on frame 7 - 4 + 1.
    const Case cases[] = {{MoveState::East, -4, 1.5f, 3}, {MoveState::West, 4, -1.5f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Side == MoveState::East ? "east" : "west");
        ObstacleMould& mould = Walker<ObstacleMovementSlinky>(
            [&c](ObstacleMovementSlinky& slinky) {
                slinky.StopFrame = 4;
                slinky.MoveDistance = 1.5f;
                slinky.MinStopTime = 0.3f;
                // Equal limits fix the rest at 0.3 s, so its length can be checked without knowing
                // what was drawn.
                slinky.MaxStopTime = 0.3f;
                slinky.DefaultMove = c.Side;
            },
            {c.Start, 0, 5}, 8, 25);
        const auto& slinky = dynamic_cast<const ObstacleMovementSlinky&>(MovementOf(mould));
        const squelbo::AnimatedSprite& flipBook = FlipBookOf(mould);
        int flips = 0;
        // True at the start because the first flip has no rest before it. From then on a flip
        // clears it and the beginning of a rest sets it, so two flips in a row or two rests in a
        // row both fail.
        bool flipDue = true;
        float x = c.Start;
        MoveState last = c.Side;
        double restStarted = 0;
        int restFrame = -1;
        // 150 frames of 0.02 s are 3 s of play.
        for (int frame = 0; frame < 150; ++frame) {
            Steps(1);
            const float now = mould.GetTransform().Position().x;
            // Compared exactly, since the slinky does not drift between flips: any difference at
            // all counts as a jump and must have the full length.
            if (now != x) {
                ++flips;
                EXPECT_TRUE(flipDue) << "one flip, then a rest";
                flipDue = false;
                EXPECT_NEAR(now - x, c.Jump, 1e-5f);
                EXPECT_EQ(flipBook.CurrentFrame(), 0) << "it jumps as the cycle starts";
                x = now;
            }
            const MoveState state = slinky.CurrentMoveState();
            // The frame on which the rest begins. Its start time and its flip-book frame are taken
            // here, and the noted frame is reset to -1, meaning not read yet.
            if (state == MoveState::Stopped && last != MoveState::Stopped) {
                EXPECT_FALSE(flipDue) << "a rest follows a flip";
                flipDue = true;
                EXPECT_EQ(flipBook.CurrentFrame(), c.RestFrame);
                restStarted = engine::Time::NowDouble();
                restFrame = -1;
            } else if (state == MoveState::Stopped) {
                // The first frame after the one where the rest began supplies the value, and those
                // after it are compared with that.
                restFrame = restFrame < 0 ? flipBook.CurrentFrame() : restFrame;
                EXPECT_EQ(flipBook.CurrentFrame(), restFrame) << "the flip-book holds while it rests";
            } else if (last == MoveState::Stopped) {
                // The rest has just ended, so at least 0.3 s must have gone by; the small
                // allowance is for rounding in the clock.
                EXPECT_GT(engine::Time::NowDouble() - restStarted, 0.3 - 1e-6);
            }
            last = state;
        }
        EXPECT_EQ(mould.Visuals()->MovementAnimation(), "Default");
        // A cycle is 8 frames of 0.04 s and a rest of 0.3 s: about 0.64 s of the 3 s.
        EXPECT_GE(flips, 4);
        engine::World::Current().Destroy(HillObstacles::Instance()->GetObject().Parent());
        Steps(1);
    }
}

// While the run is paused the slinky stops its flip-book and goes nowhere, then carries on; while
// the visuals play a one-shot (the bounce) the flip-book is theirs, even for a resting slinky.
TEST_F(ObstacleMovementTest, TheSlinkyHoldsStillWhilePausedAndLeavesAOneShotAlone) {
    ObstacleMould& mould = Walker<ObstacleMovementSlinky>(
        [](ObstacleMovementSlinky& slinky) {
            // The stop frame is the last of the 8, so the pause below falls in the middle of a
            // cycle, well before the slinky would rest. The stop time of 100 s keeps it resting
            // for the remainder of the test once it does.
            slinky.StopFrame = 8;
            slinky.MoveDistance = 1;
            slinky.MinStopTime = 100;
            slinky.MaxStopTime = 100;
            slinky.DefaultMove = MoveState::East;
        },
        {-4, 0, 5}, 8, 25);
    const auto& slinky = dynamic_cast<const ObstacleMovementSlinky&>(MovementOf(mould));
    const squelbo::AnimatedSprite& flipBook = FlipBookOf(mould);
    Steps(4);
    Run().Pause(false);
    // One frame for the pause to reach the flip-book before the held frame is read.
    Steps(1);
    const int held = flipBook.CurrentFrame();
    // The first jump is over by now and the next would need a new cycle, so this same x still has
    // to hold at the end of the test.
    const float x = mould.GetTransform().Position().x;
    // 40 frames are 0.8 s, more than two cycles of 0.32 s, so a flip-book left running would show
    // itself.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        ASSERT_EQ(flipBook.CurrentFrame(), held);
        ASSERT_EQ(mould.GetTransform().Position().x, x);
    }
    Run().Unpause();
    while (slinky.CurrentMoveState() != MoveState::Stopped) {
        // Ends the loop if the slinky never stops, so a broken movement fails here instead of
        // hanging.
        ASSERT_LT(engine::Time::Now(), 10) << "it reaches its stop frame";
        Steps(1);
    }
    EXPECT_GT(flipBook.CurrentFrame(), held) << "the cycle went on from where it was held";
    Steps(2);
    // As the visuals start a one-shot on the flip-book.
    mould.Visuals()->PlayAnimation("Bounce");
    // This flip-book holds no "Bounce", so "Default" is forced on it to play in its place. What
    // matters is that the visuals have a one-shot going on while the slinky is resting.
    FlipBookOf(mould).ForcePlay("Default");
    Steps(2);
    const int oneShotFrame = flipBook.CurrentFrame();
    // Ten frames are 0.2 s, or five flip-book frames of 0.04 s. That is less than the cycle of
    // eight, so a playing flip-book cannot have come round to the same frame.
    Steps(10);
    EXPECT_NE(flipBook.CurrentFrame(), oneShotFrame) << "a one-shot plays on";
    mould.Visuals()->OneShotFinished();
    // Gives the slinky two frames to take the flip-book back before the frame it holds is read.
    Steps(2);
    const int rested = flipBook.CurrentFrame();
    Steps(10);
    EXPECT_EQ(flipBook.CurrentFrame(), rested) << "after it the resting slinky holds the flip-book again";
    EXPECT_EQ(mould.GetTransform().Position().x, x) << "no jump meanwhile";
}

// A new heading is drawn once each time the flip-book reaches its last frame, however long that
// frame shows; on the stop sections' frames it stands.
TEST_F(ObstacleMovementTest, TheFiniteStateWalkerDrawsAHeadingPerCycleAndStandsOnItsStopFrames) {
    ObstacleMould& mould = Walker<ObstacleMovementFSM>(
        [](ObstacleMovementFSM& walker) {
            walker.SpeedMPS = 1;
            // Both ends of a section count, and they are frames from 0: the first stops frames 0,
            // 1 and 2, the second frame 6 alone.
            walker.StopSections = {{0, 2}, {6, 6}};
        },
        {0, 0, 5}, 8, 10);
    const squelbo::AnimatedSprite& flipBook = FlipBookOf(mould);
    int cycles = 0;
    int previousFrame = flipBook.CurrentFrame();
    // Read before the first frame, so the draw made when the movement starts falls inside the
    // count.
    const uint64_t draws = engine::Random::DrawCount();
    for (int i = 0; i < 200; ++i) {
        const float x = mould.GetTransform().Position().x;
        const int frame = flipBook.CurrentFrame();
        Steps(1);
        const float moved = mould.GetTransform().Position().x - x;
        // The step runs before the frame's flip-book advance: it reads the frame shown before.
        const bool stands = frame <= 2 || frame == 6;
        // The heading is random, so only the length of the step is compared: 1 m/s for 0.02 s is
        // 0.02 m.
        EXPECT_NEAR(std::fabs(moved), stands ? 0.0f : 0.02f, 1e-5f) << "frame " << frame;
        // Counts the arrival at the last frame, not the time spent on it. At 10 fps a flip-book
        // frame lasts five steps, so counting each step would give five per cycle.
        if (flipBook.CurrentFrame() == flipBook.LastFrame() && previousFrame != flipBook.LastFrame()) {
            ++cycles;
        }
        previousFrame = flipBook.CurrentFrame();
    }
    EXPECT_EQ(cycles, 5) << "4 s of an 8-frame loop at 10 fps";
    // With 5 cycles that makes 6 draws. The counter belongs to the engine and not to the walker,
    // so a draw made elsewhere during these frames would upset the sum.
    EXPECT_EQ(engine::Random::DrawCount() - draws, static_cast<uint64_t>(cycles + 1)) << "one coin at the start and per cycle";
}

// Later spawns keep what the first one set up, except the leash's centre, which follows each spawn.
TEST_F(ObstacleMovementTest, TheMovementStartsOnceAtTheFirstSpawn) {
    ObstacleMould& mould = Walker<ObstacleMovement8Directions>(
        [](ObstacleMovement8Directions& walker) {
            walker.SpeedMPS = 5;
            walker.RandomStartDirection = false;
            walker.StartDirection = Heading::East;
            // Lies between two strides of 0.1 m, so rounding cannot move the turn: step 10 ends at
            // 1.0, step 11 at 1.1 is the first beyond the leash, and step 12 turns West. That is
            // why 12 steps are walked below.
            walker.MaximumRadius = 1.05f;
        },
        {0, 0, 5});
    Steps(1);
    const std::vector<Stride> first = Walk(mould, 12);
    ASSERT_EQ(first.back().Facing, Heading::West) << "turned at the leash";
    mould.Unspawn();
    Steps(1);
    // The same mould is spawned again directly, without a new hill, so its movement component
    // keeps what it had. It has to be marked as seen once more before it becomes Active.
    mould.Spawn({3, 0, 5});
    SetSeen(mould, true);
    Steps(1);
    // Eight steps west from 3 end at 2.2, within the 1.05 m leash round the new spawn. Round the
    // old one at 0 the walker would be out of reach from its first step and would turn.
    const std::vector<Stride> second = Walk(mould, 8);
    for (const Stride& stride : second) {
        EXPECT_EQ(stride.Facing, Heading::West) << "neither restarted East nor leashed to the first spawn";
    }
    EXPECT_NEAR(second.back().Position.x, 3 - 0.8f, 1e-4f);
}

// The walkers keep their parent's matrices between steps: a parent that moves, turns or scales
// takes its monsters with it, and they walk on from there in world space.
TEST_F(ObstacleMovementTest, AWalkerWhoseParentMovesWalksOnFromWhereItWasTaken) {
    // No half width means no bounds, so the parent can carry the walker anywhere without an edge
    // turning it.
    Hill().HillHalfWidth = 0;
    ObstacleMould& mould = Walker<ObstacleMovement8Directions>(
        [](ObstacleMovement8Directions& walker) {
            walker.SpeedMPS = 5;
            walker.RandomStartDirection = false;
            walker.StartDirection = Heading::East;
        },
        {1, 0, 5});
    Steps(1);
    // Walks a little first, so the parent's matrices are already in use when the parent changes.
    Walk(mould, 2);
    engine::Transform& parent = mould.GetObject().Parent()->GetTransform();
    const Vector3 before = mould.GetTransform().Position();
    parent.SetLocalPosition({0, 0, 3});
    parent.SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    // Read after the parent has changed and before the next step, so it is the point from which
    // the walk must go on.
    const Vector3 taken = mould.GetTransform().Position();
    const Vector3 walked = Walk(mould, 1).back().Position;
    // The stride stays 0.1 m in the world: the parent's scale of 2 does not double it.
    EXPECT_NEAR(walked.x, taken.x + 0.1f, 1e-4f) << "east in the world, whatever the parent's turn";
    EXPECT_NEAR(walked.y, taken.y, 1e-4f);
    EXPECT_NEAR(walked.z, taken.z, 1e-4f);
    // Shows that the change to the parent really moved the monster; otherwise the three checks
    // above would say little.
    EXPECT_GT((taken - before).Length(), 1) << "the parent took it somewhere else";
}

TEST_F(ObstacleMovementTest, ContentMistakesAreNamedAndWalkingGoesOn) {
    // Error is the text expected in the log, and Check shows how the movement carries on after the
    // mistake.
    struct Case {
        const char* Name;
        std::function<ObstacleMould&(ObstacleMovementTest&)> Make;
        const char* Error;
        std::function<void(ObstacleMould&)> Check;
    };
    const Case cases[] = {
        {"reversed times are used the other way round",
         [](ObstacleMovementTest& test) -> ObstacleMould& {
             return test.Walker<ObstacleMovementEastWest>(
                 [](ObstacleMovementEastWest& walker) {
                     walker.SpeedMPS = 1;
                     walker.TimeInOneDirectionMin = 3;
                     walker.TimeInOneDirectionMax = 1;
                 },
                 {0, 0, 5});
         },
         "ObstacleMovementEastWest on mould Rascal1: _TimeInOneDirectionMin 3 is above _TimeInOneDirectionMax 1",
         [](ObstacleMould& mould) {
             const auto& walker = dynamic_cast<const ObstacleMovementEastWest&>(MovementOf(mould));
             // The corrected order is written back into the movement's own fields.
             EXPECT_EQ(walker.TimeInOneDirectionMin, 1);
             EXPECT_EQ(walker.TimeInOneDirectionMax, 3);
         }},
        {"a reversed stop section stops nothing",
         [](ObstacleMovementTest& test) -> ObstacleMould& {
             return test.Walker<ObstacleMovementFSM>(
                 [](ObstacleMovementFSM& walker) {
                     walker.SpeedMPS = 1;
                     // With West ruled out it can only go east, so the distance walked does not
                     // depend on the draw.
                     walker.HasWestMovement = false;
                     walker.StopSections = {{7, 0}};
                 },
                 {0, 0, 5});
         },
         "ObstacleMovementFSM on mould Rascal1: a _StopSections entry runs from _FirstFrame 7 back to _LastFrame 0",
         [](ObstacleMould& mould) {
             const float x = mould.GetTransform().Position().x;
             // Calls the fixed step directly, so the flip-book does not advance meanwhile. 50
             // steps of 0.02 s at 1 m/s make 1 m, which a stop section covering the shown frame
             // would prevent. Unlike the reversed times above, the two ends are not swapped: 0 to
             // 7 would have stopped it on all 8 frames.
             for (int i = 0; i < 50; ++i) {
                 mould.OnFixedStep();
             }
             EXPECT_NEAR(mould.GetTransform().Position().x - x, 1, 1e-4f);
         }},
        {"a stop frame beyond the flip-book's is held to its last",
         [](ObstacleMovementTest& test) -> ObstacleMould& {
             return test.Walker<ObstacleMovementSlinky>(
                 [](ObstacleMovementSlinky& slinky) {
                     slinky.StopFrame = 12;
                     slinky.MoveDistance = 1;
                 },
                 {0, 0, 5});
         },
         "ObstacleMovementSlinky on mould Rascal1: _StopFrame 12 is outside its flip-book's frames 1 to 8; 8 is used",
         [](ObstacleMould& mould) {
             // Stop frames count from 1 and the index from 0, so 12 is held to 8 and gives index
             // 7.
             EXPECT_EQ(dynamic_cast<const ObstacleMovementSlinky&>(MovementOf(mould)).StopFrameIndex(), 7);
         }},
        {"a second movement is refused and the first walks",
         [](ObstacleMovementTest& test) -> ObstacleMould& {
             return test.Walker<ObstacleMovementFSM>(
                 [](ObstacleMovementFSM& walker) {
                     walker.SpeedMPS = 1;
                     walker.HasWestMovement = false;
                     // Added to the same object after the first movement and given ten times its
                     // speed, so the distance walked tells which of the two is at work.
                     walker.GetObject().AddComponent<ObstacleMovementEastWest>()->SpeedMPS = 10;
                 },
                 {0, 0, 5});
         },
         "ObstacleMovementFSM on mould Rascal1: a second movement, ObstacleMovementEastWest, on one mould; only the "
         "first moves it",
         [](ObstacleMould& mould) {
             const float x = mould.GetTransform().Position().x;
             for (int i = 0; i < 50; ++i) {
                 mould.OnFixedStep();
             }
             EXPECT_NEAR(mould.GetTransform().Position().x - x, 1, 1e-4f) << "east at the first's 1 m/s";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A capture for each case, made before the walker so that errors logged while it is built
        // or spawned are included. It hides the fixture's own log inside the loop.
        engine::test::LogCapture log;
        ObstacleMould& mould = c.Make(*this);
        Steps(1);
        // Counted after the first frame and before Check steps the monster: the mistake must have
        // been reported by then, once, with no other error beside it.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Error));
        c.Check(mould);
        engine::World::Current().Destroy(HillObstacles::Instance()->GetObject().Parent());
        Steps(1);
    }
}

} // namespace
} // namespace squelbo::test
