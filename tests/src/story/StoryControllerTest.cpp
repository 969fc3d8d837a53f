// The story's stand-in, as the game meets it from its first scene: a first start finishes the
// story at once, a later start from boot starts the map's tune.
#include "src/shell/FlowFixture.h"

#include "audio/MusicController.h"
#include "data/SaveCipher.h"
#include "story/StoryController.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

namespace squelbo::test {
namespace {

class StoryControllerTest : public FlowFixture {
protected:
    int finished = 0;
    engine::ScopedConnection finishes = StoryController::StoryFinishedEvent.SubscribeScoped([this] { ++finished; });
};

TEST_F(StoryControllerTest, AFirstStartFinishesTheStoryOnHillOneWithItsFirstSectionToGrow) {
    ReachWorldMap();
    EXPECT_EQ(finished, 1);
    const SaveData& save = *SaveData::Instance();
    EXPECT_TRUE(save.Progress.StoryHasBeenPlayed());
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    EXPECT_EQ(Hill().UpgradeLevelAnimated, 0);
    EXPECT_TRUE(save.NeedToSave());
    EXPECT_EQ(StoryController::Instance()->CurrentState(), StoryController::State::Done);
    EXPECT_FALSE(MusicController::Instance()->PlayingFrontend()) << "no tune on the first visit";
}

TEST_F(StoryControllerTest, ALaterStartFromBootStartsTheMapsTune) {
    ProgressFlags flags;
    flags.MarkStoryPlayed();
    const nlohmann::json file = {{"version", {{"key", std::string(SaveData::CurrentVersion)}}}, {"meta", flags.GetHash()}};
    ASSERT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(file))));
    ReachWorldMap();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(MusicController::Instance()->PlayingFrontend());
    EXPECT_EQ(StoryController::Instance()->CurrentState(), StoryController::State::Done);
}

} // namespace
} // namespace squelbo::test
