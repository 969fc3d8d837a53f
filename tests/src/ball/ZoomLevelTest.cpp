#include "BallFixture.h"

#include "ball/ZoomEffect.h"
#include "ball/ZoomLevel.h"
#include "run/GameModeStateMonsterLove.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using Change = std::pair<int, bool>;

// The shipped zoom radii (0.5, 0.9 and 1.4 m) running beside the rolling ball; every level
// change is heard.
class ZoomLevelTest : public test::BallFixture {
protected:
    ZoomLevelTest() {
        zoom = &Build({0.5f, 0.9f, 1.4f});
        _changed = ZoomLevel::NewZoomLevelEvent.SubscribeScoped([this](int level, bool out) { changes.emplace_back(level, out); });
        StartRolling();
    }

    ZoomLevel& Build(std::vector<float> radii) {
        ZoomLevel* made = nullptr;
        harness.Build("ZoomLevel", [&](engine::Object& root) {
            made = root.AddComponent<ZoomLevel>().Get();
            made->MaxRadiusPerZoom = std::move(radii);
        });
        made->Run();
        return *made;
    }

    static void SetRadius(float metres) { Ball().SetSize(Handling().SizeAtRadiusMeters(metres)); }

    // The level after each of the next frames.
    std::vector<int> LevelsOver(int frames) {
        std::vector<int> levels;
        for (int frame = 0; frame < frames; ++frame) {
            Steps(1);
            levels.push_back(zoom->CurrentZoomLevel());
        }
        return levels;
    }

    ZoomLevel* zoom = nullptr;
    std::vector<Change> changes;

private:
    engine::ScopedConnection _changed;
};

