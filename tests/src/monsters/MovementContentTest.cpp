/*
 * Loads the moulds in the shipped obstacles folder and compares the movement each carries with the
 * Walkers table, then checks that the flip-books hold the animations those movements play. The
 * first test goes through the folder, so a mould outside the table must have no movement at all;
 * the second goes through the table and follows each mould to its visuals and on to a clone of its
 * sprite. Both pick their checks by casting the movement to its concrete class. The fixture gives
 * each test its own harness and log, and the log is checked for errors last.
 */
#include "src/ShippedGame.h"

#include "monsters/ObstacleMovement.h"
#include "monsters/ObstacleMovement3Directions.h"
#include "monsters/ObstacleMovement8Directions.h"
#include "monsters/ObstacleMovementEastWest.h"
#include "monsters/ObstacleMovementFSM.h"
#include "monsters/ObstacleMovementSlinky.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"
#include "ui/AnimatedSprite.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

namespace fs = std::filesystem;
using Heading = ObstacleMovement::Heading;

// The shipped walkers and the movement each carries; every other mould stands still.
const std::map<std::string, std::string> Walkers{
    {"Rascal1", "ObstacleMovement3Directions"}, {"Rascal2", "ObstacleMovementEastWest"},
    {"Rascal3", "ObstacleMovementFSM"},         {"Rascal4", "ObstacleMovementSlinky"},
    {"Rascal5", "ObstacleMovement8Directions"}, {"Creature2C", "ObstacleMovement8Directions"},
    {"Creature5B", "ObstacleMovement3Directions"}};

class MovementContentTest : public ::testing::Test {
protected:
    // Takes the bare mould name and adds the content folder itself, so the names in Walkers and
    // those from MouldNames can both be passed as they are.
    static std::shared_ptr<engine::Template> Mould(const std::string& name) {
        return engine::ContentStore::Instance().Load<engine::Template>("Obstacles/Moulds/" + name);
    }

    static std::vector<std::string> MouldNames() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(SQUELBO_ASSETS_DIR) / "Obstacles/Moulds")) {
            const std::string file = entry.path().filename().string();
            // The name is cut at the first dot, so a file with several extensions still gives the
            // bare mould name; without a dot, find returns npos and substr keeps the whole name.
            names.push_back(file.substr(0, file.find('.')));
        }
        return names;
    }

    // The headings a walker can face, and so the walking animations its flip-book needs.
    static std::set<Heading> Faced(const ObstacleMovement& movement) {
        // The start heading and the one on either side of it are the three this walker can face,
        // so a start of North gives North and its two neighbours.
        if (const auto* three = dynamic_cast<const ObstacleMovement3Directions*>(&movement)) {
            return {ObstacleMovement::Turned(three->StartDirection, -1), three->StartDirection,
                    ObstacleMovement::Turned(three->StartDirection, 1)};
        }
        if (dynamic_cast<const ObstacleMovement8Directions*>(&movement) != nullptr) {
            std::set<Heading> all;
            for (int h = 0; h < ObstacleMovement::TurningHeadings; ++h) {
                all.insert(static_cast<Heading>(h));
            }
            return all;
        }
        if (dynamic_cast<const ObstacleMovementSlinky*>(&movement) != nullptr) {
            return {Heading::Stationary};
        }
        // Whatever is left, here the east-west and the finite-state walkers, needs only the two
        // sideways walks. A new movement class would also end up here, so give it a branch above
        // if it faces other headings.
        return {Heading::East, Heading::West};
    }

    // Declared before the harness, so it is constructed first and destroyed last and exists for
    // the whole life of the harness.
    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
};

