// The story sequences as a player meets them, headless from "Boot" with the shipped content on the
// touch build: the story on a first start with its music and timed sounds, a first run recorded to
// the analytics file, the hill intro on the next start, the completion once every boss has fallen,
// and the back key skipping the story. The services answer as this build does: no web request,
// dialogue or page ever.
//
// The frames are worked out from the shipped clips at 1/30 s a frame. Clocks add the frame time in
// single precision, a little short of a whole second every 30 frames, so a clip of 2 s runs 61
// frames and one of 12 s runs 360; a time on a frame's boundary is passed in the frame after it
// where the sum falls short (FramesToPass).
#include "src/shell/ScenarioFixture.h"
#include "support/ScriptedPlayer.h"

#include "content/LockState.h"
#include "data/HillData.h"
#include "data/SaveCipher.h"
#include "frontend/FrontendWorldController.h"
#include "quib/QuibController.h"
#include "story/StoryController.h"
#include "tutorials/Tutorial.h"
#include "tutorials/TutorialDatabase.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/FakeDialog.h"
#include "engine/test/FakeHttp.h"
#include "engine/test/FakeReview.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using StoryState = StoryController::State;
using engine::AudioAction;

// The shipped story content.
constexpr float PreambleSeconds = 2.0f;  // "Preamble01", the title card coming in
constexpr float MainSeconds = 12.0f;     // "MainStory01", the six picture cards
constexpr float CompleteSeconds = 8.0f;  // "Finalcomplete01"
constexpr float ResetSeconds = 0.75f;    // the world map's reset before it may run
const engine::Colour DayColour{0.72f, 0.88f, 1.0f, 1.0f}; // the backdrop's last key

// Frames of 1/30 s until a clock that adds them in single precision reaches `seconds` (`strictly`:
// passes it).
int FramesToPass(float seconds, bool strictly = true) {
    const float frame = 1.0f / 30.0f;
    float clock = 0;
    int frames = 0;
    while (strictly ? !(clock > seconds) : !(clock >= seconds)) {
        clock += frame;
        ++frames;
    }
    return frames;
}

// A clip started in frame F takes its first step in F's animation pass, so it has ended by the
// next frame's update after this many frames.
int ClipFrames(float seconds) { return FramesToPass(seconds, false); }

class StoryScenarioTest : public ScenarioFixture {
protected:
    StoryScenarioTest() : ScenarioFixture("Touch") {
        KeepTutorials();
        player.KeepTutorials();
        InstallServices();
    }

    // The fakes and the sink belong to one engine, so each start gets its own.
    void InstallServices() {
        http = engine::test::FakeHttp::Install();
        review = engine::test::FakeReview::Install();
        dialog = engine::test::FakeDialog::Install();
        sink = std::make_shared<engine::JsonLinesAnalyticsSink>(AnalyticsPath());
        engine::Analytics::SetSink(sink);
    }

    void StartAgain() override {
        simulated += engine::Time::NowDouble();
        ScenarioFixture::StartAgain();
        // The player plays through the new engine's input.
        std::destroy_at(&player);
        std::construct_at(&player, harness, *input);
        player.KeepTutorials();
        InstallServices();
    }

    std::string AnalyticsPath() const { return dataFolder.Path + "/analytics.jsonl"; }