// At most one level a frame, out as the ball grows past an entry and in as it shrinks below one.
TEST_F(ZoomLevelTest, TheLevelFollowsTheRadiusOneLevelAFrame) {
    EXPECT_EQ(zoom->TotalLevels(), 4);
    EXPECT_EQ(zoom->CurrentMinRadius(), -std::numeric_limits<float>::max());
    EXPECT_EQ(zoom->CurrentMaxRadius(), 0.5f);
    EXPECT_EQ(LevelsOver(2), (std::vector<int>{0, 0}));

    SetRadius(1.0f); // past two entries at once
    EXPECT_EQ(LevelsOver(3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(changes, (std::vector<Change>{{1, true}, {2, true}}));
    EXPECT_EQ(zoom->CurrentMinRadius(), 0.9f);
    EXPECT_EQ(zoom->CurrentMaxRadius(), 1.4f);

    SetRadius(1.9f);
    EXPECT_EQ(LevelsOver(3), (std::vector<int>{3, 3, 3})) << "no level above the last entry";
    EXPECT_EQ(zoom->CurrentMaxRadius(), std::numeric_limits<float>::max());

    changes.clear();
    SetRadius(0.3f);
    EXPECT_EQ(LevelsOver(4), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(changes, (std::vector<Change>{{2, false}, {1, false}, {0, false}}));
    log.ExpectNoErrors();
}

// The tests are strict: a radius exactly on an entry stays in the level it is in, either side.
TEST_F(ZoomLevelTest, ARadiusExactlyOnAnEntryChangesNothing) {
    const float radius = Ball().RadiusMeters();
    zoom = &Build({radius, radius + 0.5f});
    EXPECT_EQ(LevelsOver(3), (std::vector<int>{0, 0, 0}));
    SetRadius(radius + 0.1f);
    EXPECT_EQ(LevelsOver(1), std::vector<int>{1});
    Ball().SetSize(1);
    ASSERT_EQ(Ball().RadiusMeters(), radius);
    EXPECT_EQ(LevelsOver(3), (std::vector<int>{1, 1, 1}));
}

// Forced to the top, the level never zooms in until the next run's reset, which says nothing.
TEST_F(ZoomLevelTest, ForcedToTheTopItStaysUntilTheNextRun) {
    zoom->ForceMaxZoom();
    EXPECT_EQ(zoom->CurrentZoomLevel(), 3);
    EXPECT_EQ(changes, (std::vector<Change>{{3, true}}));
    EXPECT_EQ(LevelsOver(5), (std::vector<int>{3, 3, 3, 3, 3}));

    zoom->ResetForRun();
    EXPECT_EQ(zoom->CurrentZoomLevel(), 0);
    EXPECT_EQ(changes.size(), 1u);
    SetRadius(0.6f);
    EXPECT_EQ(LevelsOver(1), std::vector<int>{1});
    SetRadius(0.3f);
    EXPECT_EQ(LevelsOver(1), std::vector<int>{0}) << "zooms in again";
}

// A MonsterLove run starts with the ball as big as the nearest level holds (21.55 at 0.5 m);
// without zoom levels, or with no radii, at the start size.
TEST_F(ZoomLevelTest, AMonsterLoveBallStartsAtTheFirstLevelsRadius) {
    GameModeController::Instance()->GetObject().AddComponent<GameModeStateMonsterLove>();
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    StartRolling();
    EXPECT_NEAR(Ball().Size(), 21.55f, 0.01f);
    EXPECT_NEAR(Ball().RadiusMeters(), 0.5f, 1e-4f);

    zoom->MaxRadiusPerZoom.clear();
    StartRolling();
    EXPECT_EQ(Ball().Size(), 1);
    engine::World::Current().Destroy(zoom->GetObject().Self());
    Steps(1);
    StartRolling();
    EXPECT_EQ(Ball().Size(), 1);

    SaveData::Instance()->GameMode.Current = GameModeType::Quest;
    zoom = &Build({0.5f});
    StartRolling();
    EXPECT_EQ(Ball().Size(), 1) << "other modes start at the start size";
}

// Radii out of order are sorted, and a radius the ball can never outgrow (2 m) is worth a warning.
TEST_F(ZoomLevelTest, BadRadiiAreNamedAndASecondZoomLevelTakesOver) {
    const ZoomLevel* first = ZoomLevel::Instance();
    const struct {
        const char* Name;
        std::vector<float> Radii;
        std::vector<float> Used;
        LogLevel Level;
        const char* Message;
    } cases[] = {
        {"out of order", {0.9f, 0.5f, 1.4f}, {0.5f, 0.9f, 1.4f}, LogLevel::Error, "not in ascending order"},
        {"beyond the largest ball", {0.5f, 2.0f}, {0.5f, 2.0f}, LogLevel::Warning, "largest radius"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        zoom = &Build(c.Radii);
        EXPECT_EQ(zoom->MaxRadiusPerZoom, c.Used);
        EXPECT_TRUE(log.Contains(c.Level, c.Message));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Multiple instances of ZoomLevel"));
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 2);
        EXPECT_EQ(ZoomLevel::Instance(), zoom) << "the newcomer takes over";
    }
    EXPECT_NE(ZoomLevel::Instance(), first);
}

// The effect follows the ball; it shows from a zoom change only while its animation plays (here
// a 0.1 s clip, five frames, that the content would play with it) and is hidden the frame after.
TEST_F(ZoomLevelTest, TheZoomEffectShowsOnAZoomChangeOnly) {
    engine::MeshRenderer* renderer = nullptr;
    engine::Animation* clips = nullptr;
    harness.Build("ZoomEffect", [&renderer, &clips](engine::Object& root) {
        root.AddComponent<ZoomEffect>();
        clips = root.AddComponent<engine::Animation>().Get();
        clips->PlayAutomatically = false;
        clips->Clips.push_back(std::make_shared<engine::AnimationClip>("Ring", "Ring", 0.1f, engine::WrapMode::Once));
        renderer = engine::World::Current().Create("Ring", &root)->AddComponent<engine::MeshRenderer>().Get();
    });
    Steps(1);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(renderer->GetObject().Parent()->GetTransform().Position(), BallTransform().Position());
    SetRadius(0.6f);
    ZoomLevel::NewZoomLevelEvent.Raise(1, true);
    EXPECT_TRUE(renderer->Enabled());
    ASSERT_TRUE(clips->Play("Ring"));
    int shown = 0;
    while (clips->IsPlaying() && shown < 20) {
        EXPECT_TRUE(renderer->Enabled()) << "frame " << shown;
        Steps(1);
        ++shown;
    }
    EXPECT_NEAR(shown, 5, 1);
    Steps(1);
    EXPECT_FALSE(renderer->Enabled());
}

} // namespace
} // namespace squelbo
