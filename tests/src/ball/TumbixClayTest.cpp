/*
 * Checks how the ball gains, loses and shows clay, from the squash or bounce that starts it to the
 * size, drawn scale, statistics, events and sounds that follow. Monsters are built from a small
 * description and handed straight to the ball, so no test has to steer it into one. Every loss and
 * size event of a test lands in two lists that a new run does not empty, so tests clear them, like
 * the recorded audio, just before the action they measure. Cases in a loop call StartRolling
 * first, which puts size, clay and run statistics back to their start.
 */
#include "BallFixture.h"

#include "ball/SquashMarkController.h"
#include "content/ColourDatabase.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleMould.h"
#include "run/GameModeStateMonsterLove.h"
#include "screens/FlyingGUIController.h"

#include "engine/core/Event.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace squelbo {
namespace {

using engine::AudioAction;
using engine::AudioParam;
using engine::LogLevel;
using engine::Vector3;
using test::BallFixture;
using AudioSize = Tumbix::SizeForAudio;

// What a test wants of a monster. The defaults make a creature of the ball's own start size, 1,
// which can be squashed and gives 1 clay, so a test sets just the fields it is about.
struct MonsterKind {
    std::string Name = "Creature1A";
    ObstacleType Type = ObstacleType::Creature;
    float Size = 1;
    float Clay = 1;
    int Colour = 0;
    bool Squashable = true;
    bool BounceLosesClay = false;
    std::string BounceAudio;
};

// The ball on hill 1 under the saved mode's rules (Quest at first), three clay colours, the run's screen, and monsters
// with definitions of their own. Clay lost and sizes set are heard.
class TumbixClayTest : public BallFixture {
protected:
    // The listeners are attached before StartRolling, so the size set by that first reset is
    // already in the list when a test body begins.
    TumbixClayTest() {
        harness.Build("Colours", [](engine::Object& root) {
            root.AddComponent<ColourDatabase>()->CollectableColours = {{0, 1, 1}, {120, 1, 1}, {240, 1, 1}};
        });
        harness.Build("Screen", [](engine::Object& root) { root.AddComponent<FlyingGUIController>(); });
        // The bare screen names the panels and sub-screens it lacks; its squash numbers need none.
        log.Clear();
        // Lets a test switch the saved mode to MonsterLove and start a run under it.
        GameModeController::Instance()->GetObject().AddComponent<GameModeStateMonsterLove>();
        _bounced = Tumbix::ClayBouncedOffEvent.SubscribeScoped(
            [this](float lost, float before) { bouncedOff.emplace_back(lost, before); });
        _sized = Tumbix::NewTumbixSize.SubscribeScoped([this](float size) { sizes.push_back(size); });
        StartRolling();
    }

    // The definition sits on the same object as the monster that points to it, so the two live
    // equally long. The build callback has run by the time Build returns, which is why the pointer
    // can be dereferenced here.
    ObstacleMould& Monster(const MonsterKind& kind) {
        ObstacleMould* made = nullptr;
        harness.Build(kind.Name, [&](engine::Object& root) {
            auto definition = root.AddComponent<ObstacleDefinition>();
            definition->Type = kind.Type;
            definition->Size = kind.Size;
            definition->ClayValue = kind.Clay;
            definition->Squashable = kind.Squashable;
            definition->BounceLosesClay = kind.BounceLosesClay;
            definition->BounceAudioEvent = kind.BounceAudio;
            made = root.AddComponent<ObstacleMould>().Get();
            made->Definition = definition.Get();
            made->ColourIndex = kind.Colour;
        });
        return *made;
    }

    // Clay of one colour given at once, as the jacket gives it.
    void Give(int colour, float amount) { Ball().GetClayInstantly({colour, amount}); }

    static const GameStats& Stats() { return CurrentRunStats::Instance()->Stats(); }
    static PowerUpManager& PowerUps() { return *Ball().PowerUps(); }

    // The ball's drawn scale after each of the next fixed steps.
    std::vector<float> ScalesOver(int steps) {
        // Sampled after the step, so index n holds the scale n + 1 steps in: with steps of 0.02 s,
        // scales[3] is the one at 0.08 s.
        std::vector<float> scales;
        for (int step = 0; step < steps; ++step) {
            Steps(1);
            scales.push_back(BallTransform().LocalScale().x);
        }
        return scales;
    }

