/*
 * Bounces the ball off one monster at a time and checks its path, speed and spin until it is let
 * go. A test usually calls Spawned, which builds a mould with the wanted behaviour, pools it in a
 * fresh hill and runs a frame until it is Active; Unseen then stops further contacts. Next the
 * ball is placed, BounceOff delivers the hit, and fixed steps of 0.02 s run the bounce. Bounces
 * that end in one step are checked through StartBounce and UpdateBounce instead. The ball, the
 * clock and the definitions are shared by the cases within a test, so each case sets what it
 * relies on.
 */
#include "monsters/ObstacleBounceBear.h"
#include "monsters/ObstacleBounceGroundMouth.h"
#include "monsters/ObstacleBouncePoopie.h"
#include "monsters/ObstacleBouncePuddle.h"
#include "monsters/ObstacleBouncePuffer.h"
#include "monsters/ObstacleBounceRainbow.h"
#include "monsters/ObstacleBounceSkarvo.h"
#include "monsters/ObstacleBounceWorm.h"
#include "src/monsters/MonsterFixture.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector3;

// Visuals whose main flip-book is the sprite on their "SpriteAnim" child.
class FlipBookVisuals final : public ObstacleVisuals {
public:
    // The return type needs its namespace, because inside this class the plain name means the
    // method and not the sprite class.
    squelbo::AnimatedSprite* AnimatedSprite() const override {
        return GetObject().GetComponentInChildren<squelbo::AnimatedSprite>(true);
    }
};

const engine::TypeList bounceTestTypes("bounce-tests", [](engine::Registry& registry) {
    // Names ObstacleVisuals as the base, matching the C++ inheritance, so the type is registered
    // as a kind of visuals and not as an unrelated component.
    registry.Component<FlipBookVisuals>("BounceTestFlipBookVisuals").Base<ObstacleVisuals>();
});

// Heading in radians seen from above, with height ignored: 0 points along +z and a quarter turn
// along +x. Results lie between -PI and PI, so a difference of two of them can jump by a full turn
// and has to be wrapped.
float AngleAbout(const Vector3& from, const Vector3& pivot) { return std::atan2(from.x - pivot.x, from.z - pivot.z); }

class ObstacleBounceTest : public MonsterFixture {
protected:
    using State = ObstacleMould::State;

    // The ball waits at the top, so it meets a monster only where a test bounces it off one.
    ObstacleBounceTest() { Ball().ResetForRun(); }

    // A mould named after a shipped definition carrying one behaviour, set up before creation.
    template <class B>
    std::shared_ptr<engine::Template> MakeBouncer(const std::string& name, std::function<void(B&)> setUp = {},
                                                  std::shared_ptr<engine::Template> look = nullptr) {
        // The counter gives every call its own path, so a mould asked for twice under one name
        // with different settings is never mistaken for the earlier one.
        const std::string path = "BounceTests/" + name + std::to_string(++_made);
        if (!look) {
            look = visuals;
        }
        // Everything is captured by value, so the builder holds its own copies of the name, look
        // and set-up and does not depend on the locals of this call.
        engine::ContentStore::Instance().AddTemplate(path, [name, look, setUp](engine::Object& root) {
            root.SetName(name);
            root.AddComponent<ObstacleMould>()->VisualsTemplate = look;
            root.AddComponent<ObstacleParticles>();
            B& behaviour = *root.AddComponent<B>();
            if (setUp) {
                setUp(behaviour);
            }
        });
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    }

    // The only pooled monster of the mould, spawned, seen and Active after one frame.
    template <class B>
    ObstacleMould& Spawned(const std::string& name, std::function<void(B&)> setUp = {}, Vector3 position = {0, 0, 5},
                           std::shared_ptr<engine::Template> look = nullptr) {
        // A test that spawns once per case would otherwise gather hills. The old one goes together
        // with its parent object, and a step runs before the next is built.
        if (_hill != nullptr) {
            engine::World::Current().Destroy(_hill->GetObject().Parent());
            Steps(1);
        }
        HillObstacles& hill = MakeHill({MakeBouncer<B>(name, std::move(setUp), std::move(look))});
        _hill = &hill;
        // Parks the ball 25 m short of the default position, so the frame that makes the monster
        // Active brings no contact.
        PlaceBall({0, Ball().RadiusMeters(), -20});
        ObstacleMould& mould = SpawnSeen(hill, name, position);
        Steps(1);
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_EQ(mould.CurrentState, State::Active);
        return mould;
    }