// Walkers go at 1 to 2 m/s and change heading every 1 to 3 s; everything else stands still.
TEST_F(MovementContentTest, TheShippedWalkersUseEveryMovementAtWalkingPace) {
    std::set<std::string> kinds;
    for (const std::string& name : MouldNames()) {
        SCOPED_TRACE(name);
        const auto mould = Mould(name);
        ASSERT_NE(mould, nullptr);
        const std::vector<ObstacleMovement*> movements = mould->Root()->GetComponents<ObstacleMovement>();
        const auto walker = Walkers.find(name);
        if (walker == Walkers.end()) {
            EXPECT_TRUE(movements.empty());
            continue;
        }
        ASSERT_EQ(movements.size(), 1u);
        const ObstacleMovement& movement = *movements.front();
        // Compares the exact type name, which the casts below cannot do: they would also accept a
        // class derived from the expected one.
        EXPECT_EQ(movement.Type().Name, walker->second);
        kinds.insert(movement.Type().Name);
        // Together the three time checks mean 1 <= min <= max <= 3, so a range given the wrong way
        // round fails even when both ends lie within the limits.
        auto pace = [](float speed, float timeMin, float timeMax) {
            EXPECT_GE(speed, 1.0f);
            EXPECT_LE(speed, 2.0f);
            EXPECT_GE(timeMin, 1.0f);
            EXPECT_LE(timeMin, timeMax);
            EXPECT_LE(timeMax, 3.0f);
        };
        if (const auto* three = dynamic_cast<const ObstacleMovement3Directions*>(&movement)) {
            pace(three->SpeedMPS, three->TimeInOneDirectionMin, three->TimeInOneDirectionMax);
            EXPECT_EQ(three->StartDirection, Heading::North);
        } else if (const auto* eight = dynamic_cast<const ObstacleMovement8Directions*>(&movement)) {
            pace(eight->SpeedMPS, eight->TimeInOneDirectionMin, eight->TimeInOneDirectionMax);
            EXPECT_TRUE(eight->CanChangeDirection);
        } else if (const auto* pacer = dynamic_cast<const ObstacleMovementEastWest*>(&movement)) {
            pace(pacer->SpeedMPS, pacer->TimeInOneDirectionMin, pacer->TimeInOneDirectionMax);
        } else if (const auto* fsm = dynamic_cast<const ObstacleMovementFSM*>(&movement)) {
            // No time range is checked for this walker, so 1 and 1 are passed just to meet the
            // time limits and leave the speed as the real check.
            pace(fsm->SpeedMPS, 1, 1);
            ASSERT_EQ(fsm->StopSections.size(), 1u);
            EXPECT_EQ(fsm->StopSections[0].FirstFrame, 0);
            EXPECT_EQ(fsm->StopSections[0].LastFrame, 2);
        } else if (const auto* slinky = dynamic_cast<const ObstacleMovementSlinky*>(&movement)) {
            EXPECT_EQ(slinky->StopFrame, 12);
            EXPECT_EQ(slinky->MoveDistance, 1.5f);
            EXPECT_EQ(slinky->DefaultMove, ObstacleMovementSlinky::MoveState::East);
            EXPECT_TRUE(slinky->RandomDirectionChange);
            EXPECT_LE(slinky->MinStopTime, slinky->MaxStopTime);
        }
    }
    // The set keeps one entry for each movement: seven walkers use five, because the
    // three-direction and the eight-direction movement are each carried by two moulds.
    EXPECT_EQ(kinds.size(), 5u);
    log.ExpectNoErrors();
}

// Each heading a walker can face has its walking animation in the monster's flip-book, the
// finite-state walker's stop sections lie on its walks' frames and the slinky's stop frame on its
// flip.
TEST_F(MovementContentTest, EachWalkersFlipBookHasTheWalksItsMovementPlays) {
    int checked = 0;
    for (const auto& [name, kind] : Walkers) {
        SCOPED_TRACE(name);
        const auto mould = Mould(name);
        const auto& visualsTemplate = mould->Root()->GetComponent<ObstacleMould>()->VisualsTemplate;
        const ObstacleVisuals* visuals = visualsTemplate->Root()->GetComponent<ObstacleVisuals>();
        // Visuals without a flip-book have no walks to look up. They are left out of the count,
        // which decides at the end whether the test proved anything.
        if (!visuals->AnimatedSpriteTemplate) {
            continue;
        }
        ++checked;
        // The sprite is examined on a clone placed in the world, which has to be destroyed again
        // once this walker is done.
        engine::Object* made = engine::World::Current().Clone(*visuals->AnimatedSpriteTemplate->Root()).Get();
        AnimatedSprite* flipBook = made->GetComponent<AnimatedSprite>();
        ASSERT_NE(flipBook, nullptr);
        const ObstacleMovement& movement = *mould->Root()->GetComponent<ObstacleMovement>();
        for (const Heading heading : Faced(movement)) {
            const std::string walk(ObstacleMovement::AnimationName(heading));
            SCOPED_TRACE(walk);
            // Has to be an ASSERT, because the next line dereferences the data of this very
            // animation.
            ASSERT_TRUE(flipBook->HasAnim(walk));
            const int frames = flipBook->GetAnimData(walk)->NumFrames();
            if (const auto* fsm = dynamic_cast<const ObstacleMovementFSM*>(&movement)) {
                for (const ObstacleMovementFSM::AnimSection& section : fsm->StopSections) {
                    // LastFrame is a zero-based index and so must stay below the frame count: a
                    // section ending at 2 needs a walk of at least 3 frames.
                    EXPECT_LT(section.LastFrame, frames);
                }
            }
            if (const auto* slinky = dynamic_cast<const ObstacleMovementSlinky*>(&movement)) {
                // The stop frame may equal the frame count, unlike the section ends above: 12 is
                // accepted on a flip of 12 frames.
                EXPECT_LE(slinky->StopFrame, frames);
            }
        }
        engine::World::Current().Destroy(made);
    }
    if (checked == 0) {
        // Skipping shows in the results that nothing was compared, where a loop without a single
        // check would count as a pass. It also returns from the test here.
        GTEST_SKIP() << "no walker's visuals name a flip-book yet";
    }
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
