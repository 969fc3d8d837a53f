// Checks the shipped sound banks and the common UI atlas against what the game loads, posts and
// draws, so a renamed bank, event, clip or sprite fails here rather than as silence or a blank
// button in play.
#include "HillFixture.h"
#include "audio/AudioListenerController.h"
#include "audio/AvalancheAudio.h"
#include "audio/GameEventsAudio.h"
#include "audio/MusicController.h"
#include "ball/Tumbix.h"
#include "ball/TumbixFlame.h"
#include "content/HillDatabase.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleBounceGroundMouth.h"
#include "quib/QuibController.h"
#include "ui/AnimatedSprite.h"
#include "src/ShippedGame.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::AudioEventDefinition;
using engine::AudioEventTable;
using engine::ContentStore;
using engine::LogLevel;

// Works out from the hill and obstacle databases which sound banks are loaded together, then looks
// up event names in their tables and expects each to be found once. HillBanks gives a hill's own
// banks, LoadedOn puts the start-up bank in front of them, and Defining returns the banks in such
// a list that hold an event, so a size of 0 means missing and 2 means a clash. Other tests read
// the clips' wave data, build the run scenes and compare the sprite list with its picture. The
// fixture fills both databases before a test body runs and captures the log.
constexpr const char* GlobalBank = "Sounds/Global/GlobalSounds";
// HillBanks leaves this out: it defines the same InGameMusic event as each hill's own music bank,
// so loading both would define that event twice.
constexpr const char* CommonHillMusic = "Sounds/Hill/CommonHillMusic";

// The banks the gateway loads for a hill, once each: the common sounds, the hill's music, and
// one per mould in a rascal, creature or native slot, then the boss's.
std::vector<std::string> HillBanks(const HillDefinition& hill) {
    // The ID goes straight into the path, so a hill with ID 3 gets Sounds/Hill/HillMusic3.
    std::vector<std::string> banks{"Sounds/Hill/CommonHillSounds", "Sounds/Hill/HillMusic" + std::to_string(hill.ID)};
    // Slots may repeat a mould. A path listed twice would make Defining count its events twice and
    // fail the once-only checks, so a path already in the list is skipped.
    const auto add = [&banks](const std::string& path) {
        if (std::find(banks.begin(), banks.end(), path) == banks.end()) {
            banks.push_back(path);
        }
    };
    for (const CastId& slot : hill.RascalSlots) {
        add("Sounds/Obstacles/Rascals/" + slot.MouldName);
    }
    for (const CastId& slot : hill.CreatureSlots) {
        add("Sounds/Obstacles/Creatures/" + slot.MouldName);
    }
    for (const std::string& native : hill.NativeSlots) {
        add("Sounds/Obstacles/Natives/" + native);
    }
    add("Sounds/BossMonster/" + hill.BossMonsterName);
    return banks;
}

// Every mould a hill can spawn.
std::set<std::string> HillMoulds(const HillDefinition& hill) {
    // Traps are included here although HillBanks adds no bank for them, so the events a trap names
    // have to come from one of the other banks. The set drops moulds that fill several slots.
    std::set<std::string> moulds(hill.TrapSlots.begin(), hill.TrapSlots.end());
    moulds.insert(hill.NativeSlots.begin(), hill.NativeSlots.end());
    for (const auto* slots : {&hill.CreatureSlots, &hill.RascalSlots}) {
        for (const CastId& slot : *slots) {
            moulds.insert(slot.MouldName);
        }
    }
    return moulds;
}

// Joins the event's plain clips and those of each switch, so that a sound reached only through a
// switch is checked too. Duplicates are kept.
std::vector<std::string> ClipsOf(const AudioEventDefinition& event) {
    std::vector<std::string> clips = event.Clips;
    for (const engine::AudioSwitchClips& entry : event.Switches) {
        clips.insert(clips.end(), entry.Clips.begin(), entry.Clips.end());
    }
    return clips;
}