    // One pair per loss event: the clay reported lost, then the colour-0 clay held before it.
    std::vector<std::pair<float, float>> bouncedOff;
    std::vector<float> sizes;

private:
    // Declared after the lists their callbacks write to, so they are destroyed, and disconnected,
    // first.
    engine::ScopedConnection _bounced;
    engine::ScopedConnection _sized;
};

// Ball and monster share the bound of 10 for Small, but Medium ends at 100 for the ball and at 75
// for a monster. A size of 75.5 therefore tells them apart: a Medium ball, a Large monster, and
// the sound's switch follows the monster.
TEST_F(TumbixClayTest, SizeClassesIncludeTheirBoundsAndPickTheSquashSwitch) {
    const struct {
        float Size;
        AudioSize Ball;
        AudioSize Monster;
        const char* SquashSwitch;
    } cases[] = {
        {10, AudioSize::Small, AudioSize::Small, "SquashObstacleSmall"},
        {10.5f, AudioSize::Medium, AudioSize::Medium, "SquashObstacleMedium"},
        {75, AudioSize::Medium, AudioSize::Medium, "SquashObstacleMedium"},
        {75.5f, AudioSize::Medium, AudioSize::Large, "SquashObstacleLarge"},
        {100, AudioSize::Medium, AudioSize::Large, "SquashObstacleLarge"},
        {100.5f, AudioSize::Large, AudioSize::Large, "SquashObstacleLarge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        EXPECT_EQ(Tumbix::GetAudioSizeFromClaySizeTumbix(c.Size), c.Ball);
        EXPECT_EQ(Tumbix::GetAudioSizeFromClaySizeObstacle(c.Size), c.Monster);

        MonsterKind kind;
        kind.Size = c.Size;
        ObstacleMould& monster = Monster(kind);
        audio->Clear();
        Ball().PlaySquashAudio(monster);
        const auto& posts = audio->Posts();
        ASSERT_EQ(posts.size(), 3u);
        EXPECT_EQ(posts[0].Event, Tumbix::AudioEventObstacleSquash);
        // The switch has to come before the Play of the same event, or the sound would start with
        // the size of the squash before.
        EXPECT_EQ(posts[0].Action, AudioAction::SetSwitch);
        EXPECT_EQ(posts[0].Param, AudioParam(c.SquashSwitch));
        EXPECT_EQ(posts[1].Event, Tumbix::AudioEventObstacleSquash);
        EXPECT_EQ(posts[1].Action, AudioAction::Play);
        EXPECT_EQ(posts[2].Event, Tumbix::AudioEventTumbixSquash);
        EXPECT_EQ(posts[2].Action, AudioAction::Play);
    }
}

// The swell is drawn only: the radius the ball rolls and collides with follows the size at once.
TEST_F(TumbixClayTest, AGrowthSwellsTheBallForAMomentAndAShrinkDoesNot) {
    // Taken before the growth, because the swell's height is measured from the old scale: it aims
    // at 1 + 1.2 = 2.2, and the step nearest the peak draws about 2.194.
    const float startScale = Ball().RadiusScale();
    Give(1, 1); // size 2: a growth of more than 0.1 scale swells by the full 1.2
    const float grown = Ball().RadiusScale();
    EXPECT_NEAR(grown, 0.2757f / 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(BallTransform().LocalScale().x, grown) << "not yet swollen before a step";

    std::vector<float> scales = ScalesOver(9);
    // Of the 0.15 s swell, the 4th step (0.08 s) comes nearest its peak.
    const float peak = *std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(peak, grown + (startScale + 1.2f - grown) * std::sin(engine::PI * 0.08f / 0.15f), 1e-4f);
    EXPECT_FLOAT_EQ(scales[3], peak);
    // Index 7 is 0.16 s in, the first step past the 0.15 s swell.
    EXPECT_NEAR(scales[7], grown, 1e-5f) << "back to the radius by the end";
    EXPECT_NEAR(scales[8], grown, 1e-5f);
    EXPECT_FLOAT_EQ(Ball().RadiusMeters(), grown * 0.25f);

    // A small growth swells by twelve times itself.
    const float before = Ball().RadiusScale();
    // Twelve times a growth of 0.1 is 1.2, so this rule meets the full swell exactly at that
    // limit. The aim is again counted from the scale before the growth.
    Give(1, 0.1f);
    const float small = Ball().RadiusScale() - before;
    ASSERT_LT(small, 0.1f);
    scales = ScalesOver(9);
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()),
                Ball().RadiusScale() + (before + 12 * small - Ball().RadiusScale()) * std::sin(engine::PI * 0.08f / 0.15f),
                1e-4f);

    // A shrink shows the new radius at once.
    Ball().LoseClayFromBounce(1);
    // The clay here is all colour 1, so none of it comes off, yet the size still falls by 1, from
    // 2.1 to 1.1.
    const float shrunk = Ball().RadiusScale();
    ASSERT_LT(shrunk, before + small);
    for (const float scale : ScalesOver(5)) {
        EXPECT_FLOAT_EQ(scale, shrunk);
    }
}

TEST_F(TumbixClayTest, PulsesSwellHalfAsBigAgain) {
    Give(1, 10);
    // 0.2 s, enough for the growth's own 0.15 s swell to end, so that what follows is the pulse
    // alone.
    Steps(10);
    const float radius = Ball().RadiusScale();

    Ball().Pulse();
    std::vector<float> scales = ScalesOver(14);
    // 0.25 s: the peak comes at the 6th step (0.12 s) and it is over after the 13th.
    EXPECT_NEAR(scales[5], radius * (1 + 0.5f * std::sin(engine::PI * 0.12f / 0.25f)), 1e-4f);
    EXPECT_NEAR(scales[12], radius, 1e-5f);
    EXPECT_NEAR(scales[13], radius, 1e-5f);

    // Pulsing keeps swelling past the duration, until it stops.
    Ball().StartPulsing();
    scales = ScalesOver(19);
    // At 0.38 s the sine is negative, about -0.998. Its absolute value makes each further 0.25 s
    // another swell outwards instead of a dip below the radius; this is the step nearest the
    // second peak, at 0.375 s.
    EXPECT_NEAR(scales[18], radius * (1 + 0.5f * std::abs(std::sin(engine::PI * 0.38f / 0.25f))), 1e-4f);
    Ball().StopPulsing();
    // Read without a step in between: stopping restores the drawn scale itself and does not wait
    // for the next update.
    EXPECT_FLOAT_EQ(BallTransform().LocalScale().x, radius);
    for (const float scale : ScalesOver(10)) {
        EXPECT_FLOAT_EQ(scale, radius);
    }
    EXPECT_EQ(Ball().RadiusScale(), radius);
}

// What a squash earns by kind of monster, by the ball or the splat finger.
TEST_F(TumbixClayTest, SquashesGiveClayAndCountByKind) {
    // Applies to the Rascal row alone: 4 clay x 3 = 12.
    Hill().RascalMultiplier = 3;
    // -2 and NoColour differ: with NoColour the squash is counted under the monster's name but
    // under no colour, with -2 it is not counted at all. The monster's colour, 2, matters to the
    // statistics only, as the clay goes to colour 0.
    const struct {
        const char* Name;
        ObstacleType Type;
        bool SplatFinger;
        float Clay;        // given to the ball, all of it colour 0
        int CountedColour; // in the statistics; -2 when no squash is counted
        int PowerUps;
    } cases[] = {
        {"Creature1A", ObstacleType::Creature, false, 4, 2, 0},
        {"Rascal1", ObstacleType::Rascal, false, 12, 2, 0},
        {"Trap1", ObstacleType::Trap, false, 4, GameStats::NoColour, 0},
        {"Native1", ObstacleType::Native, false, 4, GameStats::NoColour, 0},
        {"Creature1B", ObstacleType::Creature, true, 4, -2, 0},
        {"PowerPlay", ObstacleType::PowerUp, false, 0, -2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartRolling();
        // Makes the ball bigger than the monster of size 8 without giving it clay, so the clay
        // amounts below come from the squash alone. The list is cleared afterwards to drop this
        // size change.
        Ball().SetSize(10);
        sizes.clear();
        MonsterKind kind;
        kind.Name = c.Name;
        kind.Type = c.Type;
        kind.Size = 8;
        kind.Clay = 4;
        kind.Colour = 2;
        ObstacleMould& monster = Monster(kind);
        audio->Clear();
        if (c.SplatFinger) {
            // The splat finger squashes directly, without the ball touching the monster: the clay
            // is the same but the statistics stay untouched.
            Ball().SquashObstacle(monster, true);
        } else {
            Ball().HitObstacle(monster);
        }

        EXPECT_EQ(Ball().CurrentState(), Tumbix::State::HillRolling);
        EXPECT_FLOAT_EQ(Ball().Size(), 10 + c.Clay);
        EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(0), c.Clay);
        EXPECT_EQ(Ball().ClayCollectedDisplayAmount, static_cast<int>(c.Clay)) << "the icon arrived";
        // A squash sets the size once, with any multiplier already in it, and a power-up does not
        // set it at all.
        EXPECT_EQ(sizes, c.Clay > 0 ? std::vector<float>{10 + c.Clay} : std::vector<float>{});
        EXPECT_TRUE(audio->Posts(Tumbix::AudioEventObstacleBounce).empty());
        EXPECT_EQ(Stats().PowerUpsCollected, c.PowerUps);
        EXPECT_EQ(Stats().TotalBounced(), 0);
        if (c.CountedColour == -2) {
            EXPECT_EQ(Stats().TotalSquashed(), 0);
            continue;
        }
        EXPECT_EQ(Stats().TotalSquashedByName(c.Name), 1);
        EXPECT_EQ(Stats().TotalColour(2), c.CountedColour == 2 ? 1 : 0);
        EXPECT_EQ(Stats().SquashedWithFlame, 0);
    }
    log.ExpectNoErrors();
}

// The flame doubles a squash's clay in the size and the run's clay, never the jacket's.
TEST_F(TumbixClayTest, TheFlameDoublesASquashsClay) {
    PowerUps().FlameIsOn = true;
    MonsterKind kind;
    kind.Clay = 3;
    kind.Colour = 1;
    Ball().HitObstacle(Monster(kind));
    // The start size of 1 plus 3 x 2. The clay below is 6, as the start size is not clay.
    EXPECT_FLOAT_EQ(Ball().Size(), 7);
    EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(0), 6);
    EXPECT_EQ(Ball().ClayCollectedDisplayAmount, 6);
    EXPECT_EQ(Stats().SquashedWithFlame, 1);

