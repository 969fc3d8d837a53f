/*
 * Checks the gateway through which the game posts its sounds, and the sound banks it holds for a
 * run. The static calls put the saved options in front of the audio backend, refusing some actions
 * when an option is off. An instance loads banks for the current hill in Initialise and unloads
 * the same ones when destroyed. The recording backend keeps posts, loads and unloads in order, and
 * the tests compare those lists with the engine's load counts and the log.
 */
#include "audio/InGameAudio.h"

#include "src/data/RecordsFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/test/AudioRecorder.h"

#include <gmock/gmock.h>

#include <utility>

namespace squelbo {
namespace {

using engine::AudioAction;
using engine::LogLevel;
using ::testing::ElementsAreArray;
using AudioType = InGameAudio::AudioType;
using Loads = std::vector<std::pair<std::string, std::string>>; // path, group

class InGameAudioTest : public test::RecordsFixture {
protected:
    // An empty event table is all a bank needs to load.
    static void AddBanks(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            engine::ContentStore::Instance().AddTemplate(path, [](engine::Object& root) {
                root.AddComponent<engine::AudioEventTable>();
            });
        }
    }

    // The gateway is only built here. It loads nothing until the test calls Initialise, which must
    // come after the current hill is chosen.
    engine::Ref<engine::Object> AddGateway(const std::string& name) {
        return harness.Build(name, [](engine::Object& root) { root.AddComponent<InGameAudio>(); });
    }

    // Lists the requests in order, failed ones included, so a fallback shows up as two entries.
    Loads RecordedLoads() const {
        Loads loads;
        for (const auto& load : audio->Loads()) {
            loads.emplace_back(load.Path, load.Group);
        }
        return loads;
    }

    std::vector<std::string> RecordedUnloads() const {
        std::vector<std::string> items;
        for (const auto& unload : audio->Unloads()) {
            // An unload that found nothing to release would still be listed, so its success is
            // checked here for every caller.
            EXPECT_TRUE(unload.Unloaded) << unload.Item;
            items.push_back(unload.Item);
        }
        return items;
    }

