/*
 * Checks how the flight landscape is laid out, moved and hidden, using the shipped hill data with
 * small templates. The tests place the ball by hand and raise run states, to which the landscape
 * answers by showing or hiding itself. Laying out happens while the state is raised, but layers,
 * sky and board move as frames run, so a frame has to pass after a ball move before positions are
 * read. Expected places are worked out from the hill's length, the ball's position and the
 * parallax factors.
 */
#include "ball/Tumbix.h"
#include "data/HillData.h"
#include "hill/CurrentHill.h"
#include "hill/FlyingLandscape.h"
#include "hill/FlyingLandscapeLayer.h"
#include "run/InGameController.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace squelbo {
namespace {

using engine::ContentStore;
using engine::Object;
using engine::Template;
using State = InGameController::State;

constexpr float Section = FlyingLandscapeLayer::SectionLength;

// The shipped global scene (hill 1, its save), a ball, and a flight landscape built from small
// templates: a bare layer, a section with an idle particle effect, and a board.
class FlyingLandscapeTest : public ::testing::Test {
protected:
    // Builds a fresh game and sets the ball and landscape pointers anew with it. The screen size
    // goes into the configuration before the harness is made, and the templates are registered
    // before the landscape's fields load them.
    void Start(int width = 1280, int height = 720, int layers = 3) {
        engine::EngineConfig config = ShippedGameConfig();
        config.ScreenWidth = width;
        config.ScreenHeight = height;
        harness.emplace(config);
        ASSERT_TRUE(harness->LoadScene("Global").IsDone());
        ContentStore& store = ContentStore::Instance();
        store.AddTemplate("Test/Layer", [](Object& root) { root.AddComponent<FlyingLandscapeLayer>(); });
        store.AddTemplate("Test/Section", [](Object& root) {
            // Kept idle so that a playing effect can be put down to the section having been moved
            // ahead.
            root.AddComponent<engine::ParticleEffect>()->PlayOnEnable = false;
        });
        store.AddTemplate("Test/Board", [](Object&) {});
        harness->Build("Tumbix", [this](Object& root) { ball = root.AddComponent<Tumbix>().Get(); });
        harness->Build("Flight", [&](Object& root) {
            landscape = root.AddComponent<FlyingLandscape>().Get();
            landscape->MountainLayerTemplate = store.Load<Template>("Test/Layer");
            for (int i = 0; i < layers; ++i) {
                landscape->MountainLayersTemplates.push_back(store.Load<Template>("Test/Section"));
            }
            landscape->PrizeStickTemplate = store.Load<Template>("Test/Board");
            landscape->PrizeStickParallax = 0.5f;
        });
        landscape->Initialise();
    }

    static HillData& Hill() { return *CurrentHill::Instance()->ProgressData(); }
    static float Length() { return CurrentHill::Instance()->Length(); }

    void PlaceBall(float z) { ball->GetTransform().SetPosition({1.5f, 4, z}); }
    // The ball is placed first because the layers line up about it while the state is being
    // raised, before any frame runs.
    void Fly(float z) {
        PlaceBall(z);
        InGameController::StateChanged.Raise(State::Flying);
    }
    FlyingLandscapeLayer& Layer(int i) const {
        return *landscape->MountainLayers()[static_cast<std::size_t>(i)]->GetComponent<FlyingLandscapeLayer>();
    }
    // The index is the section's slot in the list, not its order along the hill; after a move slot
    // 0 can be the foremost.
    static float SectionZ(const FlyingLandscapeLayer& layer, int i) {
        return layer.Sections()[static_cast<std::size_t>(i)]->GetTransform().Position().z;
    }