class AudioBankContentTest : public ::testing::Test {
protected:
    // The harness comes first because both databases are built through it. The pointers kept are
    // plain ones and do not keep the databases alive.
    AudioBankContentTest() : harness(ShippedGameConfig()) {
        hills = test::MakeHillDatabase(harness);
        harness.Build("ObstacleDatabase", [&](engine::Object& root) { obstacles = root.AddComponent<ObstacleDatabase>().Get(); });
    }

    // The bank's event table; null (with a failure) when the bank or its table is missing.
    const AudioEventTable* Table(const std::string& path) {
        const std::shared_ptr<engine::Template> bank = ContentStore::Instance().Load<engine::Template>(path);
        if (bank == nullptr || bank->Root() == nullptr) {
            // ADD_FAILURE records the problem and lets the method return null, where ASSERT would
            // need a method without a return value. Callers must test for null before using the
            // table.
            ADD_FAILURE() << "no bank " << path;
            return nullptr;
        }
        // The table returned is part of the bank, so the fixture keeps a share of the template for
        // as long as the test runs. Asking again for the same bank only adds another share.
        held.push_back(bank);
        const AudioEventTable* table = bank->Root()->GetComponent<AudioEventTable>();
        if (table == nullptr) {
            ADD_FAILURE() << path << " has no AudioEventTable";
        }
        return table;
    }

    // Which of the banks define the event.
    std::vector<std::string> Defining(const std::vector<std::string>& banks, const std::string& event) {
        std::vector<std::string> found;
        for (const std::string& bank : banks) {
            const AudioEventTable* table = Table(bank);
            // A null table has already been reported by Table, so it is passed over. The result
            // counts banks, not definitions: two entries of one name inside the same bank count
            // once here.
            if (table != nullptr && table->Find(event) != nullptr) {
                found.push_back(bank);
            }
        }
        return found;
    }

    // Everything loaded during a run on the hill: the start-up bank and the hill's own.
    std::vector<std::string> LoadedOn(const HillDefinition& hill) {
        std::vector<std::string> banks{GlobalBank};
        const std::vector<std::string> own = HillBanks(hill);
        banks.insert(banks.end(), own.begin(), own.end());
        return banks;
    }

    std::vector<const HillDefinition*> Hills() const {
        std::vector<const HillDefinition*> all;
        // Hills are asked for by index from 0, which is separate from the ID that goes into bank
        // names.
        for (int i = 0; i < HillDatabase::NumHills(); ++i) {
            all.push_back(hills->GetDefintionFromIndex(i));
        }
        return all;
    }

    // Declared ahead of the harness so that it is built first and destroyed last; messages logged
    // while the harness and databases are set up are counted as well.
    engine::test::LogCapture log;
    engine::test::Harness harness;
    HillDatabase* hills = nullptr;
    ObstacleDatabase* obstacles = nullptr;
    std::vector<std::shared_ptr<engine::Template>> held;
};