    // Every line written so far, without its time, which is the fixed clock's.
    std::vector<nlohmann::json> AnalyticsLines() {
        sink->Flush();
        std::vector<nlohmann::json> lines;
        const std::string text = engine::Files::ReadAll(AnalyticsPath()).Bytes;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            std::optional<nlohmann::json> line = engine::Json::Parse(text.substr(start, end - start));
            EXPECT_TRUE(line.has_value());
            if (line) {
                EXPECT_EQ(line->value("utc", ""), "2024-01-01T00:00:00Z");
                line->erase("utc");
                lines.push_back(*line);
            }
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    // The save file as written, in its stored form, and as the game reads it.
    nlohmann::json SavedJson() const {
        const std::optional<std::string> plain = SaveCipher::Decipher(engine::Files::ReadAll(SaveData::SavePath()).Bytes);
        EXPECT_TRUE(plain.has_value());
        return plain ? engine::Json::Parse(*plain).value_or(nlohmann::json()) : nlohmann::json();
    }
    static std::unique_ptr<SaveData> SavedFile() {
        auto file = std::make_unique<SaveData>();
        file->CreateDefaults();
        EXPECT_TRUE(file->Load(SaveData::SavePath(), false, ""));
        return file;
    }

    static StoryState Story() {
        const StoryController* story = StoryController::Instance();
        return story != nullptr ? story->CurrentState() : StoryState::NotPlaying;
    }

    // One frame, noting the frame each story state and each flip-book cue was first seen in.
    void Frame() override {
        harness.RunFrames(1);
        const int frame = engine::Time::FrameCount();
        if (states.empty() || states.back().second != Story()) {
            states.emplace_back(frame, Story());
        }
        if (const QuibController* machine = QuibController::Instance()) {
            const std::string now = MachineAnim(*machine);
            if (now != machineAnim) {
                machineAnims.emplace_back(frame, now);
                machineAnim = now;
            }
        }
        if (engine::Animation* rumble = CardClips("Card04"); rumble != nullptr && rumbleFrom < 0 && rumble->IsPlaying("Rumble")) {
            rumbleFrom = frame;
        }
        if (FrontEndRunning() && mapRunsFrom < 0) {
            mapRunsFrom = frame;
        }
    }
    void ForgetFrames() {
        states.clear();
        machineAnims.clear();
        machineAnim.clear();
        rumbleFrom = -1;
        mapRunsFrom = -1;
    }

    int FrameOf(StoryState state) const {
        for (const auto& [frame, seen] : states) {
            if (seen == state) {
                return frame;
            }
        }
        return -1;
    }
    std::vector<StoryState> StatesSeen() const {
        std::vector<StoryState> seen;
        for (const auto& entry : states) {
            seen.push_back(entry.second);
        }
        return seen;
    }
    int MachineAnimFrom(const std::string& anim, int after) const {
        for (const auto& [frame, name] : machineAnims) {
            if (name == anim && frame > after) {
                return frame;
            }
        }
        return -1;
    }

    // The prize machine's body shows what every cue plays on it.
    static std::string MachineAnim(const QuibController& machine) {
        for (const engine::Ref<AnimatedSprite>& sprite : machine.SpriteAnimations()) {
            if (sprite && sprite->GetObject().Name() == "Body" && sprite->CurrentAnim() != nullptr) {
                return sprite->CurrentAnim()->Name;
            }
        }
        return {};
    }
    // `path` names an object, or a child below one ("Station1/IntroHop").
    static bool ClipPlaying(const std::string& path, const char* clip) {
        const std::size_t slash = path.find('/');
        engine::Object* object = engine::World::Current().Find(path.substr(0, slash));
        if (object != nullptr && slash != std::string::npos) {
            object = object->FindDescendant(path.substr(slash + 1));
        }
        engine::Animation* clips = object != nullptr ? object->GetComponent<engine::Animation>() : nullptr;
        EXPECT_NE(clips, nullptr) << path;
        return clips != nullptr && clips->IsPlaying(clip);
    }
    static engine::Animation* CardClips(const char* card) {
        engine::Object* object = engine::World::Current().Find(card);
        engine::Object* picture = object != nullptr ? object->FindDescendant("Picture") : nullptr;
        return picture != nullptr ? picture->GetComponent<engine::Animation>() : nullptr;
    }
    static engine::Colour BackdropColour() {
        engine::Object* backdrop = engine::World::Current().Find("StoryBackdrop");
        engine::Renderer* renderer = backdrop != nullptr ? backdrop->GetComponent<engine::Renderer>() : nullptr;
        EXPECT_NE(renderer, nullptr);
        return renderer != nullptr ? renderer->Material()->GetColour("_Color") : engine::Colour{};
    }

    // The frames posting `event` with `action`, accepted.
    std::vector<int> PostFrames(const std::string& event, AudioAction action) const {
        std::vector<int> frames;
        for (const auto& post : audio->Posts(event)) {
            if (post.Action == action && post.Accepted) {
                frames.push_back(post.Frame);
            }
        }
        return frames;
    }

    void ExpectNothingReachedOut() {
        EXPECT_TRUE(http->Requests().empty());
        EXPECT_EQ(dialog->ShownCount(), 0);
        EXPECT_TRUE(engine::Application::UrlsOpened().empty());
    }

    // Wall time against the game's time, for the whole test.
    void SayTimes() {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("story scenario: %.1f s simulated in %.1f s wall\n", simulated + engine::Time::NowDouble(), wall);
    }

    std::shared_ptr<engine::test::FakeHttp> http;
    std::shared_ptr<engine::test::FakeReview> review;
    std::shared_ptr<engine::test::FakeDialog> dialog;
    std::shared_ptr<engine::JsonLinesAnalyticsSink> sink;
    ScriptedPlayer player{harness, *input};

    std::vector<std::pair<int, StoryState>> states;
    std::vector<std::pair<int, std::string>> machineAnims;
    std::string machineAnim;
    int rumbleFrom = -1;
    int mapRunsFrom = -1;
    double simulated = 0;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
};

TEST_F(StoryScenarioTest, AFirstStartPlaysTheStoryARunIsRecordedAndTheNextStartPlaysTheHillIntro) {
    // ---- 1. the first start: the story, then the map -------------------------------------------
    ASSERT_TRUE(FramesUntil([] { return FrontEndRunning(); }, 900));
    EXPECT_EQ(StatesSeen(), (std::vector<StoryState>{StoryState::NotPlaying, StoryState::PlayingPreamble,
                                                     StoryState::Playing, StoryState::Done}));
    const int reset = FrameOf(StoryState::PlayingPreamble);
    const int playing = FrameOf(StoryState::Playing);
    EXPECT_EQ(playing - reset, ClipFrames(PreambleSeconds)) << "61 frames";
    EXPECT_EQ(FrameOf(StoryState::Done) - playing, ClipFrames(MainSeconds)) << "360 frames";
    // The map waits for the story's end (and the reset's 0.75 s, long past): the flow sees it next frame.
    EXPECT_EQ(mapRunsFrom, FrameOf(StoryState::Done) + 1);
    EXPECT_GE(mapRunsFrom - reset, FramesToPass(ResetSeconds));

    // The cues on the story's clock, from 0 in the first frame of the main part: the prize
    // machine's hat at 3 s, the avalanche card's rumble at 4.3 s, the machine's joy at 11 s.
    EXPECT_EQ(MachineAnimFrom("HatOut", playing), playing + FramesToPass(3.0f, false));
    EXPECT_EQ(rumbleFrom, playing + FramesToPass(4.3f, false));
    EXPECT_EQ(MachineAnimFrom("VeryHappy", playing), playing + FramesToPass(11.0f, false));
    EXPECT_EQ(BackdropColour(), DayColour) << "dusk to day over the main part";

    // The music swaps at the ends; the story audio's own clock runs from the frame after the start,
    // each effect posted once the clock has passed its time.
    EXPECT_EQ(PostFrames("StoryMusic", AudioAction::Play), std::vector<int>{reset});
    EXPECT_EQ(PostFrames("StoryMusic", AudioAction::Stop), std::vector<int>{FrameOf(StoryState::Done)});
    EXPECT_EQ(PostFrames("FrontendMusic", AudioAction::Play), std::vector<int>{FrameOf(StoryState::Done)});
    const auto effectAt = [reset](float seconds) { return std::vector<int>{reset + FramesToPass(seconds)}; };
    EXPECT_EQ(PostFrames("StoryWhoosh", AudioAction::Play), effectAt(0.5f));
    EXPECT_EQ(PostFrames("StoryPop", AudioAction::Play), effectAt(2.5f));
    EXPECT_EQ(PostFrames("StoryRumble", AudioAction::Play), effectAt(6.0f));
    EXPECT_EQ(PostFrames("StoryRumble", AudioAction::Stop), effectAt(9.0f));
    EXPECT_EQ(PostFrames("StorySquelch", AudioAction::Play), effectAt(10.0f));
    EXPECT_EQ(PostFrames("StoryCheer", AudioAction::Play), effectAt(13.5f));
    for (const char* once : {"StoryWhoosh", "StoryPop", "StorySquelch", "StoryCheer"}) {
        EXPECT_TRUE(PostFrames(once, AudioAction::Stop).empty()) << once << " is left to end by itself";
    }
    EXPECT_EQ(AnalyticsLines(), (std::vector<nlohmann::json>{{{"event", "tracking"}, {"enabled", false}}, {{"event", "start"}}}));
    ExpectNothingReachedOut();

    // ---- 2. a quest run on hill 1 to the results, and back by the world map button ------------
    std::set<std::string> completedTutorials;
    const engine::ScopedConnection tutorials = Tutorial::TutorialCompletedEvent.SubscribeScoped(
        [&completedTutorials](const std::string& name) { completedTutorials.insert(name); });
    Tutorial& playHint = *TutorialDatabase::Instance()->GetTutorial("tutorial_play");
    ASSERT_TRUE(FramesUntil([&playHint] { return playHint.IsShowing(); }, 90));
    ASSERT_TRUE(player.StartRunFromMap(true));
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 600));
    ASSERT_TRUE(harness.RunUntil([] { return QuestCardWaits(); }, 200));
    TapQuestCardContinue();
    ASSERT_TRUE(TutorialDatabase::Instance()->GetTutorial("tutorial_gouge")->IsShowing());
    input->Tap(640.0f, 650.0f); // the sky, clear of the buttons: the hint lets the roll go
    ASSERT_TRUE(harness.RunUntil([] { return !InGameController::Instance()->Paused; }, 10));
    player.BeginRun(ScriptedPlayer::Line::Steer);
    ASSERT_TRUE(harness.RunUntil(
        [this] {
            player.Act();
            return ScriptedPlayer::RunOver();
        },
        9000));
    const int flown = InGameController::Instance()->MetersFlown;
    const float runClay = InGameController::Instance()->ClayCollectedThisRun.Amount(0);
    ASSERT_TRUE(harness.RunUntil(
        [this] {
            player.CloseQuestCompleteCard();
            return FlyingGUIController::Instance()->CurrentState() == FlyingGUIController::State::FinalResults;
        },
        900));
    const bool questPassed = Hill().CurrentQuestIndex == 1;
    ASSERT_TRUE(player.TapResultsButton(false));
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 600));
    ForgetFrames();
    ASSERT_TRUE(FramesUntil([] { return FrontEndRunning(); }, 300));
    EXPECT_EQ(StatesSeen(), std::vector<StoryState>{StoryState::Done}) << "no sequence on the way back";

    // Hill 1's prizes at level 0 come at 40 m, 100 m more and 180 m more; the fourth waits for
    // the first expansion.
    int prizes = 0;
    for (const int reached : {40, 140, 320}) {
        prizes += flown >= reached ? 1 : 0;
    }
    std::vector<nlohmann::json> expected{
        {{"event", "tracking"}, {"enabled", false}},
        {{"event", "start"}},
        {{"event", "progression"}, {"status", "Complete"}, {"level1", "Tutorials"}, {"level2", "tutorial_play"}},
        {{"event", "progression"}, {"status", "Start"}, {"level1", "HillQuests_1"}, {"level2", "0-0"}, {"score", 1}},
        {{"event", "progression"}, {"status", "Complete"}, {"level1", "Tutorials"}, {"level2", "tutorial_gouge"}},
    };
    if (completedTutorials.contains("tutorial_flick")) {
        expected.push_back({{"event", "progression"}, {"status", "Complete"}, {"level1", "Tutorials"}, {"level2", "tutorial_flick"}});
    }
    expected.push_back({{"event", "design"}, {"name", "Hill_1:RunComplete:TumbixsAdventure"}, {"value", flown}});
    expected.push_back({{"event", "resource"},
                        {"flow", "Source"},
                        {"currency", "Clay"},
                        {"amount", runClay},
                        {"itemType", "Gameplay"},
                        {"itemId", "RunComplete_TumbixsAdventure"}});
    if (questPassed) {
        expected.push_back({{"event", "progression"}, {"status", "Complete"}, {"level1", "HillQuests_1"}, {"level2", "0-0"}, {"score", 1}});
    } else {
        expected.push_back({{"event", "progression"},
                            {"status", "Fail"},
                            {"level1", "HillQuests_1"},
                            {"level2", "0-0"},
                            {"level3", "FinishedRun"},
                            {"score", 1}});
    }
    for (int prize = 0; prize < prizes; ++prize) {
        expected.push_back({{"event", "design"}, {"name", "Hill_1:AwardPowerPlay"}});
    }
    EXPECT_EQ(AnalyticsLines(), expected) << flown << " m flown, " << runClay << " clay";
    const nlohmann::json saved = SavedJson();
    EXPECT_EQ(engine::Json::GetString(saved["meta"], "story").value_or(""), "1");
    EXPECT_EQ(engine::Json::GetString(saved["meta"], "CurrentHill").value_or(""), "1");
    EXPECT_EQ(SavedFile()->Hills.GetHillByID(1)->UpgradeLevelAnimated, 0);
    ExpectNothingReachedOut();

    // ---- 3. the next start on the same folder: the hill intro with the map's own tune ----------
    StartAgain();
    ForgetFrames();
    ASSERT_TRUE(FramesUntil([] { return Story() == StoryState::PlayingIntro; }, 900));
    EXPECT_TRUE(ClipPlaying("StoryStage", "Preamble01"));
    EXPECT_TRUE(ClipPlaying("TitleSlide", "IntroX"));
    EXPECT_TRUE(ClipPlaying("Station1/IntroHop", "Intro1"));
    EXPECT_FALSE(ClipPlaying("Station2/IntroHop", "Intro2")) << "only the current hill's station hops";
    ASSERT_TRUE(FramesUntil([] { return FrontEndRunning(); }, 900));
    EXPECT_EQ(StatesSeen(), (std::vector<StoryState>{StoryState::NotPlaying, StoryState::PlayingIntro, StoryState::Done}));
    const int intro = FrameOf(StoryState::PlayingIntro);
    // The preamble and hill 1's intro ("IntroX" 1.5 s, "Intro1" 1 s) together: the preamble lasts.
    EXPECT_EQ(FrameOf(StoryState::Done) - intro, ClipFrames(PreambleSeconds));
    EXPECT_EQ(PostFrames("FrontendMusic", AudioAction::Play), std::vector<int>{intro});
    EXPECT_TRUE(audio->Posts("StoryMusic").empty());
    EXPECT_EQ(AnalyticsLines().size(), expected.size() + 2) << "the new start's tracking and start lines";
    ExpectNothingReachedOut();
    log.ExpectNoErrors();
    SayTimes();
}