    engine::test::LogCapture log;
    std::optional<engine::test::Harness> harness;
    Tumbix* ball = nullptr;
    FlyingLandscape* landscape = nullptr;
};

// Portrait screens get three sections a layer, landscape ones five; the layers' parallax runs
// from 0 for the nearest, and they line up about the ball, the middle section on it.
TEST_F(FlyingLandscapeTest, LayersAreLaidOutForTheScreenAndHiddenUntilTheFlight) {
    struct Case {
        int Width, Height, Sections, Mid;
    };
    for (const Case c : {Case{1280, 720, 5, 2}, Case{720, 1280, 3, 1}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        // On the second pass this ends the previous game, and ball and landscape dangle until
        // Start sets them again.
        harness.reset();
        Start(c.Width, c.Height);
        ASSERT_EQ(landscape->MountainLayers().size(), 3u);
        EXPECT_FALSE(landscape->GetObject().ActiveSelf());
        EXPECT_FALSE(landscape->Enabled());

        Fly(Length() + 5);
        EXPECT_TRUE(landscape->GetObject().ActiveInHierarchy());
        EXPECT_TRUE(landscape->Enabled());
        // Its x is the ball's 1.5, but its z is the hill's end, not the ball's 5 further on, and
        // the ball's height of 4 is ignored.
        EXPECT_EQ(landscape->GetTransform().Position(), (engine::Vector3{1.5f, 0, Length()}));
        for (int i = 0; i < 3; ++i) {
            const FlyingLandscapeLayer& layer = Layer(i);
            EXPECT_FLOAT_EQ(layer.ParallaxFactor, static_cast<float>(i) / 3);
            ASSERT_EQ(layer.NumSections, c.Sections);
            EXPECT_EQ(layer.MidSection(), c.Mid);
            for (int s = 0; s < c.Sections; ++s) {
                // With five sections and the middle at 2, slots 0 to 4 stand -2 to +2 section
                // lengths from the ball; with three, -1 to +1.
                EXPECT_NEAR(SectionZ(layer, s), Length() + 5 + static_cast<float>(s - c.Mid) * Section, 1e-3f);
            }
        }

        InGameController::StateChanged.Raise(State::ResettingForRun);
        EXPECT_FALSE(landscape->GetObject().ActiveSelf());
        // The layer must be switched off itself, not merely hidden through its parent.
        EXPECT_FALSE(landscape->MountainLayers()[0]->ActiveSelf());
    }
    log.ExpectNoErrors();
}

// The nearest layer stands still in the world; the farther ones follow their share of the
// ball's movement, and the sky keeps level with it.
TEST_F(FlyingLandscapeTest, FartherLayersTrailTheBall) {
    Start();
    Object& sky = *harness->GetWorld().Create("Sky", &landscape->GetObject()).Get();
    sky.GetTransform().SetLocalPosition({-80, 30, 0});
    landscape->Sky = sky.Self();
    const float start = Length() + 2;
    Fly(start);
    harness->RunFrames(1);
    // The sky's local z of 0 would leave it at the hill's end, 2 behind the ball, so it must take
    // the ball's position and not just add up its movement.
    EXPECT_NEAR(sky.GetTransform().Position().z, start, 1e-4f) << "the sky comes to a ball that has not moved yet";
    PlaceBall(start + 30);
    harness->RunFrames(1);
    for (int i = 0; i < 3; ++i) {
        // For 30 of ball movement the layers shift by 0, 10 and 20. Slot 2 shows this drift alone,
        // since only the rearmost section can be moved ahead in a frame.
        EXPECT_NEAR(SectionZ(Layer(i), 2), start + 30 * static_cast<float>(i) / 3, 1e-3f) << "layer " << i;
    }
    EXPECT_NEAR(sky.GetTransform().Position().z, start + 30, 1e-4f);
    EXPECT_NEAR(sky.GetTransform().Position().x, 1.5f - 80, 1e-4f);
}

// Only a ball strictly beyond the middle section's far end moves the rearmost section to the
// front, one a frame however far the ball went, and the moved section's effects play.
TEST_F(FlyingLandscapeTest, TheRearmostSectionMovesAheadOncePastTheMiddle) {
    Start();
    Fly(Length());
    harness->RunFrames(1);
    // Its parallax factor is 0, so the positions read here stay valid and a change of z can only
    // come from a section being moved.
    FlyingLandscapeLayer& nearest = Layer(0);
    const float mid = SectionZ(nearest, 2);
    const float rear = SectionZ(nearest, 0);
    const float front = SectionZ(nearest, 4);

    PlaceBall(mid + FlyingLandscapeLayer::HalfSectionLength);
    harness->RunFrames(1);
    EXPECT_EQ(nearest.FirstSection(), 0) << "exactly at the middle section's end";

    PlaceBall(mid + FlyingLandscapeLayer::HalfSectionLength + 0.01f);
    harness->RunFrames(1);
    EXPECT_EQ(nearest.FirstSection(), 1);
    EXPECT_EQ(nearest.MidSection(), 3);
    EXPECT_EQ(nearest.LastSection(), 0);
    EXPECT_NEAR(SectionZ(nearest, 0), front + Section, 1e-3f);
    EXPECT_NE(SectionZ(nearest, 0), rear);
    EXPECT_TRUE(nearest.Sections()[0]->GetComponent<engine::ParticleEffect>()->IsPlaying());
    EXPECT_FALSE(nearest.Sections()[1]->GetComponent<engine::ParticleEffect>()->IsPlaying());

    PlaceBall(mid + 5 * Section);
    harness->RunFrames(1);
    EXPECT_EQ(nearest.FirstSection(), 2) << "one section a frame";
    // These frames move slots 2, 3 and 4 ahead, leaving slot 4 five sections beyond the old front.
    // The middle is then slot 2, level with the ball, so the moving ends there.
    harness->RunFrames(3);
    EXPECT_EQ(nearest.FirstSection(), 0) << "the indices wrap round";
    EXPECT_EQ(nearest.MidSection(), 2);
    EXPECT_NEAR(SectionZ(nearest, 4), front + 5 * Section, 1e-2f);
}

// Moving at half the ball's pace, a board put half the best distance ahead meets the ball
// after exactly the best distance; a hill never flown shows none, until it has a best.
TEST_F(FlyingLandscapeTest, TheBoardStandsWhereTheBestFlightLands) {
    Start();
    Hill().BestScore = 0;
    Fly(Length());
    Object& board = *landscape->PrizeStickObject;
    EXPECT_FALSE(board.ActiveSelf());

    InGameController::StateChanged.Raise(State::ResettingForRun);
    Hill().BestScore = 80;
    Fly(Length());
    ASSERT_TRUE(board.ActiveSelf());
    // 80 * (1 - 0.5) = 40 past the hill's end. Over the 80 flown below the board drifts 40 more,
    // so both reach 80 together.
    EXPECT_NEAR(board.GetTransform().Position().z, Length() + 40, 1e-4f);
    for (float flown = 10; flown <= 80; flown += 10) {
        PlaceBall(Length() + flown);
        harness->RunFrames(1);
    }
    EXPECT_NEAR(board.GetTransform().Position().z, ball->Progress(), 1e-3f);
}

// A missing piece is left out with one error; a board that could never be met is warned of.
TEST_F(FlyingLandscapeTest, MissingPiecesAreLeftOut) {
    harness.emplace(ShippedGameConfig());
    ASSERT_TRUE(harness->LoadScene("Global").IsDone());
    // This layer template has no FlyingLandscapeLayer, so the component read below has to be added
    // by the landscape.
    ContentStore::Instance().AddTemplate("Test/Layer", [](Object&) {});
    harness->Build("Flight", [](Object& root) {
        FlyingLandscape* made = root.AddComponent<FlyingLandscape>().Get();
        made->MountainLayerTemplate = ContentStore::Instance().Load<Template>("Test/Layer");
        // The empty slot still counts: the remaining layer is index 1 of 2, which gives the 0.5
        // parallax expected below.
        made->MountainLayersTemplates = {nullptr, ContentStore::Instance().Load<Template>("Test/Layer")};
        // At 1 the board would keep pace with the ball and the gap would never close.
        made->PrizeStickParallax = 1;
    });
    FlyingLandscape& made = *FlyingLandscape::Instance();
    made.Initialise();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_mountainLayersTemplates[0] is missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_PrizeStickTemplate is missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_PrizeStickParallax"));
    ASSERT_EQ(made.MountainLayers().size(), 1u);
    EXPECT_FLOAT_EQ(made.MountainLayers()[0]->GetComponent<FlyingLandscapeLayer>()->ParallaxFactor, 0.5f);

    InGameController::StateChanged.Raise(State::Flying);
    harness->RunFrames(2);
    EXPECT_FALSE(made.PrizeStickObject);
}

TEST_F(FlyingLandscapeTest, ASecondLandscapeIsReportedAndTakesOver) {
    Start();
    FlyingLandscape* second = nullptr;
    harness->Build("Flight2", [&second](Object& root) { second = root.AddComponent<FlyingLandscape>().Get(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one Flyinglandscape"));
    EXPECT_EQ(FlyingLandscape::Instance(), second);
    // Removing the newer landscape leaves the instance null; it does not fall back to the first,
    // which still exists.
    harness->GetWorld().Destroy(&second->GetObject());
    harness->RunFrames(1);
    EXPECT_EQ(FlyingLandscape::Instance(), nullptr);
}

} // namespace
} // namespace squelbo
