/*
 * Checks that an AudioBankLoader component loads its listed banks when it is created and gives
 * them back when its object is destroyed. Banks are counted per item, so a bank that something
 * else has also loaded stays. At engine teardown the banks go without a second unload from the
 * loader.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioBankLoader.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class AudioBankLoaderTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        AddBank("Global", {Event("Theme", {"Music/Title"}, AudioBus::Music)});
        AddBank("Shared", {Event("Splat", {"Sounds/Splat1"})});
    }
};

TEST_F(AudioBankLoaderTest, ContentBanksLoadAtCreationAndGoWithTheLoader) {
    ContentStore::Instance().AddSceneJson("Start", R"({"format": 1, "roots": [
        {"name": "Sounds", "components": [{"type": "AudioBankLoader", "fields": {"_Banks": [
            {"_Path": "Audio/Global", "_Group": "Front"},
            {"_Path": "Audio/Missing", "_Group": "Front"},
            {"_Path": "Audio/Shared", "_Group": "Front"}]}}]}]})");
    ASSERT_TRUE(_harness.RunUntil([load = _harness.LoadScene("Start")] { return load.IsDone(); }, 5));

    // An item is named after its group and the last part of its path, so "Audio/Global" in group
    // "Front" becomes "Front_Global". The missing bank leaves no item and does not keep the one
    // after it from loading.
    EXPECT_THAT(Audio::LoadedItems(), ElementsAre("Front_Global", "Front_Shared"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Audio template 'Audio/Missing' couldn't be loaded"));
    EXPECT_TRUE(Audio::Post("Theme"));
    EXPECT_THAT(_audio->PlayingClips(), ElementsAre("Music/Title"));

    // A run that loads one of the same banks keeps it past the loader's end.
    ASSERT_TRUE(Audio::LoadTemplate("Audio/Shared", "Front"));
    // Front_Shared now counts two loads, one from the loader and one from the test. Destroying the
    // loader takes one from each of its banks: Front_Global falls to 0 and goes, Front_Shared
    // falls to 1 and stays.
    _harness.GetWorld().Destroy(_harness.GetWorld().Find("Sounds"));
    _harness.RunFrames(1);
    EXPECT_THAT(Audio::LoadedItems(), ElementsAre("Front_Shared"));
    EXPECT_EQ(Audio::LoadCount("Front_Shared"), 1);
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "nothing is loaded")); // the missing bank is not unloaded
    // The theme came from Front_Global, so it stopped when that bank went.
    EXPECT_TRUE(_audio->PlayingClips().empty());
}

TEST_F(AudioBankLoaderTest, TeardownLeavesTheBanksToTheGateway) {
    Ref<Object> holder = Spawn("Sounds");
    holder->SetActive(false); // so its banks are set before its creation runs
    holder->AddComponent<AudioBankLoader>()->Banks = {{"Audio/Global", "Front"}};
    holder->SetActive(true);
    ASSERT_EQ(Audio::LoadCount("Front_Global"), 1);

    _harness.Teardown();
    // Unloading an item that is already gone logs this warning, so the check fails if the loader
    // unloads its bank after the gateway has dropped it.
    EXPECT_FALSE(_log.Contains(LogLevel::Warning, "nothing is loaded"));
    EXPECT_TRUE(Audio::LoadedItems().empty());
}

} // namespace
} // namespace engine::test
