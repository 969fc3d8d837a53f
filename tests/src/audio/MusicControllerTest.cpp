/*
 * Checks which posts the music controller makes as the music option changes. With the option off,
 * starting the frontend music still stops the in-game music but posts no play; with it on, one
 * play is posted however often the start is repeated.
 */
#include "audio/MusicController.h"

#include "src/data/RecordsFixture.h"

#include "engine/test/AudioRecorder.h"

namespace squelbo {
namespace {

using engine::AudioAction;

class MusicControllerTest : public test::RecordsFixture {
protected:
    // Reduces the recorded posts of one event to their actions, so that a test can compare the
    // whole sequence and an unexpected extra post fails it too.
    std::vector<AudioAction> Actions(const char* event) const {
        std::vector<AudioAction> actions;
        for (const auto& post : audio->Posts(event)) {
            actions.push_back(post.Action);
        }
        return actions;
    }

    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
};

TEST_F(MusicControllerTest, MusicSwitchedOffRefusesTheStartsButNotTheStops) {
    Start();
    MusicController* music = nullptr;
    harness.Build("Music", [&music](engine::Object& root) { music = root.AddComponent<MusicController>().Get(); });
    Save().Progress._optionMusicOn.Set = false;
    Save().Progress._optionSFXOn.Set = true;

    music->StartFrontend();
    EXPECT_FALSE(music->PlayingFrontend());
    EXPECT_EQ(Actions(MusicController::InGameMusicEvent), std::vector{AudioAction::Stop});
    EXPECT_TRUE(Actions(MusicController::FrontendMusicEvent).empty());

    // The refused start left the flag clear, so the next start posts.
    Save().Progress._optionMusicOn.Set = true;
    Save().Progress._optionSFXOn.Set = false; // music is gated by its own option only
    music->StartFrontend();
    EXPECT_TRUE(music->PlayingFrontend());
    EXPECT_EQ(Actions(MusicController::FrontendMusicEvent), std::vector{AudioAction::Play});
    music->StartFrontend();
    // The count covers both starts, so a size of one means the second, made while the music was
    // playing, posted nothing.
    EXPECT_EQ(Actions(MusicController::FrontendMusicEvent).size(), 1u);
}

} // namespace
} // namespace squelbo
