/*
 * Checks audio event tables read from JSON templates on disk, from the file's fields to the sounds
 * that reach the recorder. Each test writes its template under a content folder, points the
 * ContentStore at that folder, loads the bank and posts its events. Clips are checked against the
 * content at load time, so a name without a file is reported then and left out of later plays.
 */
#include "AudioFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Audio content as files: a bank template and the sound files it names.
class AudioEventTableTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        _root = std::filesystem::path(_harness.DataFolder()) / "content";
        // A clip's content name is its path below the root without the extension, as in
        // "Sounds/Rain". Empty files are enough, since the recorder notes the plays in place of a
        // real backend.
        Write("Sounds/Rain.wav", "");
        Write("Sounds/Drip.wav", "");
        Write("Music/Storm.wav", "");
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::filesystem::path _root;
};

TEST_F(AudioEventTableTest, BanksReadFromContentFilesDriveThePosts) {
    Write("Audio/Weather.template.json", R"({"format": 1, "root": {"components": [{"type": "AudioEventTable", "fields": {
        "_Events": [
            {"_Name": "Storm", "_Bus": "Music", "_Clips": ["Music/Storm"], "_Loop": true, "_Volume": 0.7},
            {"_Name": "Drops", "_Clips": ["Sounds/Rain", "Sounds/Drip"], "_Pick": "Sequence", "_Pitch": 1.5,
             "_Spatial": true, "_Switches": [{"_Switch": "Indoors", "_Clips": ["Sounds/Drip"]}]}
        ]}}]}})");
    ASSERT_TRUE(ContentStore::Instance().SetRoot(_root.string()));
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Weather", "Hill2"));
    Ref<Object> window = Spawn("Window", {0, 1, 0});

    Audio::Post("Storm");
    EXPECT_EQ(LastSound().Request.Bus, AudioBus::Music);
    EXPECT_TRUE(LastSound().Request.Loop);
    EXPECT_FLOAT_EQ(LastSound().Request.Volume, 0.7f);
    // Drops picks in sequence, so the first two plays give Rain and Drip. A third would wrap round
    // to Rain, but the Indoors switch has only Drip to offer, which is how the list below shows
    // that the switch took effect.
    Audio::Post("Drops", AudioAction::Play, {}, window);
    Audio::Post("Drops", AudioAction::Play, {}, window);
    Audio::Post("Drops", AudioAction::SetSwitch, "Indoors", window);
    Audio::Post("Drops", AudioAction::Play, {}, window);
    std::vector<std::string> drops;
    for (const auto& sound : _audio->Sounds()) {
        // Storm plays on the Music bus, so this keeps only the Drops sounds. Their table entry
        // names no bus and has to come out as SFX.
        if (sound.Request.Bus == AudioBus::SFX) {
            drops.emplace_back(sound.Request.Clip);
            EXPECT_FLOAT_EQ(sound.Request.Pitch, 1.5f);
            EXPECT_EQ(sound.Request.Position, Vector3(0, 1, 0));
        }
    }
    EXPECT_THAT(drops, ElementsAre("Sounds/Rain", "Sounds/Drip", "Sounds/Drip"));
    _log.ExpectNoErrors();
}

TEST_F(AudioEventTableTest, AnUnknownClipIsReportedOnceAndSkipped) {
    Write("Audio/Leaky.template.json", R"({"format": 1, "root": {"components": [{"type": "AudioEventTable", "fields": {
        "_Events": [{"_Name": "Drops", "_Clips": ["Sounds/Rain", "Sounds/Missing"],
                     "_Switches": [{"_Switch": "Dry", "_Clips": ["Sounds/Gone"]}]}]}}]}})");
    ASSERT_TRUE(ContentStore::Instance().SetRoot(_root.string()));

    ASSERT_TRUE(Audio::LoadTemplate("Audio/Leaky", "Game"));
    // One error for the event's own list and one for the list of its switch. The load still
    // succeeds with the clips that are left.
    EXPECT_EQ(_log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Audio table 'Game_Leaky', event 'Drops': unknown clip 'Sounds/Missing'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "unknown clip 'Sounds/Gone'"));
    // With the unknown clip still in the list, random picks would choose it about every second
    // time, and the count of Rain would fall short of 20.
    for (int i = 0; i < 20; ++i) {
        Audio::Post("Drops");
    }
    EXPECT_EQ(_audio->SoundsOf("Sounds/Rain").size(), 20u);
    // Dry is mapped, though its only clip was dropped at load. The play must not fall back to the
    // event's own clips, as it does for a switch the event does not map.
    Audio::Post("Drops", AudioAction::SetSwitch, "Dry");
    Audio::Post("Drops"); // the switch maps nothing playable: silent
    EXPECT_EQ(_audio->Sounds().size(), 20u);
}

} // namespace
} // namespace engine::test
