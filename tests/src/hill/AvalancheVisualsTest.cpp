// The shipped avalanche's looks (roller 0.5 to 2 times its speed, a quarter of that in texture
// scroll, colour blends of 0.5 s) following its front on hill 1, a frame of 0.02 s at a time.
#include "src/run/RunFixture.h"

#include "hill/AvalancheVisuals.h"
#include "hill/HillCollapser.h"
#include "run/GameModeStateMonsterLove.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using AvalancheState = HillCollapser::State;
using engine::LogLevel;

constexpr float Frame = 0.02f;

void ExpectColour(const engine::Colour& actual, const engine::Colour& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

void ExpectShown(const AvalancheColour& shown, const AvalancheColour& expected) {
    ExpectColour(shown.Color, expected.Color, "_Color");
    ExpectColour(shown.Saturation, expected.Saturation, "_Saturation");
}

class AvalancheVisualsTest : public RunFixture {
protected:
    AvalancheVisualsTest() {
        const auto shipped = engine::ContentStore::Instance().Load<engine::Template>("Hills/Avalanche/Avalanche");
        engine::Object& root = *engine::World::Current().Clone(*shipped->Root());
        avalanche = root.GetComponent<HillCollapser>();
        visuals = root.GetComponentInChildren<AvalancheVisuals>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            harness.SetNextDelta(Frame);
            harness.RunFrames(1);
        }
    }

    // Reset and rolling, the ball standing where it is put.
    void Roll(GameModeType mode, float progress) {
        Save().GameMode.Current = mode;
        StartRolling();
        ball->SetEnabled(false);
        PlaceBall(progress);
        Frames(1);
        ASSERT_EQ(avalanche->CurrentState(), AvalancheState::WaitingToRoll);
        controller->CurrentRunTime = 2;
        Frames(1);
        ASSERT_EQ(avalanche->CurrentState(), AvalancheState::Rolling);
    }

    float RollerSpeed() const { return visuals->RollerAnimation->State("Roll")->Speed(); }
    std::vector<engine::ParticleEffect*> Particles() const {
        return visuals->GetObject().GetComponentsInChildren<engine::ParticleEffect>();
    }
    // Every coloured material shows the same colour.
    void ExpectMaterials(const AvalancheColour& expected) const {
        for (const auto& material : visuals->MaterialsToColour()) {
            ExpectShown({material->GetColour("_Color"), material->GetColour("_Saturation")}, expected);
        }
    }

    HillCollapser* avalanche = nullptr;
    AvalancheVisuals* visuals = nullptr;
};

// Waiting, the roller turns slowly and throws nothing; rolling at a quarter of the top length it
// turns at 0.875 and its rubble scrolls a quarter of that; stopped it stands, still throwing dust.
TEST_F(AvalancheVisualsTest, TheRollerScrollAndParticlesFollowTheFrontsState) {
    Save().GameMode.Current = GameModeType::Quest;
    StartRolling();
    ball->SetEnabled(false);
    PlaceBall(100);
    Frames(10);
    EXPECT_FLOAT_EQ(RollerSpeed(), 0.5f);
    for (const engine::ParticleEffect* effect : Particles()) {
        EXPECT_FALSE(effect->EmissionEnabled());
        EXPECT_EQ(effect->AliveCount(), 0);
    }

    controller->CurrentRunTime = 2;
    Frames(2);
    ASSERT_EQ(avalanche->CurrentState(), AvalancheState::Rolling);
    EXPECT_FLOAT_EQ(RollerSpeed(), 0.875f);
    EXPECT_TRUE(visuals->RollerAnimation->IsPlaying("Roll"));
    engine::Material& rubble = *visuals->RenderersToScroll.front()->Material();
    const float scrolled = rubble.MainTextureOffset().y;
    Frames(1);
    EXPECT_NEAR(rubble.MainTextureOffset().y - scrolled, Frame * 0.875f * 0.25f, 1e-6f);
    rubble.SetMainTextureOffset({0, 0.999f});
    Frames(1);
    EXPECT_NEAR(rubble.MainTextureOffset().y, 0.999f + Frame * 0.875f * 0.25f - 1, 1e-5f);
    Frames(30);
    for (const engine::ParticleEffect* effect : Particles()) {
        EXPECT_TRUE(effect->EmissionEnabled());
        EXPECT_TRUE(effect->IsPlaying());
        EXPECT_GT(effect->AliveCount(), 0) << "emitting every frame keeps its fractions of a particle";
    }

    PlaceBall(125);
    Frames(3);
    ASSERT_EQ(avalanche->CurrentState(), AvalancheState::Stopped);
    EXPECT_EQ(RollerSpeed(), 0);
    for (const engine::ParticleEffect* effect : Particles()) {
        EXPECT_TRUE(effect->IsPlaying());
    }
    // The next run's wait clears them.
    StartRolling();
    Frames(1);
    for (const engine::ParticleEffect* effect : Particles()) {
        EXPECT_EQ(effect->AliveCount(), 0);
    }
}