TEST_F(AudioBankContentTest, EveryBankAShippedHillLoadsExistsAndItsClipsAreSoundsOfOneForm) {
    // Pins the number of hills, since the loops below would check next to nothing if the database
    // were empty.
    ASSERT_EQ(HillDatabase::NumHills(), 5);
    // A set, because hills share banks and each needs reading only once. The common music bank is
    // added by hand as HillBanks does not name it.
    std::set<std::string> banks{GlobalBank, CommonHillMusic};
    for (const HillDefinition* hill : Hills()) {
        const std::vector<std::string> own = HillBanks(*hill);
        banks.insert(own.begin(), own.end());
    }
    for (const std::string& bank : banks) {
        const AudioEventTable* table = Table(bank);
        if (table == nullptr) {
            continue;
        }
        for (const AudioEventDefinition& event : table->Events) {
            // The plain clip list must be filled even for an event that also has switches.
            EXPECT_FALSE(event.Clips.empty()) << bank << " " << event.Name;
            for (const std::string& clip : ClipsOf(event)) {
                const auto sound = ContentStore::Instance().Load<engine::AudioClip>(clip);
                // A missing clip is noted and the loop goes on to the next; an unreadable one ends
                // the whole test at the ASSERT below.
                if (sound == nullptr) {
                    ADD_FAILURE() << bank << " " << event.Name << " names the missing clip " << clip;
                    continue;
                }
                std::string reason;
                // The clip is read from its file on disk to get at its rate and channel count;
                // reason comes back from the reader to explain a failure.
                const auto wav = engine::WavFile::Read(sound->FilePath(), reason);
                ASSERT_TRUE(wav) << clip << ": " << reason;
                EXPECT_EQ(wav->SampleRate(), 22050) << clip;
                EXPECT_EQ(wav->Channels(), 1) << clip;
            }
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioBankContentTest, EveryEventAMonsterNamesIsDefinedOnceOnTheHillsThatUseIt) {
    // Moulds that fill a slot on at least one hill. The loop below uses it to tell a mould that
    // belongs to certain hills from one that has no slot anywhere.
    std::set<std::string> inSlots;
    for (const HillDefinition* hill : Hills()) {
        const std::set<std::string> moulds = HillMoulds(*hill);
        inSlots.insert(moulds.begin(), moulds.end());
    }
    int checked = 0;
    for (const auto& ref : obstacles->ObstacleDefinitions()) {
        const ObstacleDefinition& definition = *ref;
        const std::string mould = definition.GetObject().Name();
        for (const std::string* event : {&definition.EmergeAudioEvent, &definition.LifeTimeAudioEvent,
                                         &definition.BounceAudioEvent, &definition.SquashAudio}) {
            if (event->empty()) {
                continue;
            }
            ++checked;
            // A mould without a slot (LoveBug stands in for the little chap) may turn up on any hill.
            for (const HillDefinition* hill : Hills()) {
                // A mould in the slots of hills 1 and 2 alone is checked on those two and skipped
                // on the other three; a mould in no slot is never skipped and is checked on all
                // five.
                if (inSlots.count(mould) != 0 && HillMoulds(*hill).count(mould) == 0) {
                    continue;
                }
                EXPECT_EQ(Defining(LoadedOn(*hill), *event).size(), 1u)
                    << mould << "'s " << *event << " on hill " << hill->ID;
            }
        }
    }
    // Guards against an empty database or blank event names, with which the loops would pass
    // without a single check.
    EXPECT_GT(checked, 0);
}

TEST_F(AudioBankContentTest, EventsTheGamePostsAreDefinedOnceWhereTheyAreLoaded) {
    // Posted outside a run, when only the start-up bank is loaded: the world map's and the prize
    // machine's among them.
    for (const char* event : {MusicController::FrontendMusicEvent, "TransitionOn", "HillComplete", "MapScreenActivate",
                              "HillSelect", "HillGrow", "Trumpet", "ButtonIn", "ButtonOut", "QuibHatOut",
                              "QuibNoseSuccess", "QuibNoseFail", "QuibNotEnoughClay", "QuibVeryHappy",
                              "ButtonBecomesActive", "QuibSpin", "QuibMouthOpen", "QuibMouthClose"}) {
        EXPECT_EQ(Defining({GlobalBank}, event).size(), 1u) << event;
    }
    // The prize machine posts "Quib" and the name of every flip-book it starts.
    std::set<std::string> animations;
    for (const auto& flipBook : ContentStore::Instance().LoadAll<engine::Template>(QuibController::SpriteAnimResourcesPath)) {
        const AnimatedSprite* sprite = flipBook->Root()->GetComponent<AnimatedSprite>();
        ASSERT_NE(sprite, nullptr) << flipBook->Name();
        for (const SpriteAnimationData& anim : sprite->Anims) {
            animations.insert(anim.Name);
        }
    }
    // An empty set would let the next loop pass unchecked, so two names that must be there are
    // looked for first.
    EXPECT_TRUE(animations.contains("HatIn") && animations.contains("Idle4Off")) << "the machine's flip-books did not load";
    for (const std::string& animation : animations) {
        // The animation HatIn, for example, needs an event called QuibHatIn.
        EXPECT_EQ(Defining({GlobalBank}, "Quib" + animation).size(), 1u) << "Quib" << animation;
    }
    // The map's air plays from entering the map until leaving it, on the effects bus that the
    // sound option silences.
    const AudioEventTable* global = Table(GlobalBank);
    ASSERT_NE(global, nullptr);
    const AudioEventDefinition* ambience = global->Find("MapScreenActivate");
    ASSERT_NE(ambience, nullptr);
    EXPECT_TRUE(ambience->Loop);
    EXPECT_EQ(ambience->Bus, engine::AudioBus::SFX);
    // The pause menu's panels swoosh in and out through one event's two switches.
    const AudioEventDefinition* transition = global->Find("TransitionOn");
    ASSERT_NE(transition, nullptr);
    std::vector<std::string> transitionSwitches;
    for (const auto& entry : transition->Switches) {
        transitionSwitches.push_back(entry.Switch);
    }
    EXPECT_EQ(transitionSwitches, (std::vector<std::string>{"TransitionOn", "TransitionOff"}));
    // Names taken from a class constant follow a change to it; the quoted ones must be changed
    // here by hand.
    const std::vector<std::string> runEvents{std::string(Tumbix::AudioEventTumbixRoll),
                                             std::string(Tumbix::AudioEventObstacleBounce),
                                             std::string(Tumbix::AudioEventObstacleSquash),
                                             std::string(Tumbix::AudioEventTumbixSquash),
                                             std::string(ObstacleBounceGroundMouth::AudioEventMunch),
                                             MusicController::InGameMusicEvent,
                                             "Gouge",
                                             "GougeEnd",
                                             "SplatHit",
                                             "SplatFinger",
                                             std::string(TumbixFlame::AudioEventFlameOn),
                                             std::string(TumbixFlame::AudioEventFlameLoop),
                                             std::string(TumbixFlame::AudioEventFlameFade),
                                             std::string(GameEventsAudio::WhooshAudioEventName),
                                             std::string(GameEventsAudio::FlyStartAudioEventName),
                                             std::string(GameEventsAudio::CameraZoomAudioEventName),
                                             std::string(GameEventsAudio::PowerPlayLaunchEventName),
                                             std::string(GameEventsAudio::JacketEventName),
                                             std::string(GameEventsAudio::SquashEventName),
                                             std::string(GameEventsAudio::BestScoreEventName),
                                             std::string(GameEventsAudio::FlickBoostEventName),
                                             std::string(GameEventsAudio::GameOverEventName),
                                             std::string(GameEventsAudio::HeartCollectedEventName),
                                             std::string(GameEventsAudio::HeartBrokenEventName),
                                             std::string(GameEventsAudio::HeartsMatchedEventName),
                                             std::string(AvalancheAudio::EventName),
                                             // The run screens': the quest card, the counters, the
                                             // hearts' conversion and the results' zooms.
                                             "QuestTrumpet",
                                             "QuestFailed",
                                             "CountClay",
                                             "PrizeBar",
                                             "ClayConvert",
                                             "ZoomIn",
                                             "ZoomOut",
                                             // The boss's, from the boss bank of each hill.
                                             "BossWalk",
                                             "HitBoss",
                                             "BossLanded"};
    for (const HillDefinition* hill : Hills()) {
        const std::vector<std::string> loaded = LoadedOn(*hill);
        for (const std::string& event : runEvents) {
            EXPECT_EQ(Defining(loaded, event).size(), 1u) << event << " on hill " << hill->ID;
        }
        // No event of the run is defined by two banks loaded together.
        std::map<std::string, std::string> definedBy;
        for (const std::string& bank : loaded) {
            const AudioEventTable* table = Table(bank);
            // The conditional yields a temporary vector, empty for a null table and otherwise a
            // copy of its events, which range-for keeps alive until the loop ends.
            for (const AudioEventDefinition& event : table == nullptr ? std::vector<AudioEventDefinition>{} : table->Events) {
                // Covers every event in the loaded tables, not just those listed above. emplace
                // keeps the first bank for a name and reports false for a later one, so the
                // message can name both banks; a name repeated inside one bank fails too.
                const auto [at, added] = definedBy.emplace(event.Name, bank);
                EXPECT_TRUE(added) << event.Name << " in " << bank << " and " << at->second;
            }
        }
    }
    // The size switches the ball sets.
    const AudioEventTable* common = Table("Sounds/Hill/CommonHillSounds");
    ASSERT_NE(common, nullptr);
    // Each literal becomes a std::string so that the suffix can be appended: TumbixRoll must have
    // TumbixRollSmall, TumbixRollMedium and TumbixRollLarge, in that order.
    for (const std::string event : {"TumbixRoll", "BounceObstacle", "SquashObstacle"}) {
        const AudioEventDefinition* found = common->Find(event);
        ASSERT_NE(found, nullptr) << event;
        std::vector<std::string> switches;
        for (const auto& entry : found->Switches) {
            switches.push_back(entry.Switch);
        }
        EXPECT_EQ(switches, (std::vector<std::string>{event + "Small", event + "Medium", event + "Large"}));
    }
    // The switches the run sets before playing the zoom and the flick, every flick grade's
    // among them.
    const auto switchesOf = [common](std::string_view event) {
        std::vector<std::string> switches;
        const AudioEventDefinition* found = common->Find(std::string(event));
        for (const auto& entry : found == nullptr ? std::vector<engine::AudioSwitchClips>{} : found->Switches) {
            switches.push_back(entry.Switch);
        }
        return switches;
    };
    EXPECT_EQ(switchesOf(GameEventsAudio::CameraZoomAudioEventName),
              (std::vector<std::string>{"CameraZoomIn", "CameraZoomOut"}));
    // Built from the enum through the game's own naming function, in the order weak to final that
    // the table must follow. A grade without its switch, or a spare switch, makes the lists
    // differ.
    std::vector<std::string> grades;
    for (const FlickAudio grade : {FlickAudio::Weak, FlickAudio::Medium, FlickAudio::Strong, FlickAudio::Final}) {
        grades.emplace_back(GameEventsAudio::FlickSwitch(grade));
    }
    EXPECT_EQ(switchesOf(GameEventsAudio::FlickBoostEventName), grades);

    // Sounds that last as long as what makes them loop until stopped: the flame's roar, the
    // flight's wind, the avalanche's rumble; the rumble is heard from where the front is.
    for (const std::string_view event : {TumbixFlame::AudioEventFlameLoop, GameEventsAudio::FlyStartAudioEventName,
                                         AvalancheAudio::EventName, std::string_view("CountClay")}) {
        const AudioEventDefinition* found = common->Find(std::string(event));
        ASSERT_NE(found, nullptr) << event;
        EXPECT_TRUE(found->Loop) << event;
    }
    // The loop above has already asserted that this event exists, so the result of Find can be
    // used directly.
    EXPECT_TRUE(common->Find(std::string(AvalancheAudio::EventName))->Spatial);
    // Each boss walks where it stands until its walk is stopped.
    for (const HillDefinition* hill : Hills()) {
        const AudioEventTable* boss = Table("Sounds/BossMonster/" + hill->BossMonsterName);
        // A missing table and a missing event both end as a null walk, so the one ASSERT covers
        // them.
        const AudioEventDefinition* walk = boss == nullptr ? nullptr : boss->Find("BossWalk");
        ASSERT_NE(walk, nullptr) << hill->BossMonsterName;
        EXPECT_TRUE(walk->Loop && walk->Spatial) << hill->BossMonsterName;
    }
}

TEST_F(AudioBankContentTest, EveryRunSceneHearsItsEventsAndTheAvalancheApartFromTheListener) {
    for (const char* scene : {"hillgeneric", "hillgeneric_PC", "hillgeneric_PC_Demo"}) {
        std::string error;
        const auto roots = ContentStore::Instance().BuildScene(scene, error);
        // has_value is tested first, so size is only read when the build gave roots. Exactly one
        // root is required because the searches below cover only the front one.
        ASSERT_TRUE(roots.has_value() && roots->size() == 1) << scene << ": " << error;
        const engine::Object& root = *roots->front();
        EXPECT_EQ(root.GetComponentsInChildren<GameEventsAudio>(true).size(), 1u) << scene;
        const std::vector<AudioListenerController*> listeners = root.GetComponentsInChildren<AudioListenerController>(true);
        const std::vector<AvalancheAudio*> avalanches = root.GetComponentsInChildren<AvalancheAudio>(true);
        ASSERT_EQ(listeners.size(), 1u) << scene;
        ASSERT_EQ(avalanches.size(), 1u) << scene;
        const engine::Object& listener = listeners.front()->GetObject();
        const engine::Object& avalanche = avalanches.front()->GetObject();
        EXPECT_NE(listener.GetComponent<engine::AudioListener>(), nullptr) << scene;
        // The listener's moves must not carry the rumble, which is placed at the front.
        EXPECT_FALSE(&avalanche == &listener || avalanche.IsDescendantOf(listener)) << scene;
        // The built scene is taken out of the world before the next is built, so that the three
        // variants do not pile up in it.
        harness.GetWorld().DestroyImmediateInert(roots->front());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioBankContentTest, InGameMusicIsOnlyInTheHillMusicBanks) {
    std::vector<std::string> found;
    // Scans everything stored under Sounds, so a bank no hill loads is caught too. A template
    // without a root or a table is passed over instead of failing, unlike in Table.
    for (const auto& bank : ContentStore::Instance().LoadAll<engine::Template>("Sounds")) {
        const AudioEventTable* table = bank->Root() == nullptr ? nullptr : bank->Root()->GetComponent<AudioEventTable>();
        if (table != nullptr && table->Find(MusicController::InGameMusicEvent) != nullptr) {
            found.push_back(bank->Path());
        }
    }
    std::vector<std::string> expected;
    for (const HillDefinition* hill : Hills()) {
        expected.push_back("Sounds/Hill/HillMusic" + std::to_string(hill->ID));
    }
    expected.push_back(CommonHillMusic);
    // Only the expected list is sorted, so found must already come from LoadAll in path order.
    // CommonHillMusic, added last, moves to the front because C sorts before H.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    const AudioEventTable* common = Table(CommonHillMusic);
    const AudioEventTable* first = Table("Sounds/Hill/HillMusic1");
    ASSERT_TRUE(common != nullptr && first != nullptr);
    EXPECT_EQ(common->Find("InGameMusic")->Clips, first->Find("InGameMusic")->Clips);
    EXPECT_EQ(common->Find("InGameMusic")->Bus, engine::AudioBus::Music);
}

TEST_F(AudioBankContentTest, TheCommonAtlasListsEveryScreenSpriteAndMatchesItsPicture) {
    const auto list = ContentStore::Instance().Load<engine::WidgetAtlasSpriteList>("GUI/Atlases/Common");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Problem(), "");
    // The same path is asked for again as another type: the sprite list and its picture share one
    // name, and their sizes must agree.
    const auto picture = ContentStore::Instance().Load<engine::Texture>("GUI/Atlases/Common");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(list->Width(), picture->Width());
    EXPECT_EQ(list->Height(), picture->Height());

    std::map<std::string, engine::Rect> sprites;
    for (const auto& sprite : list->Sprites()) {
        // If a name occurs twice, the later rectangle replaces the earlier one and is the one
        // checked.
        sprites[sprite.Name] = sprite.Rect;
    }
    // ASSERT returns from the lambda alone, so a missing sprite is reported and the following ones
    // are still checked. The size is compared, the position is not.
    const auto expect = [&sprites](const std::string& name, float width, float height) {
        const auto found = sprites.find(name);
        ASSERT_NE(found, sprites.end()) << name;
        EXPECT_EQ(found->second.Size(), (engine::Vector2{width, height})) << name;
    };
    expect("ButtonIdle", 256, 96);
    expect("PanelCard", 512, 320);
    for (int i = 1; i <= 3; ++i) {
        // The fixed 0 makes names such as ButtonPress01, which holds only while the counter has
        // one digit; the splats below run from 01 to 08.
        expect("ButtonPress0" + std::to_string(i), 256, 96);
        expect("ButtonRelease0" + std::to_string(i), 256, 96);
    }
    for (int i = 1; i <= 8; ++i) {
        expect("SplatIn0" + std::to_string(i), 256, 256);
        expect("SplatOut0" + std::to_string(i), 256, 256);
    }
}

// The story's music and timed effects are loaded only for the world map's visit, each event from
// the one bank the story loads; a second definition anywhere would make which plays depend on the
// load order. The lengths are what the story's cues are timed against.
TEST_F(AudioBankContentTest, TheStoryEventsAreEachDefinedOnceInTheirOwnBank) {
    // One row per story event. Bank is the only bank allowed to define the event, and Seconds is
    // the length its single clip must have.
    struct Expected {
        const char* Event;
        const char* Bank;
        engine::AudioBus Bus;
        bool Loop;
        float Seconds;
    };
    const Expected story[] = {
        {"StoryMusic", "Sounds/Story/StoryMusic", engine::AudioBus::Music, true, 16},
        {"StoryCompleteMusic", "Sounds/Story/StoryCompleteMusic", engine::AudioBus::Music, false, 12},
        {"StoryWhoosh", "Sounds/Story/StorySFX", engine::AudioBus::SFX, false, 0.6f},
        {"StoryPop", "Sounds/Story/StorySFX", engine::AudioBus::SFX, false, 0.2f},
        {"StoryRumble", "Sounds/Story/StorySFX", engine::AudioBus::SFX, true, 3},
        {"StorySquelch", "Sounds/Story/StorySFX", engine::AudioBus::SFX, false, 0.4f},
        {"StoryCheer", "Sounds/Story/StorySFX", engine::AudioBus::SFX, false, 1.2f},
    };
    std::map<std::string, std::vector<std::string>> defining;
    for (const auto& bank : ContentStore::Instance().LoadAll<engine::Template>("Sounds")) {
        const AudioEventTable* table = bank->Root() == nullptr ? nullptr : bank->Root()->GetComponent<AudioEventTable>();
        for (const Expected& expected : story) {
            if (table != nullptr && table->Find(expected.Event) != nullptr) {
                defining[expected.Event].push_back(bank->Path());
            }
        }
    }
    for (const Expected& expected : story) {
        // operator[] makes an empty list for an event no bank defines, so a missing event fails
        // the comparison just as a second bank does.
        EXPECT_EQ(defining[expected.Event], std::vector<std::string>{expected.Bank}) << expected.Event;
        const AudioEventTable* table = Table(expected.Bank);
        const AudioEventDefinition* event = table == nullptr ? nullptr : table->Find(expected.Event);
        if (event == nullptr) {
            continue;
        }
        EXPECT_EQ(event->Bus, expected.Bus) << expected.Event;
        EXPECT_EQ(event->Loop, expected.Loop) << expected.Event;
        // One clip exactly, so that the length checked below is the length that plays.
        ASSERT_EQ(event->Clips.size(), 1u) << expected.Event;
        const auto clip = ContentStore::Instance().Load<engine::AudioClip>(event->Clips.front());
        ASSERT_NE(clip, nullptr) << expected.Event;
        std::string reason;
        const auto wav = engine::WavFile::Read(clip->FilePath(), reason);
        ASSERT_TRUE(wav) << event->Clips.front() << ": " << reason;
        EXPECT_EQ(wav->SampleRate(), 22050) << expected.Event;
        EXPECT_EQ(wav->Channels(), 1) << expected.Event;
        // The tolerance of 0.001 seconds is about 22 samples at 22050 a second, enough for a
        // length rounded to whole samples.
        EXPECT_NEAR(wav->Seconds(), expected.Seconds, 0.001) << expected.Event;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace squelbo