    template <class B>
    static B& Behaviour(ObstacleMould& mould) {
        // Dereferences the result unchecked, so B must be the behaviour the mould was built with.
        return *mould.GetComponent<B>();
    }

    // Out of view the monster tests no contact, so a ball still on it after its bounce is not
    // hit again (the one-step bounces would start over at every step).
    ObstacleMould& Unseen(ObstacleMould& mould) {
        SetSeen(mould, false);
        Steps(1);
        EXPECT_EQ(mould.CurrentState, State::Offscreen);
        return mould;
    }

    // The ball, rolling where it is at this velocity, hits the monster and bounces off it.
    static void BounceOff(ObstacleMould& mould, Vector3 velocity) {
        // The caller places the ball first. The hit is delivered by a direct call, so it does not
        // wait for the monster's own contact test and works on an unseen one too. A failed ASSERT
        // leaves only this helper, not the calling test.
        Ball().SetVelocity(velocity);
        Ball().StartRun();
        Ball().HitObstacle(mould);
        ASSERT_EQ(Ball().CurrentState(), Tumbix::State::Bounced);
    }

    // Fixed steps until the ball rolls again, at most the limit; the steps taken.
    int StepsUntilRolling(int limit) {
        // Gives 0 when the ball is not bounced to begin with. A result equal to the limit is
        // ambiguous: the ball may have been let go on the last step or may still be held.
        int steps = 0;
        while (Ball().CurrentState() == Tumbix::State::Bounced && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }

    Vector3 OnGround(float x, float z) const { return {x, Ball().RadiusMeters(), z}; }

    HillObstacles* _hill = nullptr;
    int _made = 0;
};

TEST_F(ObstacleBounceTest, TheDefaultDeflectionKnocksTheBallAwayAtLeastGentlyAndNeverPastTopSpeed) {
    // Read from the handling data and not written as a number, so the case at the limit follows
    // the tuning.
    const float top = Handling().MaxSpeed();
    struct Case {
        const char* Name;
        Vector3 Ball;
        float Speed;
        float BounceScale;
        float ExpectedSpeed;
    };
    // The monster stands at (0, 0, 5); from (3, 1) the way out is (0.6, -0.8).
    const Case cases[] = {
        {"on the monster's centre", {0, 0, 5}, 4, 1, 0},
        {"a scale too small is raised to 0.01", {3, 0, 1}, 5, 0.005f, 0.05f},
        {"a large scale stops at the top speed", {3, 0, 1}, top, 3, top},
        {"a fair scale", {3, 0, 1}, 5, 1.2f, 6},
    };
    HillObstacles& hill = MakeHill({MakeMould("Trap1")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Definition("Trap1").BounceScale = c.BounceScale;
        ObstacleMould& mould = SpawnSeen(hill, "Trap1", {0, 0, 5});
        PlaceBall(OnGround(c.Ball.x, c.Ball.z));
        Ball().SetVelocity({0, 0, c.Speed});
        mould.StartBounce(Ball());
        // From the monster at (0, 5) to the ball at (3, 1) is (3, -4), 5 m long, hence the
        // direction (0.6, -0.8). A speed of 5 at scale 1.2 leaves at 6, which is (3.6, 0, -4.8).
        // On the centre there is no direction, so the ball must stop.
        const Vector3 expected = c.ExpectedSpeed == 0 ? Vector3::Zero : Vector3(0.6f, 0, -0.8f) * c.ExpectedSpeed;
        EXPECT_NEAR(Ball().Velocity().x, expected.x, 1e-4f);
        EXPECT_NEAR(Ball().Velocity().y, 0, 1e-6f);
        EXPECT_NEAR(Ball().Velocity().z, expected.z, 1e-4f);
        EXPECT_TRUE(mould.UpdateBounce(Ball()));
        // Clears the hill, so the next case spawns its monster with its own bounce scale already
        // in the definition.
        hill.UnspawnAllObstacles();
    }
}

TEST_F(ObstacleBounceTest, TheBearPinsTheBallSunkForItsTimeThenGivesItsVelocityBack) {
    ObstacleMould& mould = Unseen(Spawned<ObstacleBounceBear>("Trap2"));
    const float radius = Ball().RadiusMeters();
    // Placed off the monster's centre on purpose: the checks below then show that the ball is held
    // where it was hit and not pulled to the middle.
    PlaceBall(OnGround(0.3f, 4.6f));
    BounceOff(mould, {1, 0, 4});
    for (int step = 1; step <= 51; ++step) {
        Steps(1);
        ASSERT_EQ(Ball().CurrentState(), Tumbix::State::Bounced) << "pinned through step " << step;
        const Vector3 at = BallTransform().Position();
        EXPECT_NEAR(at.x, 0.3f, 1e-5f);
        EXPECT_NEAR(at.z, 4.6f, 1e-5f);
        // Sinks by 70% of its diameter, that is 1.4 radii. The centre ends 0.4 radii below the
        // ground and the top still shows by 0.6 radii.
        EXPECT_NEAR(at.y, radius - 2 * 0.7f * radius, 1e-5f);
        EXPECT_EQ(Ball().Velocity(), Vector3::Zero);
    }
    // One second of 0.02 s steps, the step that pins and the step that lets go.
    EXPECT_LE(StepsUntilRolling(3), 2);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::HillRolling);
    // Compared exactly, because the velocity is handed back unchanged even though it read zero all
    // through the pin.
    EXPECT_EQ(Ball().Velocity(), Vector3(1, 0, 4));
    EXPECT_FLOAT_EQ(Ball().HeightOffGround(), 0);
    EXPECT_EQ(Behaviour<ObstacleBounceBear>(mould).CurrentState(), ObstacleBounceBear::State::Released);
}

TEST_F(ObstacleBounceTest, TheSkarvoSwingsTheBallAtMostAQuarterTurnRoundItThenKnocksItAway) {
    Definition("Trap3").BounceScale = 1;
    ObstacleMould& mould = Spawned<ObstacleBounceSkarvo>("Trap3");
    // The swing turns about (monster x, ball y, monster z + 0.5); the ball starts 2 m uphill of it.
    const Vector3 start = OnGround(0, 3.5f);
    const Vector3 pivot(0, start.y, 5.5f);
    // Half a turn, as the ball starts straight on the -z side of the pivot. That is the seam of
    // atan2, so even small swings can change the sign of the angle.
    const float startAngle = AngleAbout(start, pivot);
    float least = 180;
    float most = -180;
    for (int hit = 0; hit < 200; ++hit) {
        PlaceBall(start);
        // Every hit starts from the same place, rotation and velocity, so differences between
        // results come from the behaviour alone.
        BallTransform().SetRotation(engine::Quaternion::Identity);
        Ball().SetVelocity({0, 0, 4});
        mould.StartBounce(Ball());
        const Vector3 at = BallTransform().Position();
        ASSERT_NEAR(Vector3::Distance(at, pivot), 2, 1e-4f);
        float swing = (AngleAbout(at, pivot) - startAngle) * 180 / engine::PI;
        // Brings the difference back to the shorter way round: from 180 to -170 degrees gives
        // -350, which becomes a swing of 10.
        swing = swing > 180 ? swing - 360 : swing < -180 ? swing + 360 : swing;
        ASSERT_LE(std::abs(swing), 90.01f);
        least = std::min(least, swing);
        most = std::max(most, swing);
        // Measured from where the swing left the ball and not from where it was hit. With a scale
        // of 1 it keeps its 4 m/s unless the top speed is lower.
        const Vector3 away = ObstacleBounceBehaviour::BounceDir(at, mould.GetTransform().Position());
        ASSERT_NEAR(Vector3::Distance(Ball().Velocity(), away * std::min(4.0f, Handling().MaxSpeed())), 0, 1e-4f)
            << "knocked away from where it went";
        ASSERT_TRUE(mould.UpdateBounce(Ball()));
    }
    // Shows that swings go both ways and use most of the range. Were they spread evenly over 180
    // degrees, 200 hits would miss one of these sides with odds of about 1 in 10^15 or less.
    EXPECT_LT(least, -60);
    EXPECT_GT(most, 60);
}

TEST_F(ObstacleBounceTest, TheGroundMouthSucksChewsInThreeBitesOverPointSixSecondsAndFlingsTheWayTheBallFaces) {
    ObstacleMould& mould = Unseen(Spawned<ObstacleBounceGroundMouth>("Native3", [](ObstacleBounceGroundMouth& mouth) {
        // Equal ends leave one possible chewing time, so bites and steps can be counted exactly.
        mouth.NibbleTimeMin = 0.6f;
        mouth.NibbleTimeMax = 0.6f;
        mouth.NibblePos = {0.2f, 0, 0.3f};
    }));
    Ball().GetClayInstantly({0, 100});
    std::vector<float> bites;
    // Unsubscribes when the test ends. It is declared after the vector its callback fills, so it
    // is destroyed before it.
    const engine::ScopedConnection bitten =
        Tumbix::ClayBouncedOffEvent.SubscribeScoped([&bites](float lost, float /*before*/) { bites.push_back(lost); });
    Vector3 facing;
    // Overwritten at each call, so after the loop it holds the last facing, which the fling is
    // compared with.
    BeforeBall([&facing] { facing = BallTransform().Forward(); });
    audio->Clear();

    // The monster's (0, 0, 5) plus the nibble position (0.2, 0, 0.3). The height is 0, so the
    // centre of the ball is drawn down to the ground.
    const Vector3 mouth(0.2f, 0, 5.3f);
    PlaceBall(OnGround(0, 4));
    BounceOff(mould, {0, 0, 3});
    // The ball came in at 3 m/s; 10 is the mouth's default suck speed, which replaces it at once.
    EXPECT_NEAR(Ball().Speed(), 10, 1e-4f) << "sucked in at its speed";
    int stepsAtMouth = 0;
    while (Ball().CurrentState() == Tumbix::State::Bounced && stepsAtMouth < 100) {
        Steps(1);
        // The state is read again because the step may just have let the ball go. Steps spent on
        // the way in are not counted, so the total is the chewing time alone.
        if (Ball().CurrentState() == Tumbix::State::Bounced && Vector3::Distance(BallTransform().Position(), mouth) < 1e-5f) {
            ++stepsAtMouth;
        }
    }
    // Bites come every 0.25 s from the start, so 0.6 s has room for those at 0, 0.25 and 0.5 s and
    // ends before one at 0.75 s.
    EXPECT_EQ(bites, (std::vector<float>{1.25f, 1.25f, 1.25f})) << "at the start, past 0.25 s and past 0.5 s";
    EXPECT_EQ(audio->Posts(ObstacleBounceGroundMouth::AudioEventMunch).size(), 1u);
    EXPECT_NEAR(stepsAtMouth, 30, 1) << "0.6 s of chewing";
    EXPECT_NEAR(Ball().Speed(), 10, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(Ball().Direction(), facing), 0, 1e-4f) << "flung the way the turning left it";
    // At one turn a second, 0.6 s is 216 degrees, so a ball that began facing forward ends up well
    // away from it.
    EXPECT_GT(Vector3::Distance(facing, Vector3::Forward), 0.5f) << "it turned once a second while chewed";
    EXPECT_NEAR(facing.y, 0, 1e-5f);
}

// A hit soon after the mouth's fling or the poopie's drop is let through untouched; a hit in the
// game's first moments is not taken for one.
TEST_F(ObstacleBounceTest, SuckersWaitAfterSpittingTheBallOutButNotAtTheStartOfTheGame) {
    struct Case {
        const char* Name;
        float Gap;
        // A function and not a ready monster, because each spawn destroys the hill of the case
        // before it.
        std::function<ObstacleMould&()> Spawn;
        Vector3 Out; // the velocity the ball leaves with, or its speed in x for the mouth
    };
    const Case cases[] = {
        {"ground mouth", ObstacleBounceGroundMouth::LoseClayGap,
         [this]() -> ObstacleMould& {
             return Unseen(Spawned<ObstacleBounceGroundMouth>("Native3", [](ObstacleBounceGroundMouth& mouth) {
                 mouth.NibbleTimeMin = 0.1f;
                 mouth.NibbleTimeMax = 0.1f;
             }));
         },
         {10, 0, 0}},
        {"poopie", ObstacleBouncePoopie::PoopGap,
         [this]() -> ObstacleMould& { return Unseen(Spawned<ObstacleBouncePoopie>("Native4")); },
         {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObstacleMould& mould = c.Spawn();
        // The first hit proves something only this early: if the last spit were taken to be at
        // time 0, a hit before the gap has passed would be refused.
        ASSERT_LT(engine::Time::Now(), c.Gap);
        // Tells whether the monster took the ball by its velocity, which is unchanged after a hit
        // that is let through. The ball enters the Bounced state either way.
        const auto hit = [&] {
            PlaceBall(OnGround(0, 4.9f));
            BounceOff(mould, {1, 0, 1});
            return Ball().Velocity() != Vector3(1, 0, 1);
        };
        EXPECT_TRUE(hit()) << "taken in the first moments";
        EXPECT_GT(StepsUntilRolling(200), 1);
        if (c.Out.x != 0) {
            EXPECT_NEAR(Ball().Speed(), c.Out.x, 1e-4f);
        } else {
            EXPECT_EQ(Ball().Velocity(), c.Out);
        }
        const float spatAt = engine::Time::Now();

        // The clock runs on while the run is paused, so the wait goes by without the ball rolling
        // off.
        Run().Paused = true;
        // Stops about three steps before the gap is over, close enough to show that the wait lasts
        // nearly its full length.
        while (engine::Time::Now() < spatAt + c.Gap - 0.06f) {
            Steps(1);
        }
        Run().Paused = false;
        EXPECT_FALSE(hit()) << "too soon";
        EXPECT_TRUE(mould.UpdateBounce(Ball())) << "over at once";
        EXPECT_EQ(Ball().Velocity(), Vector3(1, 0, 1));
        StepsUntilRolling(5);

        Run().Paused = true;
        // Six steps are 0.12 s, twice the 0.06 s left over above, which takes the clock past the
        // end of the gap.
        Steps(6);
        Run().Paused = false;
        EXPECT_TRUE(hit()) << "taken again once the wait is over";
        StepsUntilRolling(200);
    }
}

TEST_F(ObstacleBounceTest, ThePuddleSlowsTheBallByHalfOnlyWhileItStillTouches) {
    struct Case {
        const char* Name;
        bool BounceAnimation;
    };
    // With a "Bounce" animation the puddle is Bounced while it plays, so the slowing stops at once.
    const Case cases[] = {{"touching", false}, {"a puddle with a bounce animation", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::shared_ptr<engine::Template> look = c.BounceAnimation ? MakeVisuals<BouncingVisuals>("BounceTests/Bouncing") : visuals;
        ObstacleMould& mould = Spawned<ObstacleBouncePuddle>("Native1", {}, {0, 0, 5}, look);
        // The contact circle lies beyond the monster by its own radius along z, so its middle is
        // not at the monster's position.
        const Vector3 middle(0, 0, 5 + mould.CollisionRadiusMetres);
        Ball().ResetForRun();
        PlaceBall(OnGround(middle.x, middle.z - 0.3f));
        // Lets the monster test its contact with the ball in place, as this bounce depends on the
        // touch. That is also why the puddle is left in view.
        Steps(1);
        BounceOff(mould, {0, 0, 3});
        if (c.BounceAnimation) {
            EXPECT_EQ(StepsUntilRolling(3), 1);
            EXPECT_EQ(Ball().Velocity(), Vector3(0, 0, 3));
            continue;
        }
        for (int step = 0; step < 10; ++step) {
            Steps(1);
            ASSERT_EQ(Ball().CurrentState(), Tumbix::State::Bounced);
            // Halved once, from 3 to 1.5, and not again at each step. At 1.5 m/s ten steps cover
            // 0.3 m, which would take the ball from 0.3 m short to the middle, so it is still
            // touching.
            EXPECT_EQ(Ball().Velocity(), Vector3(0, 0, 1.5f));
        }
        PlaceBall(OnGround(4, middle.z));
        EXPECT_LE(StepsUntilRolling(3), 2);
        EXPECT_EQ(Ball().Velocity(), Vector3(0, 0, 1.5f)) << "let go at the slowed velocity";
    }
}

TEST_F(ObstacleBounceTest, ThePufferThrowsTheBallOnInAnArchSpinningItTwiceASecond) {
    ObstacleMould& mould = Unseen(Spawned<ObstacleBouncePuffer>("Native5", [](ObstacleBouncePuffer& puffer) {
        puffer.BounceTime = 0.8f;
        puffer.BounceDistance = 4;
    }));
    const Vector3 start = OnGround(0, 4);
    PlaceBall(start);
    BounceOff(mould, {3, 0, 4});
    // The spin axis is up crossed with the direction of travel: (3, 0, 4) has the direction (0.6,
    // 0, 0.8), which gives (0.8, 0, -0.6).
    const Vector3 cross(0.8f, 0, -0.6f);
    int steps = 0;
    while (Ball().CurrentState() == Tumbix::State::Bounced && steps < 100) {
        const engine::Quaternion before = BallTransform().Rotation();
        Steps(1);
        ++steps;
        // The first step shows the start of the arch, so step 11 stands at 0.2 s of 0.8 and step
        // 21 at 0.4 s. The height follows a parabola, 4t(1 - t) times the top of 3 m, which is
        // 0.75 of it at a quarter.
        if (steps == 11) {
            EXPECT_NEAR(Ball().HeightOffGround(), 0.75f * 3, 1e-3f) << "a quarter of the way";
        }
        if (steps == 21) {
            EXPECT_NEAR(Ball().HeightOffGround(), 3, 1e-3f) << "half way";
        }
        if (steps == 2) {
            // The speed comes from the throw, 4 m in 0.8 s, and is 5 m/s; the incoming velocity
            // gives the direction.
            EXPECT_NEAR(Vector3::Distance(Ball().Velocity(), Vector3(0.6f, 0, 0.8f) * 5), 0, 1e-4f);
            EXPECT_NEAR(Vector3::Distance(Ball().SpinAxis, cross), 0, 1e-5f);
            EXPECT_NEAR(engine::Quaternion::Angle(before, BallTransform().Rotation()), 2 * 360 * 0.02f, 1e-2f);
        }
    }
    EXPECT_NEAR(steps, 40, 1) << "0.8 s";
    const Vector3 moved = BallTransform().Position() - start;
    // One step at 5 m/s is 0.1 m, so the tolerance allows for the ball being let go a step early
    // or late.
    EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.z * moved.z), 4, 0.11f);
}

TEST_F(ObstacleBounceTest, TheRainbowShootsTheBallDownTheHillThroughItsMiddleAndKnocksItOffItsSides) {
    // The order matters: index 0 is the middle, which shoots the ball through, while 1 and 2 are
    // the sides.
    Definition("Native2").CollisionPoints = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
    Definition("Native2").BounceScale = 1;
    ObstacleMould& mould = Spawned<ObstacleBounceRainbow>("Native2");
    mould.CollisionRadiusMetres = 0.3f;
    // Collision points are given in the monster's own space, so a side point at 1 lies this far
    // out in the world.
    const float sx = mould.GetTransform().LocalScale().x;
    for (const int circle : {0, 1, 2}) {
        SCOPED_TRACE(circle);
        const float x = circle == 0 ? 0 : circle == 1 ? -sx : sx;
        Ball().ResetForRun();
        PlaceBall(OnGround(x, 5 + mould.CollisionRadiusMetres - 0.1f));
        // The circle touched is found during the step, and the bounce chooses between middle and
        // side by it, so the step must come before the hit.
        Steps(1);
        ASSERT_EQ(mould.TouchColliderIndex(), circle);
        BounceOff(mould, {0.5f, 0, 3});
        const float speed = Vector3(0.5f, 0, 3).Length();
        EXPECT_EQ(Behaviour<ObstacleBounceRainbow>(mould).ThroughMiddle(), circle == 0);
        // The middle doubles the speed and drops the sideways part: about 3.04 m/s in becomes 6.08
        // straight along +z. The sides keep the speed and only turn it away.
        const Vector3 expected =
            circle == 0 ? Vector3::Forward * (2 * speed)
                        : ObstacleBounceBehaviour::BounceDir(BallTransform().Position(), mould.GetTransform().Position()) * speed;
        EXPECT_NEAR(Vector3::Distance(Ball().Velocity(), expected), 0, 1e-4f);
        EXPECT_TRUE(mould.UpdateBounce(Ball()));
    }
}

// The worm's flip-book is a real sprite: "Default" (8 frames) or, without it, "Walk" only.
TEST_F(ObstacleBounceTest, TheWormThrowsTheBallFarOnlyWhileRearingOnAListedFrame) {
    const auto sheet = std::make_shared<engine::Texture>("Sheet", 128, 128);
    const auto lookWith = [&](const std::string& animation) {
        const std::string path = "BounceTests/WormVisuals" + animation;
        // A local copy of the fixture's model, so the builder can capture it by value without
        // holding on to the fixture.
        std::shared_ptr<engine::Template> shown = model;
        engine::ContentStore::Instance().AddTemplate(path, [shown, sheet, animation](engine::Object& root) {
            root.AddComponent<FlipBookVisuals>()->Model = shown;
            engine::Object* child = engine::World::Current().CreateInert("SpriteAnim", &root);
            child->AddComponent<engine::MeshRenderer>();
            SpriteAnimationData anim;
            anim.Name = animation;
            anim.Textures = {sheet};
            anim.NumTilesX = 4;
            anim.NumTilesY = 4;
            anim.StartTile = 1;
            anim.EndTile = 8;
            child->AddComponent<AnimatedSprite>()->Anims = {anim};
        });
        return engine::ContentStore::Instance().Load<engine::Template>(path);
    };
    struct Case {
        const char* Name;
        const char* Animation;
        int Frame;
        bool Big;
    };
    // The last case shows a frame that is on the list, so only the missing "Default" animation can
    // be what rules out the big throw.
    const Case cases[] = {
        {"a listed frame", "Default", 5, true},
        {"an unlisted frame", "Default", 2, false},
        {"no Default animation", "Walk", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        Definition("Trap4").BounceScale = 1;
        ObstacleMould& mould = Unseen(Spawned<ObstacleBounceWorm>(
            "Trap4", [](ObstacleBounceWorm& worm) { worm.BigBounceFrames = {4, 5, 6}; }, {0, 0, 5}, lookWith(c.Animation)));
        ASSERT_NE(mould.Visuals()->AnimatedSprite(), nullptr);
        mould.Visuals()->AnimatedSprite()->ShowFrame(c.Frame);
        // The second hit shows that the first leaves nothing behind, and that the warning counted
        // below is given once and not at every bounce.
        for (int hit = 0; hit < 2; ++hit) {
            Ball().ResetForRun();
            PlaceBall(OnGround(1, 3));
            BounceOff(mould, {0, 0, 3});
            EXPECT_EQ(Behaviour<ObstacleBounceWorm>(mould).UsesDefaultBounce(), !c.Big);
            if (!c.Big) {
                const Vector3 away = ObstacleBounceBehaviour::BounceDir(BallTransform().Position(), {0, 0, 5});
                EXPECT_NEAR(Vector3::Distance(Ball().Velocity(), away * 3), 0, 1e-4f);
                EXPECT_TRUE(mould.UpdateBounce(Ball()));
                continue;
            }
            // The first step shows the start, so 26 steps stand at 0.5 s of the 1 s flight, where
            // the arch is highest.
            Steps(26);
            EXPECT_NEAR(Ball().Speed(), 2, 1e-4f) << "2 m over 1 s";
            EXPECT_NEAR(Ball().Velocity().y, 0, 1e-6f);
            EXPECT_NEAR(Ball().HeightOffGround(), 5, 1e-3f) << "the top of the arch half way";
            const engine::Quaternion before = BallTransform().Rotation();
            Steps(1);
            EXPECT_NEAR(engine::Quaternion::Angle(before, BallTransform().Rotation()), 4 * 360 * 0.02f, 1e-2f);
            // 26 steps, one more and these 23 make 50, the whole second.
            EXPECT_NEAR(StepsUntilRolling(40), 23, 1);
        }
        // Comparing with a string_view compares the text; two const char pointers would be
        // compared by address.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.Animation == std::string_view("Walk") ? 1 : 0);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "ObstacleBounceWorm on mould Trap4"),
                  c.Animation == std::string_view("Walk"));
    }
}

TEST_F(ObstacleBounceTest, BadContentValuesAreNamedAndReplaced) {
    struct Case {
        const char* Name;
        std::function<ObstacleMould&()> Spawn;
        const char* Field;
        std::function<bool(ObstacleMould&)> Replaced;
    };
    const Case cases[] = {
        {"bear squash time below 0",
         [this]() -> ObstacleMould& {
             return Spawned<ObstacleBounceBear>("Trap2", [](ObstacleBounceBear& b) { b.SquashTime = -1; });
         },
         "_SquashTime", [](ObstacleMould& m) { return Behaviour<ObstacleBounceBear>(m).SquashTime == 1; }},
        {"puffer bounce time 0",
         [this]() -> ObstacleMould& {
             return Spawned<ObstacleBouncePuffer>("Native5", [](ObstacleBouncePuffer& b) { b.BounceTime = 0; });
         },
         "_BounceTime", [](ObstacleMould& m) { return Behaviour<ObstacleBouncePuffer>(m).BounceTime == 1; }},
        {"worm bounce time below 0",
         [this]() -> ObstacleMould& {
             return Spawned<ObstacleBounceWorm>("Trap4", [](ObstacleBounceWorm& b) { b.BounceTime = -2; });
         },
         "_BounceTime", [](ObstacleMould& m) { return Behaviour<ObstacleBounceWorm>(m).BounceTime == 1; }},
        {"mouth nibble times the wrong way round",
         [this]() -> ObstacleMould& {
             return Spawned<ObstacleBounceGroundMouth>("Native3", [](ObstacleBounceGroundMouth& b) {
                 b.NibbleTimeMin = 2;
                 b.NibbleTimeMax = 0.5f;
             });
         },
         "_NibbleTimeMin",
         [](ObstacleMould& m) {
             const auto& b = Behaviour<ObstacleBounceGroundMouth>(m);
             // A pair the wrong way round is exchanged and not reset to defaults: 2 and 0.5 become
             // 0.5 and 2. The other cases fall back to a fixed value.
             return b.NibbleTimeMin == 0.5f && b.NibbleTimeMax == 2;
         }},
        {"mouth suck speed 0",
         [this]() -> ObstacleMould& {
             return Spawned<ObstacleBounceGroundMouth>("Native3", [](ObstacleBounceGroundMouth& b) { b.SuckSpeed = 0; });
         },
         "_SuckSpeed", [](ObstacleMould& m) { return Behaviour<ObstacleBounceGroundMouth>(m).SuckSpeed == 10; }},
        {"poopie suck speed below 0",
         [this]() -> ObstacleMould& {
             return Spawned<ObstacleBouncePoopie>("Native4", [](ObstacleBouncePoopie& b) { b.SuckSpeed = -1; });
         },
         "SuckSpeed", [](ObstacleMould& m) { return Behaviour<ObstacleBouncePoopie>(m).SuckSpeed == 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case counts its own errors, so what the earlier ones logged has to go first.
        log.Clear();
        ObstacleMould& mould = c.Spawn();
        EXPECT_TRUE(c.Replaced(mould));
        // The message must name both the mould and the field, so that whoever edits the content
        // can find the value.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("on mould ") + mould.GetObject().Name() + ": " + c.Field));
        // Exactly one error, though the monster has by now been created, spawned and run for a
        // frame.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(ObstacleBounceTest, ASecondBehaviourOnAMouldIsAnErrorAndTheLastOneIsUsed) {
    engine::ContentStore::Instance().AddTemplate("BounceTests/TwoBehaviours", [this](engine::Object& root) {
        root.SetName("Trap2");
        root.AddComponent<ObstacleMould>()->VisualsTemplate = visuals;
        root.AddComponent<ObstacleParticles>();
        root.AddComponent<ObstacleBounceBear>();
        // Added after the bear, and this order decides the outcome: the later behaviour replaces
        // the earlier.
        root.AddComponent<ObstacleBounceRainbow>();
    });
    HillObstacles& hill = MakeHill({engine::ContentStore::Instance().Load<engine::Template>("BounceTests/TwoBehaviours")});
    // Already logged once the hill is made, before any monster is spawned.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mould Trap2 has more than one bounce behaviour; "
                                                      "ObstacleBounceRainbow takes over from the one before it"));
    ObstacleMould& mould = SpawnSeen(hill, "Trap2", {0, 0, 5});
    PlaceBall(OnGround(0, 3));
    BounceOff(mould, {0, 0, 3});
    EXPECT_TRUE(mould.UpdateBounce(Ball())) << "the rainbow's one-step bounce, not the bear's pin";
}

} // namespace
} // namespace squelbo::test