// Every boss beaten, the story seen and the completion not: the save as the game writes it.
class StoryCompleteScenarioTest : public StoryScenarioTest {
protected:
    StoryCompleteScenarioTest() {
        // Made before the first frame, so before the hill definitions load: the five hills by id.
        SaveData prepared;
        prepared.CreateDefaults();
        for (int id = 1; id <= 5; ++id) {
            HillData& hill = prepared.Hills.Hills.emplace_back(id, LockState::Unlocked);
            hill.BeastDefeatedCount = 1;
        }
        prepared.Progress.MarkStoryPlayed();
        prepared.Progress.SetTutorialsOn(false);
        EXPECT_TRUE(engine::Files::WriteAll(SaveData::SavePath(), SaveCipher::Encipher(engine::Json::Dump(prepared.GetHash()))));
    }

    // Into a run on the current hill and out of it again by the pause menu's Quit.
    void RunAndQuit() {
        ASSERT_TRUE(player.StartRunFromMap(true));
        ASSERT_TRUE(RunUntilState(MetaState::InGame, 600));
        ASSERT_TRUE(player.AwaitRoll());
        harness.RunFrames(60);
        LeaveRunForMap();
        ForgetFrames();
    }
};

TEST_F(StoryCompleteScenarioTest, TheReturnAfterEveryBossHasFallenPlaysTheCompletionOnce) {
    ASSERT_TRUE(FramesUntil([] { return FrontEndRunning(); }, 900));
    EXPECT_EQ(StatesSeen(), (std::vector<StoryState>{StoryState::NotPlaying, StoryState::PlayingIntro, StoryState::Done}))
        << "from boot the hill intro, not the completion";

    RunAndQuit();
    audio->Clear();
    bool skipShown = false;
    ASSERT_TRUE(FramesUntil(
        [&skipShown] {
            const engine::Object* skip = FrontendWorldController::Instance() != nullptr
                                             ? FrontendWorldController::Instance()->StorySkipButton.Get()
                                             : nullptr;
            skipShown = skipShown || (skip != nullptr && skip->ActiveInHierarchy());
            return FrontEndRunning();
        },
        900));
    EXPECT_EQ(StatesSeen(), (std::vector<StoryState>{StoryState::PlayingComplete, StoryState::Done}));
    const int complete = FrameOf(StoryState::PlayingComplete);
    EXPECT_EQ(FrameOf(StoryState::Done) - complete, ClipFrames(CompleteSeconds)) << "241 frames";
    EXPECT_FALSE(skipShown) << "the completion cannot be skipped";
    // Started within the map's reset, after the controller's own step of that frame: its clock
    // takes its first step a frame later than the main part's does.
    EXPECT_EQ(MachineAnimFrom("VeryHappy", complete), complete + 1 + FramesToPass(1.0f, false));
    EXPECT_EQ(PostFrames("StoryCompleteMusic", AudioAction::Play), std::vector<int>{complete});
    EXPECT_EQ(PostFrames("StoryCompleteMusic", AudioAction::Stop), std::vector<int>{FrameOf(StoryState::Done)});
    EXPECT_TRUE(audio->Posts("StoryMusic").empty());
    EXPECT_EQ(PostFrames("FrontendMusic", AudioAction::Play).back(), FrameOf(StoryState::Done));

    RunAndQuit();
    ASSERT_TRUE(FramesUntil([] { return FrontEndRunning(); }, 300));
    EXPECT_EQ(StatesSeen(), std::vector<StoryState>{StoryState::Done}) << "once only";
    EXPECT_EQ(engine::Json::GetString(SavedJson()["meta"], "playedStoryComplete").value_or(""), "1");
    ExpectNothingReachedOut();
    log.ExpectNoErrors();
    SayTimes();
}