    // Installed as a member initialiser, so it is in place before a test body posts or loads
    // anything.
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
};

TEST_F(InGameAudioTest, TheSavedOptionsRefusePlayUnpauseAndSwitchOnly) {
    Start();
    struct Row {
        int Action;
        bool RefusedWhenOff;
    };
    // The raw numbers pin the values of the action enum as well as the rule: 0, 3 and 6 are the
    // actions an option can refuse, and the other five always pass.
    const Row rows[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {6, true}, {7, false}};
    ProgressFlags& options = Save().Progress;
    // The value 2 is neither SFX nor Music, so no option governs it and it must play in all four
    // combinations.
    for (const AudioType type : {AudioType::SFX, AudioType::Music, static_cast<AudioType>(2)}) {
        for (const bool sfxOn : {false, true}) {
            for (const bool musicOn : {false, true}) {
                options._optionSFXOn.Set = sfxOn;
                options._optionMusicOn.Set = musicOn;
                const bool on = type == AudioType::SFX ? sfxOn : type == AudioType::Music ? musicOn : true;
                const std::string context = "type " + std::to_string(static_cast<int>(type)) + ", sfx " +
                                            std::to_string(sfxOn) + ", music " + std::to_string(musicOn);
                EXPECT_EQ(InGameAudio::CanPlayAudio(type), on) << context;

                audio->Clear();
                // The overload without an action is refused like a play.
                EXPECT_EQ(InGameAudio::PostAudioEvent("Splat", type), on) << context;
                EXPECT_EQ(audio->Posts().size(), on ? 1u : 0u) << context;
                for (const Row& row : rows) {
                    // With SFX off, for example, action 1 on an SFX event still posts, while
                    // action 3 returns false and leaves the recorder empty.
                    const bool posts = on || !row.RefusedWhenOff;
                    audio->Clear();
                    const auto action = static_cast<AudioAction>(row.Action);
                    EXPECT_EQ(InGameAudio::PostAudioEvent("Splat", action, 0.5f, nullptr, type), posts)
                        << context << ", action " << row.Action;
                    // Has to be an ASSERT, because Last() is dereferenced next.
                    ASSERT_EQ(audio->Posts().size(), posts ? 1u : 0u) << context << ", action " << row.Action;
                    if (posts) {
                        EXPECT_EQ(audio->Last()->Action, action);
                        EXPECT_EQ(audio->Last()->Param, engine::AudioParam(0.5f));
                    }
                }
            }
        }
    }

    // An accepted post answers as the middleware does, and carries its parent.
    options._optionSFXOn.Set = true;
    engine::Ref<engine::Object> ball = harness.Build("Ball", [](engine::Object&) {});
    EXPECT_TRUE(InGameAudio::PostAudioEvent("Roll", AudioAction::Play, {}, ball.Get(), AudioType::SFX));
    EXPECT_EQ(audio->Last()->ParentName, "Ball");
    // From here the backend refuses, though the option is on. The false result is therefore the
    // backend's answer passed through, also for Stop, which the options never refuse.
    audio->SetAlive(false);
    EXPECT_FALSE(InGameAudio::PostAudioEvent("Roll", AudioType::SFX));
    EXPECT_FALSE(InGameAudio::PostAudioEvent("Roll", AudioAction::Stop, {}, nullptr, AudioType::SFX));
}

TEST_F(InGameAudioTest, WithoutASaveTheOptionsAreAtTheirInitialOn) {
    // Start() has not been called, so no save exists and the options fall back to on.
    ASSERT_EQ(SaveData::Instance(), nullptr);
    EXPECT_TRUE(InGameAudio::CanPlayAudio(AudioType::SFX));
    EXPECT_TRUE(InGameAudio::CanPlayAudio(AudioType::Music));
    EXPECT_TRUE(InGameAudio::PostAudioEvent("FrontendMusic", AudioAction::Play, {}, nullptr, AudioType::Music));
    EXPECT_TRUE(InGameAudio::PostAudioEvent("Splat", AudioType::SFX));
    EXPECT_EQ(audio->Posts().size(), 2u);
}

TEST_F(InGameAudioTest, TheTogglesActAtOnceWhateverTheOptionsSay) {
    Start();
    // A real clip, event and loaded bank are needed so that the tune actually plays; otherwise the
    // empty list of playing clips at the end would prove nothing.
    engine::ContentStore::Instance().AddItem("Sounds/Tune", std::make_shared<engine::AudioClip>("Sounds/Tune", ""));
    engine::ContentStore::Instance().AddTemplate("Sounds/Tunes", [](engine::Object& root) {
        engine::AudioEventDefinition tune;
        tune.Name = "FrontendMusic";
        tune.Bus = engine::AudioBus::Music;
        tune.Clips = {"Sounds/Tune"};
        // Looping keeps the tune from ending by itself before the pause.
        tune.Loop = true;
        root.AddComponent<engine::AudioEventTable>()->Events = {tune};
    });
    ASSERT_TRUE(engine::Audio::LoadTemplate("Sounds/Tunes", "Front"));
    engine::Audio::Post("FrontendMusic");
    ProgressFlags& options = Save().Progress;

    // Argument and saved option disagree on purpose, here and in the next toggle: the toggle obeys
    // its argument and never reads the option.
    InGameAudio::SFXToggled(false); // the option is still on
    EXPECT_EQ(audio->BusVolume(engine::AudioBus::SFX), 0.0f);
    options._optionSFXOn.Set = false;
    InGameAudio::SFXToggled(true); // the option is still off
    EXPECT_EQ(audio->BusVolume(engine::AudioBus::SFX), 1.0f);
    // The volume change is itself a post, and it gets through with the option off because
    // SetVolume is not among the refused actions.
    EXPECT_EQ(audio->Last()->Event, "AllSFX");
    EXPECT_EQ(audio->Last()->Action, AudioAction::SetVolume);

    audio->Clear();
    InGameAudio::MusicToggled(true);
    // Switching music on posts nothing; only switching it off acts, by pausing.
    EXPECT_TRUE(audio->Posts().empty());
    options._optionMusicOn.Set = false;
    InGameAudio::MusicToggled(false);
    ASSERT_EQ(audio->Posts().size(), 1u);
    EXPECT_EQ(audio->Last()->Event, "AllMusic");
    EXPECT_EQ(audio->Last()->Action, AudioAction::Pause);
    EXPECT_TRUE(audio->PlayingClips().empty()); // the tune that played is held
}

TEST_F(InGameAudioTest, ASecondGatewayLogsAndTakesOver) {
    engine::Ref<engine::Object> first = AddGateway("FirstAudio");
    EXPECT_EQ(InGameAudio::Instance(), first->GetComponent<InGameAudio>());
    log.ExpectNoErrors();
    // The newcomer replaces the first as Instance() although an error is logged.
    engine::Ref<engine::Object> second = AddGateway("SecondAudio");
    InGameAudio* newcomer = second->GetComponent<InGameAudio>();
    EXPECT_EQ(InGameAudio::Instance(), newcomer);
    const auto entries = log.Entries();
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(std::ranges::any_of(entries, [](const engine::LogEntry& entry) {
        // The message is matched letter for letter, so the logged text and this one must change
        // together.
        return entry.Message == "Second insatnce of HillObstacle" && entry.Context == "SecondAudio";
    }));

    harness.GetWorld().Destroy(first);
    harness.RunFrames(1);
    EXPECT_EQ(InGameAudio::Instance(), newcomer); // the one leaving was no longer the instance
    harness.GetWorld().Destroy(second);
    harness.RunFrames(1);
    EXPECT_EQ(InGameAudio::Instance(), nullptr);
    EXPECT_TRUE(audio->Unloads().empty()); // neither was initialised, so neither unloads
}

TEST_F(InGameAudioTest, ARunLoadsOneBankPerSlotAndUnloadsTheSameOnItsWayOut) {
    // One run per hill: the bank requests expected in order, then the items expected to be
    // unloaded.
    struct Case {
        int Hill;
        Loads ExpectedLoads;
        std::vector<std::string> ExpectedUnloads;
    };
    // An unloaded item is named by its group, an underscore and the last part of its path:
    // Creature1A in group Audio_-SFX_-Creatures becomes Audio_-SFX_-Creatures_Creature1A. Unloads
    // follow the order of the loads, not the reverse, and a load that failed has no unload.
    const std::vector<Case> cases = {
        {1,
         {{"Sounds/Hill/CommonHillSounds", "Audio_-SFX_-Common"},
          {"Sounds/Hill/HillMusic1", "Audio_-Music"},
          {"Sounds/Obstacles/Rascals/LittleChap", "Audio_-SFX_-Rascals"},
          {"Sounds/Obstacles/Rascals/Rascal1", "Audio_-SFX_-Rascals"},
          {"Sounds/Obstacles/Creatures/Creature1A", "Audio_-SFX_-Creatures"},
          {"Sounds/Obstacles/Creatures/Creature1B", "Audio_-SFX_-Creatures"},
          {"Sounds/Obstacles/Creatures/Creature1A", "Audio_-SFX_-Creatures"},
          {"Sounds/Obstacles/Natives/Native1", "Audio_-SFX_-Natives"},
          {"Sounds/BossMonster/Boss1", "Audio_-SFX_-BossMonster"}},
         {"Audio_-SFX_-Common_CommonHillSounds", "Audio_-Music_HillMusic1", "Audio_-SFX_-Rascals_LittleChap",
          "Audio_-SFX_-Rascals_Rascal1", "Audio_-SFX_-Creatures_Creature1A", "Audio_-SFX_-Creatures_Creature1B",
          "Audio_-SFX_-Creatures_Creature1A", "Audio_-SFX_-Natives_Native1", "Audio_-SFX_-BossMonster_Boss1"}},
        // Hill 2 has no music of its own: its load fails and the common tune stands in.
        {2,
         {{"Sounds/Hill/CommonHillSounds", "Audio_-SFX_-Common"},
          {"Sounds/Hill/HillMusic2", "Audio_-Music"},
          {"Sounds/Hill/CommonHillMusic", "Audio_-Music"},
          {"Sounds/Obstacles/Creatures/Creature1B", "Audio_-SFX_-Creatures"},
          {"Sounds/BossMonster/Boss1", "Audio_-SFX_-BossMonster"}},
         {"Audio_-SFX_-Common_CommonHillSounds", "Audio_-Music_CommonHillMusic", "Audio_-SFX_-Creatures_Creature1B",
          "Audio_-SFX_-BossMonster_Boss1"}},
    };
    // HillMusic2 is left out, which is what makes hill 2's own music fail to load.
    AddBanks({"Sounds/Hill/CommonHillSounds", "Sounds/Hill/HillMusic1", "Sounds/Hill/CommonHillMusic",
              "Sounds/Obstacles/Rascals/LittleChap", "Sounds/Obstacles/Rascals/Rascal1",
              "Sounds/Obstacles/Creatures/Creature1A", "Sounds/Obstacles/Creatures/Creature1B",
              "Sounds/Obstacles/Natives/Native1", "Sounds/BossMonster/Boss1"});
    AddHill(1, Unlocked, [](HillDefinition& hill) {
        hill.RascalSlots = {{"LittleChap", 0}, {"Rascal1", 1}};
        // Creature1A fills two slots that differ only in their number. Loads are not merged by
        // name, so its bank is loaded twice and must be unloaded twice.
        hill.CreatureSlots = {{"Creature1A", 0}, {"Creature1B", 0}, {"Creature1A", 1}};
        hill.NativeSlots = {"Native1"};
        hill.BossMonsterName = "Boss1";
    });
    AddHill(2, Unlocked, [](HillDefinition& hill) {
        hill.CreatureSlots = {{"Creature1B", 2}};
        // With no native slots no native bank is requested at all.
        hill.NativeSlots = {};
        hill.BossMonsterName = "Boss1";
    });
    Start();

    for (const Case& c : cases) {
        // Initialise reads the current hill's definition, so the hill is set before the gateway is
        // built and initialised.
        current->SetID(c.Hill);
        audio->Clear();
        // Clearing the log for each case lets the error counts below belong to one hill.
        log.Clear();
        engine::Ref<engine::Object> run = AddGateway("InGameAudio");
        InGameAudio& gateway = *run->GetComponent<InGameAudio>();
        gateway.Initialise();
        EXPECT_TRUE(gateway.Initialised());
        EXPECT_EQ(gateway.Defintion(), current->Definition());
        EXPECT_EQ(gateway.BossAudioName(), "Boss1");
        EXPECT_THAT(RecordedLoads(), ElementsAreArray(c.ExpectedLoads)) << "hill " << c.Hill;
        // Loads are counted per item: hill 1's two Creature1A slots give 2, and hill 2 has no such
        // slot and gives 0.
        EXPECT_EQ(engine::Audio::LoadCount("Audio_-SFX_-Creatures_Creature1A"), c.Hill == 1 ? 2 : 0);

        harness.GetWorld().Destroy(run);
        // Destruction takes effect during a frame, and the unloads happen with it.
        harness.RunFrames(1);
        EXPECT_EQ(InGameAudio::Instance(), nullptr);
        EXPECT_THAT(RecordedUnloads(), ElementsAreArray(c.ExpectedUnloads)) << "hill " << c.Hill;
        // Empty only if every counted load was matched, so a single unload of Creature1A for hill
        // 1 would fail here.
        EXPECT_TRUE(engine::Audio::LoadedItems().empty()) << "hill " << c.Hill;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "hill " << c.Hill;
        // Hill 2's one error is the failed load of its own music.
        EXPECT_EQ(log.Count(LogLevel::Error), c.Hill == 1 ? 0 : 1) << "hill " << c.Hill;
    }
    // The log still holds hill 2's entries, since it is cleared only at the start of a case.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio template 'Sounds/Hill/HillMusic2' couldn't be loaded"));
}

TEST_F(InGameAudioTest, WithoutACurrentHillOnlyTheCommonSoundsAndMusicLoad) {
    AddBanks({"Sounds/Hill/CommonHillSounds", "Sounds/Hill/CommonHillMusic"});
    // No hill was added and Start() was not called, so the gateway finds no definition. It goes
    // straight to the common music without first trying a hill's own tune.
    engine::Ref<engine::Object> run = AddGateway("InGameAudio");
    run->GetComponent<InGameAudio>()->Initialise();
    EXPECT_EQ(run->GetComponent<InGameAudio>()->Defintion(), nullptr);
    EXPECT_THAT(RecordedLoads(), ElementsAreArray(Loads{{"Sounds/Hill/CommonHillSounds", "Audio_-SFX_-Common"},
                                                        {"Sounds/Hill/CommonHillMusic", "Audio_-Music"}}));
    // The missing hill costs a single error, logged under the gateway object's name.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().back().Context, "InGameAudio");

    harness.GetWorld().Destroy(run);
    harness.RunFrames(1);
    EXPECT_THAT(RecordedUnloads(), ElementsAreArray({"Audio_-SFX_-Common_CommonHillSounds", "Audio_-Music_CommonHillMusic"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(InGameAudioTest, InitialisingAgainLetsGoOfTheEarlierLoads) {
    AddBanks({"Sounds/Hill/CommonHillSounds", "Sounds/Hill/CommonHillMusic"});
    engine::Ref<engine::Object> run = AddGateway("InGameAudio");
    run->GetComponent<InGameAudio>()->Initialise();
    run->GetComponent<InGameAudio>()->Initialise();
    // The second call releases the first call's banks, so the count is 1 and not 2. Were it 2, the
    // one unload at destruction would leave the bank loaded.
    EXPECT_EQ(engine::Audio::LoadCount("Audio_-SFX_-Common_CommonHillSounds"), 1);
    harness.GetWorld().Destroy(run);
    harness.RunFrames(1);
    EXPECT_TRUE(engine::Audio::LoadedItems().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(InGameAudioTest, AtShutdownTheRunLeavesItsBanksToTheMiddleware) {
    AddBanks({"Sounds/Hill/CommonHillSounds", "Sounds/Hill/CommonHillMusic"});
    // The gateway is initialised and left alive, so the teardown below is what ends it.
    AddGateway("InGameAudio")->GetComponent<InGameAudio>()->Initialise();
    // Drops what Initialise logged, so the count below covers the shutdown alone.
    log.Clear();
    harness.Teardown();
    // Unlike a destroy during play, ending the engine triggers no unload from the gateway, though
    // its banks are still loaded.
    EXPECT_TRUE(audio->Unloads().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo
