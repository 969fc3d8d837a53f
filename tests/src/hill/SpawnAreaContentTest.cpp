/*
 * Loads a small hill scene from JSON text and checks that the values set there arrive in the
 * components' fields. The text is registered with the content store, loaded through the harness
 * and given one frame. HillSpawnAreas is then initialised, and the areas are read from its lists
 * by game mode. The log is checked before and after that, so a complaint can be placed on one side
 * or the other.
 */
#include "hill/HillSpawnAreas.h"
#include "hill/ObstacleSpawnAreaInfinite.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "hill/ObstacleSpawnAreaSimple.h"
#include "monsters/ObstacleSpawner.h"
#include "src/hill/SpawnFixture.h"

#include "engine/content/ContentStore.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Every field a hill scene sets on its areas, spawners and criteria, under its content key.
constexpr const char* Scene = R"({
  "format": 1,
  "roots": [ { "name": "Hill9", "children": [ { "name": "Spawns", "components": [ { "type": "HillSpawnAreas" } ],
    "children": [
      { "name": "Quest", "children": [
        { "name": "Welcome", "transform": { "position": [2, 0, 6] }, "components": [ { "type": "ObstacleSpawnAreaSimple",
          "fields": { "_Cast": { "_MouldName": "Creature1A", "_ColourIndex": 2 }, "_lookAhead": 5 } } ] },
        { "name": "Rows", "components": [ { "type": "ObstacleSpawnAreaRandom", "fields": {
            "_Spawners": [ { "obj": 11, "comp": "ObstacleSpawner" } ], "_Length": 6, "_LeftEdge": -4,
            "_RightEdge": 4, "_PlaceRelativeToTumbix": true, "_StartDistance": 20, "_EndDistance": 10000,
            "_NumberOfSections": 2, "_DistBetweenSpawns": 10 } } ],
          "children": [ { "id": 11, "name": "Spawner", "components": [ { "type": "ObstacleSpawner", "fields": {
            "_Criteria": { "_Type": "Creature", "_Name": "", "_MinimumHillUpgrade": 1, "_SlotIndex": 0,
                           "_RandomSlotRange": 6 },
            "_Positions": [ [0, 0, 0], [1, 0, 2] ] } } ] } ] } ] },
      { "name": "MonsterLove", "children": [
        { "name": "Hearts", "components": [ { "type": "ObstacleSpawnAreaInfinite", "fields": {
          "_Criteria": { "_Monster": true, "_HillOrder": 1, "_CycleColours": true, "_RelativeToTumbix": true,
                         "_MinWidthRelativeToTumbix": -4, "_MaxWidthRelativeToTumbix": 4 },
          "_Start": 8, "_End": -1, "_MinSpread": 4, "_MaxSpread": 9 } } ] } ] } ] } ] } ]
})";

using SpawnAreaContentTest = SpawnFixture;

TEST_F(SpawnAreaContentTest, AHillSceneSetsEveryFieldOfItsAreas) {
    engine::ContentStore::Instance().AddSceneJson("SpawnContent", Scene);
    // An assertion rather than an expectation, because the lines below dereference objects that
    // exist only if the load succeeded.
    ASSERT_TRUE(harness.LoadScene("SpawnContent").IsDone());
    harness.RunFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    HillSpawnAreas& spawns = *engine::World::Current().Find("Hill9")->GetComponentInChildren<HillSpawnAreas>(true);
    spawns.Initialise();
    const auto& quest = spawns.SpawnAreas(GameModeType::Quest);
    // The list follows the order of the children in the scene, Welcome before Rows, and the fixed
    // indexes below rely on that.
    ASSERT_EQ(quest.size(), 2u);

    // A cast to a reference throws if the area is of another type, so the test fails here instead
    // of reading unrelated fields.
    const auto& welcome = dynamic_cast<const ObstacleSpawnAreaSimple&>(*quest[0]);
    EXPECT_EQ(welcome.Cast, (CastId{"Creature1A", 2}));
    EXPECT_EQ(welcome.LookAhead(), 5);
    // The parents in the scene set no transform, so the position written on the object is also its
    // place in the world.
    EXPECT_EQ(welcome.GetTransform().Position(), (engine::Vector3{2, 0, 6}));

    const auto& rows = dynamic_cast<const ObstacleSpawnAreaRandom&>(*quest[1]);
    // The scene gives this area no look-ahead, so the default of 3 shows, the same 3 m that puts
    // the fixture's spawn line at 10 + 3 = 13.
    EXPECT_EQ(rows.LookAhead(), 3);
    EXPECT_EQ(rows.Length, 6);
    // The edges come back as written only because -4 to 4 fits within the -5 to 5 that a 6 m half
    // width allows; a wider band would have been changed in the first frame.
    EXPECT_EQ(rows.LeftEdge, -4);
    EXPECT_EQ(rows.RightEdge, 4);
    EXPECT_TRUE(rows.PlaceRelativeToTumbix);
    EXPECT_EQ(rows.StartDistance, 20);
    EXPECT_EQ(rows.EndDistance, 10000);
    EXPECT_EQ(rows.NumberOfSections, 2);
    // The explicit 10 takes precedence; left to the length, the spacing would be 6.
    EXPECT_EQ(rows.DistBetweenSpawns(), 10);
    ASSERT_EQ(rows.Spawners.size(), 1u);
    // The scene refers to the spawner by object id 11 before that object appears in the text, so
    // the reference has to be resolved across the scene. The name checked next shows that it
    // reached the right child.
    const ObstacleSpawner& spawner = *rows.Spawners[0];
    EXPECT_EQ(spawner.GetObject().Name(), "Spawner");
    EXPECT_EQ(spawner.Criteria.Type, ObstacleType::Creature);
    EXPECT_EQ(spawner.Criteria.MinimumHillUpgrade, 1);
    EXPECT_EQ(spawner.Criteria.SlotIndex, 0);
    EXPECT_EQ(spawner.Criteria.RandomSlotRange, 6);
    EXPECT_EQ(spawner.Positions, (std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 2}}));

    ASSERT_EQ(spawns.SpawnAreas(GameModeType::MonsterLove).size(), 1u);
    const auto& hearts =
        dynamic_cast<const ObstacleSpawnAreaInfinite&>(*spawns.SpawnAreas(GameModeType::MonsterLove)[0]);
    EXPECT_TRUE(hearts.Criteria.Monster);
    EXPECT_EQ(hearts.Criteria.HillOrder, 1);
    EXPECT_TRUE(hearts.Criteria.CycleColours);
    EXPECT_TRUE(hearts.Criteria.RelativeToTumbix);
    EXPECT_EQ(hearts.Criteria.MinWidthRelativeToTumbix, -4);
    EXPECT_EQ(hearts.Criteria.MaxWidthRelativeToTumbix, 4);
    EXPECT_EQ(hearts.Start, 8);
    // The scene writes -1, which must arrive as the value that marks an area without an end.
    EXPECT_EQ(hearts.End, ObstacleSpawnAreaInfinite::EndlessEnd);
    EXPECT_EQ(hearts.MinSpread, 4);
    EXPECT_EQ(hearts.MaxSpread, 9);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo::test