// The back key on the story panel: in the preamble the skip waits for the main part to start, in
// the main part the story ends on the next frame. Either way the backdrop shows its last colour,
// no cue fires after the skip and the avalanche card's rumble, playing at a skip in the main
// part, is stopped.
struct SkipCase {
    const char* Name;
    int BackAt;         // frames after the story started
    bool RumbleSounds;  // the avalanche card's timed effect plays at the skip
};

class StorySkipScenarioTest : public StoryScenarioTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(StorySkipScenarioTest, BackSkipsTheStory) {
    ASSERT_TRUE(FramesUntil([] { return Story() == StoryState::PlayingPreamble; }, 900));
    const int reset = FrameOf(StoryState::PlayingPreamble);
    ASSERT_TRUE(FramesUntil([] { return StoryOnItsPanel(); }, 60));
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::FrameCount() >= reset + GetParam().BackAt; }, 900));
    // The back key acts as it is let go, a frame after the press.
    int back = -1;
    const engine::ScopedConnection heard = UIEvents::ButtonPressed.SubscribeScoped([&back](GameButtonType button) {
        if (button == GameButtonType::Back && back < 0) {
            back = engine::Time::FrameCount();
        }
    });
    PressEscape();
    ASSERT_TRUE(FramesUntil([] { return FrontEndRunning(); }, 900));
    ASSERT_GE(back, 0);

    const int mainStarts = reset + ClipFrames(PreambleSeconds);
    const int done = FrameOf(StoryState::Done);
    EXPECT_EQ(done, std::max(back, mainStarts) + 1) << "the skip ends the main part on the next frame";
    EXPECT_EQ(BackdropColour(), DayColour);
    const float clockAtSkip = static_cast<float>(std::max(back - mainStarts, 0)) / 30.0f;
    EXPECT_EQ(MachineAnimFrom("HatOut", mainStarts - 1) >= 0, clockAtSkip >= 3.0f);
    EXPECT_EQ(rumbleFrom >= 0, clockAtSkip >= 4.3f);
    EXPECT_EQ(MachineAnimFrom("VeryHappy", mainStarts - 1), -1);
    EXPECT_EQ(PostFrames("StoryRumble", AudioAction::Play).size(), GetParam().RumbleSounds ? 1u : 0u);
    EXPECT_EQ(PostFrames("StoryRumble", AudioAction::Stop), GetParam().RumbleSounds ? std::vector<int>{done} : std::vector<int>{})
        << "a playing effect is stopped at the end";
    EXPECT_TRUE(PostFrames("StoryCheer", AudioAction::Play).empty());
    EXPECT_EQ(PostFrames("StoryMusic", AudioAction::Stop), std::vector<int>{done});
    EXPECT_TRUE(SaveData::Instance()->Progress.StoryHasBeenPlayed());
    log.ExpectNoErrors();
    SayTimes();
}

// In the preamble; and in the main part, 200 frames in (6.7 s on the story audio's clock, the
// rumble playing since 6 s; 4.6 s on the story's, past the hat and the rumble cues).
INSTANTIATE_TEST_SUITE_P(Skips, StorySkipScenarioTest,
                         ::testing::Values(SkipCase{"InThePreamble", 10, false}, SkipCase{"InTheMainPart", 200, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace squelbo::test