TEST_F(AvalancheVisualsTest, AQuestAvalancheTakesItsStandardColourAtOnce) {
    Roll(GameModeType::Quest, 0);
    EXPECT_EQ(visuals->MaterialsToColour().size(), 5u);
    ExpectMaterials(visuals->StandardColour);
    controller->SetState(State::ConsumedByAvalanche);
    Frames(5);
    ExpectMaterials(visuals->StandardColour);
}

// A level up blends from the old level's colour to the good flash in the first half of the blend
// and on to the new level's in the second; a level down goes through the bad flash; once the
// front is past rolling it turns to the final colour.
TEST_F(AvalancheVisualsTest, MonsterLoveLevelsBlendThroughTheirFlash) {
    Roll(GameModeType::MonsterLove, 0);
    const auto& levels = visuals->MonsterLoveLevelColours;
    ExpectMaterials(levels[1]);

    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(1);
    Frames(6); // the blend starts in the first of them: 0.12 s of 0.5, q = 0.24
    ExpectMaterials(AvalancheColour::Lerp(levels[1], visuals->FlashColourGood, 0.48f));
    Frames(14); // q = 0.8
    ExpectMaterials(AvalancheColour::Lerp(visuals->FlashColourGood, levels[2], 0.6f));
    Frames(10);
    ExpectMaterials(levels[2]);

    GameModeStateMonsterLove::ObstalceHitEvent.Raise();
    Frames(10); // q = 0.4
    ExpectMaterials(AvalancheColour::Lerp(levels[2], visuals->FlashColourBad, 0.8f));
    Frames(20);
    ExpectMaterials(levels[1]);

    visuals->ColourAnimTime = 0;
    GameModeStateMonsterLove::ObstalceHitEvent.Raise();
    Frames(1);
    ExpectMaterials(levels[0]);
    controller->SetState(State::ConsumedByAvalanche);
    Frames(1);
    ExpectMaterials(visuals->MonsterLoveFinalColour);
}

// Content without a roller clip or with too few level colours says so; the levels beyond the
// list take the final colour.
TEST_F(AvalancheVisualsTest, MissingRollerClipAndLevelColoursAreReported) {
    const AvalancheColour only{engine::Colour::Red, engine::Colour::Red};
    const AvalancheColour final{engine::Colour::Grey, engine::Colour::Black};
    engine::ContentStore::Instance().AddTemplate("AvalancheTests/Bare", [&](engine::Object& root) {
        AvalancheVisuals& bare = *root.AddComponent<AvalancheVisuals>();
        bare.MonsterLoveLevelColours = {only};
        bare.MonsterLoveFinalColour = final;
        bare.ColourAnimTime = 0.5f;
    });
    const auto bare = engine::ContentStore::Instance().Load<engine::Template>("AvalancheTests/Bare");
    const AvalancheVisuals& made = *engine::World::Current().Clone(*bare->Root())->GetComponent<AvalancheVisuals>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AvalancheVisuals Bare(Clone) needs a _RollerAnimation with a default clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AvalancheVisuals Bare(Clone) has 1 _MonsterLoveLevelColours for 3 levels; the "
                                              "levels beyond them take _MonsterLoveFinalColour"));
    Roll(GameModeType::MonsterLove, 0);
    ExpectShown(made.CurrentColour(), final);
}

} // namespace
} // namespace squelbo::test