    // The flame is still on, yet 2.5 adds just 2.5.
    Give(0, 2.5f);
    EXPECT_FLOAT_EQ(Ball().Size(), 9.5f);
    EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(0), 8.5f);
    EXPECT_EQ(Ball().ClayCollectedDisplayAmount, 8) << "truncated";
}

TEST_F(TumbixClayTest, BouncingOffAMonsterTooBigToSquash) {
    // 400 steps are 8 s of rolling.
    Steps(400); // straight down, the momentum has built to 1.1
    ASSERT_NEAR(Ball().MomentumSpeedBoost(), 1.1f, 1e-4f);
    Give(0, 20);
    MonsterKind kind;
    kind.Name = "Native1";
    kind.Type = ObstacleType::Native;
    kind.Size = 75;
    ObstacleMould& monster = Monster(kind);
    audio->Clear();
    Ball().HitObstacle(monster);

    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Bounced);
    EXPECT_EQ(Ball().BounceObstacle.Get(), &monster);
    // 1 + 0.1 / 2 = 1.05: the boost's base of 1 is not touched.
    EXPECT_NEAR(Ball().MomentumSpeedBoost(), 1.05f, 1e-4f) << "half the momentum gained is lost";
    EXPECT_FLOAT_EQ(Ball().Size(), 21) << "no clay lost";
    EXPECT_TRUE(bouncedOff.empty());
    EXPECT_EQ(Stats().TotalBounced(), 1);
    EXPECT_EQ(Stats().CurrentBounceRow("Native1"), 1);
    EXPECT_EQ(Stats().TotalSquashed(), 0);
    log.ExpectNoErrors();
    const auto bounce = audio->Posts(Tumbix::AudioEventObstacleBounce);
    // The size switch, then the Play.
    ASSERT_EQ(bounce.size(), 2u);
    EXPECT_EQ(bounce[0].Param, AudioParam("BounceObstacleMedium")) << "a monster of exactly 75 is Medium";
    EXPECT_EQ(bounce[1].Action, AudioAction::Play);
    EXPECT_EQ(audio->Posts(Tumbix::AudioEventTumbixRoll).back().Action, AudioAction::Pause) << "out of any gouge";

    // Touching it again while bounced does nothing; rolling resumes once its bounce is done.
    Ball().HitObstacle(monster);
    EXPECT_EQ(Stats().TotalBounced(), 1);
    Steps(1);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::HillRolling);
    EXPECT_EQ(Ball().BounceObstacle.Get(), nullptr);
}

TEST_F(TumbixClayTest, AMonstersOwnBounceSoundAndABounceWithoutAMonster) {
    MonsterKind kind;
    kind.Size = 50;
    kind.BounceAudio = "TrapSnap";
    ObstacleMould& monster = Monster(kind);
    audio->Clear();
    Ball().HitObstacle(monster);
    // A single post: a sound of the monster's own gets no size switch and replaces the common
    // bounce sound.
    ASSERT_EQ(audio->Posts("TrapSnap").size(), 1u);
    EXPECT_EQ(audio->Posts("TrapSnap")[0].Action, AudioAction::Play);
    EXPECT_TRUE(audio->Posts(Tumbix::AudioEventObstacleBounce).empty());

    // Without a monster the ball turns straight back at its speed and keeps rolling.
    StartRolling();
    // The speed is 5, from 3 and 4. The bounce keeps it but drops the sideways part, giving (0, 0,
    // -5) and not the mirrored (-3, 0, -4).
    Ball().SetVelocity({3, 0, 4});
    audio->Clear();
    Ball().DoBounce(nullptr);
    EXPECT_EQ(Ball().Velocity(), Vector3(0, 0, -5));
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::HillRolling);
    // With no monster to measure, the sound is the Large one.
    EXPECT_EQ(audio->Posts(Tumbix::AudioEventObstacleBounce)[0].Param, AudioParam("BounceObstacleLarge"));
}

// Only colour-0 clay comes off, while the size drops by the whole loss, never below the start
// size; every loss is at least 1.
TEST_F(TumbixClayTest, ClayLostToABounce) {
    // An asked amount of -1 takes the 5 % share: 40 x 0.05 = 2, so size 41 becomes 39. In the last
    // row 5 is asked of 3 colour-0 clay: colour 0 empties, colour 1 keeps its 6, and the size
    // still drops the full 5, from 10 to 5.
    const struct {
        const char* Name;
        float Colour0;
        float Colour1;
        float Asked;
        float Lost;
        float Size;
        float Colour0After;
    } cases[] = {
        {"5 % of the colour-0 clay", 40, 0, -1, 2, 39, 38},
        {"no colour-0 clay", 0, 4, -1, 1, 4, 0},
        {"at the start size", 0, 0, -1, 1, 1, 0},
        {"a small amount asked", 10, 0, 0.25f, 1, 10, 9},
        {"more than there is", 3, 6, 5, 5, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartRolling();
        Give(0, c.Colour0);
        Give(1, c.Colour1);
        bouncedOff.clear();
        Ball().LoseClayFromBounce(c.Asked);
        EXPECT_FLOAT_EQ(Ball().Size(), c.Size);
        EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(0), c.Colour0After);
        EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(1), c.Colour1);
        // The shown number falls by the whole loss, not by the clay that came off: in the last row
        // it is 3 + 6 - 5 = 4 while 6 clay is still held. It stops at 0.
        EXPECT_EQ(Ball().ClayCollectedDisplayAmount, static_cast<int>(std::max(c.Colour0 + c.Colour1 - c.Lost, 0.0f)));
        ASSERT_EQ(bouncedOff.size(), 1u);
        // The event reports the full loss even when less came off: at the start size it says 1
        // although neither clay nor size changed.
        EXPECT_FLOAT_EQ(bouncedOff[0].first, c.Lost);
        EXPECT_FLOAT_EQ(bouncedOff[0].second, c.Colour0);
    }
}

TEST_F(TumbixClayTest, ATrapTakesClayExceptInMonsterLove) {
    MonsterKind kind;
    kind.Name = "Trap1";
    kind.Type = ObstacleType::Trap;
    // Without this the ball, as big as the trap, could squash it.
    kind.Squashable = false;
    kind.BounceLosesClay = true;
    ObstacleMould& trap = Monster(kind);
    Ball().HitObstacle(trap);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Bounced);
    ASSERT_EQ(bouncedOff.size(), 1u);
    EXPECT_EQ(bouncedOff[0], std::make_pair(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Ball().Size(), 1);

    // Set before StartRolling, so that the new run is played under it.
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    StartRolling();
    Give(0, 20);
    bouncedOff.clear();
    Ball().HitObstacle(trap);
    EXPECT_EQ(Ball().CurrentState(), Tumbix::State::Bounced);
    // Asking for a loss directly is refused too, so the mode's rule holds in the loss itself and
    // not just in the trap's bounce.
    Ball().LoseClayFromBounce(5);
    EXPECT_FLOAT_EQ(Ball().Size(), 21);
    EXPECT_FLOAT_EQ(Ball().ClayCollected.Amount(0), 20);
    EXPECT_TRUE(bouncedOff.empty());
    log.ExpectNoErrors();
}

// Only a ball rolling the hill meets monsters.
TEST_F(TumbixClayTest, AMonsterTouchingABallNotRollingTheHillDoesNothing) {
    // One monster for each path, a bounce that would cost clay and a squash that would give it,
    // against a ball of size 11.
    MonsterKind big;
    big.Size = 50;
    big.BounceLosesClay = true;
    ObstacleMould& tooBig = Monster(big);
    MonsterKind small;
    small.Name = "Creature1B";
    ObstacleMould& squashable = Monster(small);
    for (const RunState state : {RunState::RollingFinalMoments, RunState::Flying}) {
        SCOPED_TRACE(static_cast<int>(state));
        StartRolling();
        Give(0, 10);
        // The clay is given while the ball still rolls the hill. The lists are cleared after the
        // state change, so its own sounds are not taken for the monsters'.
        Run().SetState(state);
        audio->Clear();
        bouncedOff.clear();
        Ball().HitObstacle(tooBig);
        Ball().HitObstacle(squashable);
        EXPECT_NE(Ball().CurrentState(), Tumbix::State::Bounced);
        EXPECT_FLOAT_EQ(Ball().Size(), 11);
        EXPECT_TRUE(bouncedOff.empty());
        EXPECT_TRUE(audio->Posts().empty());
        EXPECT_EQ(Stats().TotalSquashed() + Stats().TotalBounced(), 0);
    }
}

// A run starts at the start size with no clay, whatever the last one gathered, and without a swell.
TEST_F(TumbixClayTest, TheResetEmptiesTheClay) {
    for (const GameModeType mode : {GameModeType::Quest, GameModeType::MonsterLove}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Give(0, 5);
        Give(2, 7);
        SaveData::Instance()->GameMode.Current = mode;
        sizes.clear();
        StartRolling();
        EXPECT_FLOAT_EQ(Ball().Size(), 1);
        // Exactly one size event per reset.
        EXPECT_EQ(sizes, std::vector<float>{1});
        EXPECT_FLOAT_EQ(Ball().ClayCollected.TotalAmount(), 0);
        // The amounts are emptied, but there is still an entry for each of the three colours.
        EXPECT_EQ(Ball().ClayCollected.AllClayColours.size(), 3u);
        EXPECT_EQ(Ball().ClayCollectedDisplayAmount, 0);
        // The clay given just before the reset had started a swell that no step has yet played
        // out; a scale of 1 here shows that the reset dropped it.
        for (const float scale : ScalesOver(3)) {
            EXPECT_FLOAT_EQ(scale, 1);
        }
    }
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
