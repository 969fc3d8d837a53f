#include "WorldMapFixture.h"

#include "audio/InGameAudio.h"
#include "audio/MusicController.h"
#include "camera/FrontendCameraDirector.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "quib/QuibController.h"
#include "story/StoryComponent.h"
#include "ui/UIEvents.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;
using MapState = FrontendWorldController::State;
using QuibState = QuibController::State;

class FrontendWorldControllerTest : public WorldMapFixture {
protected:
    static void Press(GameButtonType button) { UIEvents::ButtonPressed.Raise(button); }
    static int CurrentHillID() { return CurrentHill::Instance()->ID(); }
    // Dereferences the lookup unchecked, so the id must belong to a hill in the save.
    static HillData& HillRecord(int id) { return *Save().Hills.GetHillByID(id); }
    engine::Object* Top() const { return Panels().TopPanel(); }

    // Must be set before the map is entered: without it the map hides the arrows, the clay counter
    // and the free clay button.
    void AfterTheFirstRun() { Save().Progress.FinishedOneLevel.Set = true; }

    // Counts the posts of one event by their action, because the map sends Play, SetVolume and
    // Stop under the same event name and a plain count would mix them.
    int Posts(std::string_view event, engine::AudioAction action) const {
        int count = 0;
        for (const auto& post : audio->Posts(event)) {
            count += post.Action == action ? 1 : 0;
        }
        return count;
    }

    // Replaces the whole stack and lets the panel changes finish, so a press made afterwards meets
    // a panel that is fully in place.
    void ShowPanel(engine::Object* panel) {
        Panels().ResetToPanel(panel);
        SettlePanels();
    }
};

TEST_F(FrontendWorldControllerTest, BeforeTheFirstRunTheMapOffersOnlyThePlayButtonsOnTheFirstStation) {
    Save().Progress.MarkStoryPlayed();
    int firstPlayShown = 0;
    const auto shown = FrontendWorldController::FirstPlayButtonShown.SubscribeScoped([&] { ++firstPlayShown; });
    ResetMap();
    // Checked before RunMap: the reset itself has already chosen the still clip and reached
    // HillSelection.
    EXPECT_TRUE(mapAnimation->IsPlaying("Hill1Static"));
    EXPECT_EQ(controller->CurrentState(), MapState::HillSelection);
    RunMap();

    // The exact sequence is compared, so a repeated or additional state event fails as well as a
    // missing one.
    EXPECT_EQ(stateChanges, (std::vector<MapState>{MapState::Loading, MapState::HillSelection}));
    EXPECT_EQ(controller->SelectedHillIndex(), 0);
    EXPECT_EQ(Top(), widgetUI->MapScreenPanel.Get());
    // Each station shows its play button by its hill's lock; the arrows are the map's to hide.
    for (int station = 1; station <= StationCount; ++station) {
        EXPECT_FALSE(LeftArrow(station).ActiveSelf()) << station;
    }
    EXPECT_FALSE(clayCounter->ActiveSelf());
    EXPECT_FALSE(freeClayButton->ActiveSelf());
    EXPECT_EQ(firstPlayShown, 1);
    EXPECT_EQ(Posts("MapScreenActivate", engine::AudioAction::Play), 1);
    EXPECT_TRUE(controller->Enabled());
}

TEST_F(FrontendWorldControllerTest, AfterTheFirstRunEveryStationHasItsArrowsAndTheCounterStays) {
    AfterTheFirstRun();
    int firstPlayShown = 0;
    const auto shown = FrontendWorldController::FirstPlayButtonShown.SubscribeScoped([&] { ++firstPlayShown; });
    EnterMap();
    for (int station = 1; station <= StationCount; ++station) {
        EXPECT_TRUE(LeftArrow(station).ActiveSelf()) << station;
    }
    EXPECT_TRUE(clayCounter->ActiveSelf());
    EXPECT_TRUE(freeClayButton->ActiveSelf());
    // The event belongs to the time before the first run, so it must not be raised here although
    // the play button can be seen.
    EXPECT_EQ(firstPlayShown, 0);
}

// Right from the last station comes round to the first, left from the first to the last, each
// with the clip named by the old and new station numbers.
TEST_F(FrontendWorldControllerTest, SelectionWrapsRoundTheStationsWithTheClipOfEachPair) {
    AfterTheFirstRun();
    EnterMap();
    int deselected = 0;
    std::vector<int> hillsWhenSelected;
    const auto before = FrontendWorldController::HillAboutToBeDeselected.SubscribeScoped([&] { ++deselected; });
    // Notes the current hill at the moment of the event and not afterwards. The comparison at the
    // end therefore shows that CurrentHill has already changed when listeners are told.
    const auto after = FrontendWorldController::NewHillSelectedEvent.SubscribeScoped(
        [&] { hillsWhenSelected.push_back(CurrentHillID()); });
    struct Step {
        bool Right;
        const char* Clip;
        int Station;
    };
    // The steps form one walk, 1, 2, 3, 1 to the right and then 1, 3, 2, 1 to the left. Each
    // starts where the last one ended, so they cannot be reordered singly.
    const std::vector<Step> steps{{true, "1to2", 2}, {true, "2to3", 3}, {true, "3to1", 1},
                                  {false, "1to3", 3}, {false, "3to2", 2}, {false, "2to1", 1}};
    std::vector<int> expectedHills;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Clip);
        step.Right ? controller->SelectHillRight() : controller->SelectHillLeft();
        EXPECT_EQ(controller->CurrentTransitionAnim(), step.Clip);
        EXPECT_TRUE(controller->IsTransitionAnimationPlaying());
        // The index counts from zero and the station from one: station 3 has index 2. In this
        // fixture the hill's id is the same as the station number.
        EXPECT_EQ(controller->SelectedHillIndex(), step.Station - 1);
        EXPECT_EQ(CurrentHillID(), step.Station);
        expectedHills.push_back(step.Station);
        // Ends the clip before the next step, so each step starts from a map at rest.
        FinishTransition();
        EXPECT_FALSE(controller->IsTransitionAnimationPlaying());
    }
    EXPECT_EQ(deselected, 6);
    EXPECT_EQ(hillsWhenSelected, expectedHills);
    EXPECT_EQ(Posts("HillSelect", engine::AudioAction::Play), 6);
    // The two are Loading and HillSelection from entering the map; six selections have added none.
    EXPECT_EQ(stateChanges.size(), 2u) << "selection keeps the map's state";
}

TEST_F(FrontendWorldControllerTest, ResetShowsTheStationOfTheCurrentHillOrTheFirstWhenNoneMatches) {
    CurrentHill::Instance()->SetID(3);
    ResetMap();
    EXPECT_EQ(controller->SelectedHillIndex(), 2);
    EXPECT_TRUE(mapAnimation->IsPlaying("Hill3Static"));
    // Has to stand before the second half, which logs an error on purpose.
    log.ExpectNoErrors();

    // The fixture's three stations show hills 1 to 3, so hill 5 matches none: the map falls back
    // to index 0 and reports it.
    CurrentHill::Instance()->SetID(5);
    controller->ResetForRun();
    EXPECT_EQ(controller->SelectedHillIndex(), 0);
    EXPECT_TRUE(mapAnimation->IsPlaying("Hill1Static"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no station in _Hills shows hill 5"));
}

TEST_F(FrontendWorldControllerTest, CanUnlockNextHillAsksAboutTheStationAfterTheSelectedOne) {
    AfterTheFirstRun();
    EnterMap();
    Save().ClayCollected.AddSingleColour(0, 1e7f);
    struct Case {
        const char* Name;
        int Selected;
        std::function<void()> Setup;
        bool Expected;
    };
    // Each row changes one thing in the common start, where hill 1 is unlocked, hills 2 and 3 are
    // locked and there is plenty of clay. The last row locks hill 1 because the station after 3 is
    // 1 again, and the common start has it unlocked.
    const std::vector<Case> cases{
        {"next locked and affordable", 1, [] {}, true},
        {"next locked, no clay", 1, [] { Save().ClayCollected.Clear(); }, false},
        {"next unlocked", 1, [] { HillRecord(2).State = LockState::Unlocked; }, false},
        {"from the last to the first", 3, [] { HillRecord(1).State = LockState::Locked; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Filled up in every pass, since the row without clay empties the store and the rows after
        // it must be able to pay.
        Save().ClayCollected.AddSingleColour(0, 1e7f);
        HillRecord(1).State = LockState::Unlocked;
        HillRecord(2).State = LockState::Locked;
        HillRecord(3).State = LockState::Locked;
        CurrentHill::Instance()->SetID(c.Selected);
        // Makes the map select the station of the id just set; CanUnlockNextHill looks from the
        // selected station onwards.
        controller->ResetToCurrentHill();
        // Runs after the common start has been restored, which would otherwise overwrite the row's
        // change.
        c.Setup();
        EXPECT_EQ(controller->CanUnlockNextHill(), c.Expected);
    }
}

// The menu's way in and out writes the state without telling the camera, and blocks the world.
TEST_F(FrontendWorldControllerTest, TheMenuComesAndGoesOnItsClipsWithoutStateEvents) {
    AfterTheFirstRun();
    EnterMap();
    int playHidden = 0;
    const auto hidden = FrontendWorldController::PlayButtonHidden.SubscribeScoped([&] { ++playHidden; });
    // Drops the events from entering the map, so the emptiness check at the end speaks of the
    // menu's way in and out alone.
    stateChanges.clear();

    Press(GameButtonType::GoToMenu);
    EXPECT_EQ(controller->CurrentState(), MapState::TransitionHillsToMenu);
    EXPECT_TRUE(mapAnimation->IsPlaying("Hill1MenuIn"));
    // The world is blocked from the press onwards and not just once the menu has arrived;
    // otherwise the hills could still be touched during the clip.
    EXPECT_TRUE(Panels().CurrentPanelPreventsWorldInteraction());
    EXPECT_EQ(playHidden, 1);
    // Two things are under way, the map's clip and the panel change, and each has to be brought to
    // its end.
    FinishTransition();
    SettlePanels();
    EXPECT_EQ(controller->CurrentState(), MapState::Menu);
    EXPECT_EQ(Top(), widgetUI->MenuPanel.Get());
    EXPECT_TRUE(Panels().CurrentPanelPreventsWorldInteraction());

    Press(GameButtonType::Back);
    EXPECT_EQ(controller->CurrentState(), MapState::TransitionMenuToHills);
    EXPECT_TRUE(mapAnimation->IsPlaying("Hill1MenuOut"));
    FinishTransition();
    SettlePanels();
    EXPECT_EQ(controller->CurrentState(), MapState::HillSelection);
    EXPECT_EQ(Top(), widgetUI->MapScreenPanel.Get());
    EXPECT_FALSE(Panels().CurrentPanelPreventsWorldInteraction());
    EXPECT_TRUE(stateChanges.empty());
    // Back on the menu leads to the map; it is on the map screen itself that Back asks to quit.
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(FrontendWorldControllerTest, BackStepsOutByTheTopPanel) {
    AfterTheFirstRun();
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        // A function and not a stored pointer, so the expected panel is looked up after the press
        // has been handled.
        std::function<engine::Object*()> TopAfter; // none: the stack is left empty
        bool Quits;
    };
    // Back on the map screen quits, but not while a hill item is being bought, although the same
    // panel is on top. On the story the panel stays, from the credits it goes to the menu, and
    // from another panel to the map screen.
    const std::vector<Case> cases{
        {"empty stack", [this] { Panels().PopPanelFromStack(Top()); }, [] { return nullptr; }, false},
        {"buying a hill item", [] { QuibController::StateChangeEvent.Raise(QuibState::BuyingHillItem); },
         [this] { return widgetUI->MapScreenPanel.Get(); }, false},
        {"map screen", [] {}, [this] { return widgetUI->MapScreenPanel.Get(); }, true},
        {"story", [this] { ShowPanel(widgetUI->StoryPanel.Get()); }, [this] { return widgetUI->StoryPanel.Get(); }, false},
        {"credits", [this] { ShowPanel(widgetUI->CreditsPanel.Get()); }, [this] { return widgetUI->MenuPanel.Get(); }, false},
        {"other panel", [this] { ShowPanel(otherPanel); }, [this] { return widgetUI->MapScreenPanel.Get(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the quit request left by the map screen row, which would otherwise make the rows
        // after it appear to quit.
        engine::Application::Reset();
        // Brings the map back from the buying state set by an earlier row; the panel stack is then
        // put back separately.
        controller->ResetForRun();
        ShowPanel(widgetUI->MapScreenPanel.Get());
        c.Setup();
        SettlePanels();
        Press(GameButtonType::Back);
        SettlePanels();
        EXPECT_EQ(Top(), c.TopAfter());
        EXPECT_EQ(engine::Application::QuitRequested(), c.Quits);
    }
}

TEST_F(FrontendWorldControllerTest, ThePrizeMachineTakesTheMapAndItsSoundDownAndGivesThemBack) {
    AfterTheFirstRun();
    // Two clearly different volumes, so a post shows which of them the map chose.
    controller->AudioFullScreenVolume = 1.0f;
    controller->AudioBackgroundVolume = 0.3f;
    EnterMap();
    struct Case {
        QuibState Quib;
        MapState Map;
        bool Enabled;
        float Volume; // below 0: no post
    };
    // The rows run in order and build on each other. Interactive stands there twice: after
    // ZoomingIn the map is disabled and gets 0.3, after ZoomingOut it is still enabled and gets
    // 1.0. The volume thus goes with the enabled flag and not with the prize machine's state.
    // Chewing leaves the map as it was and posts nothing.
    const std::vector<Case> cases{
        {QuibState::ZoomingIn, MapState::Quib, false, 0.3f},
        {QuibState::Interactive, MapState::Quib, false, 0.3f},
        {QuibState::ZoomingOut, MapState::HillSelection, true, 1.0f},
        {QuibState::Interactive, MapState::Quib, true, 1.0f},
        {QuibState::BuyingHillItem, MapState::BuyingHillItem, true, 1.0f},
        {QuibState::Chewing, MapState::BuyingHillItem, true, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Quib));
        // Empties the record before each state, so the single post expected below belongs to this
        // row.
        audio->Clear();
        QuibController::StateChangeEvent.Raise(c.Quib);
        EXPECT_EQ(controller->CurrentState(), c.Map);
        EXPECT_EQ(controller->Enabled(), c.Enabled);
        const auto posts = audio->Posts("MapScreenActivate");
        if (c.Volume < 0) {
            EXPECT_TRUE(posts.empty());
            continue;
        }
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].Action, engine::AudioAction::SetVolume);
        EXPECT_EQ(posts[0].Param.Number(), c.Volume);
    }
    SettlePanels();
    EXPECT_EQ(Top(), widgetUI->QuibPanel.Get()) << "zooming in shows the prize machine's panel";
}

FrontendCameraVO Preset(CameraNames::Frontend name) {
    FrontendCameraVO preset;
    preset.CameraName = name;
    return preset;
}

TEST_F(FrontendWorldControllerTest, CameraArrivalsHideTheControlsForTheStoryAndThePrizeMachine) {
    AfterTheFirstRun();
    EnterMap();
    // The map is still in HillSelection, so the arrival at the prize machine leaves the controls
    // alone. The story's arrival needs no such state and hides them at once.
    FrontendCameraDirector::CameraReadyEvent.Raise(Preset(CameraNames::Frontend::Quib));
    EXPECT_TRUE(LeftArrow(1).ActiveSelf()) << "not while the map is not the prize machine's";
    FrontendCameraDirector::CameraReadyEvent.Raise(Preset(CameraNames::Frontend::Story));
    EXPECT_FALSE(LeftArrow(1).ActiveSelf());
    EXPECT_FALSE(PlayButton(1).ActiveSelf());
}

TEST_F(FrontendWorldControllerTest, HoldingTheCursorOnTheCreditsSpeedsThemUp) {
    AfterTheFirstRun();
    EnterMap();
    struct Case {
        bool OnCredits;
        bool Held;
        float Multiplier;
        float Speed;
    };
    // The speed is raised only when the credits are on top and the cursor is held. A multiplier of
    // 3 gives 3, while 0.5 would slow the credits and is lifted to 1. NaN gives 1 as well; it
    // compares false with every number, so a plain maximum could let it through, depending on the
    // order of its arguments.
    const std::vector<Case> cases{{true, true, 3, 3},
                                 {true, true, 0.5f, 1},
                                 {true, true, std::numeric_limits<float>::quiet_NaN(), 1},
                                 {true, false, 3, 1},
                                 {false, true, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Multiplier) + (c.Held ? " held" : "") + (c.OnCredits ? " on credits" : ""));
        ShowPanel(c.OnCredits ? widgetUI->CreditsPanel.Get() : widgetUI->MenuPanel.Get());
        // Changed while the map is running, so the controller has to read the value afresh and not
        // keep the one it entered with.
        controller->CreditsScrollHoldSpeedMultiplier = c.Multiplier;
        c.Held ? input->Press(0) : input->Release(0);
        harness.RunFrames(2);
        EXPECT_FLOAT_EQ(creditsAnimation->State("CreditsScroll")->Speed(), c.Speed);
    }
    input->Release(0);
}

TEST_F(FrontendWorldControllerTest, AMissingCreditsAnimationIsSaidOncePerEntry) {
    // Removed before the map is entered, so the entry already finds the reference empty.
    controller->CreditsScrollAnimation = {};
    EnterMap();
    // Ten frames would give a run of repeated errors if the check reported on each update.
    harness.RunFrames(10);
    const auto count = [this] {
        int errors = 0;
        for (const auto& entry : log.Entries()) {
            errors += entry.Message.find("_CreditsScrollAnimation is not assigned.") != std::string::npos ? 1 : 0;
        }
        return errors;
    };
    EXPECT_EQ(count(), 1);
    // A new entry reports again: the total goes from 1 to 2, so the silence lasts for one entry
    // and not for good.
    EnterMap();
    harness.RunFrames(10);
    EXPECT_EQ(count(), 2);
}

TEST_F(FrontendWorldControllerTest, TogglesShowTheSavedOptionsAndSaveTheirChanges) {
    // Saved before entering, and different from the other two options, so the toggle must have
    // read the save and not a fixed start value.
    Save().Progress.SetMusicOn(false);
    EnterMap();
    EXPECT_FALSE(controller->ButtonMusic->IsOn());
    EXPECT_TRUE(controller->ButtonSFX->IsOn());
    EXPECT_TRUE(controller->ButtonTutorial->IsOn());

    controller->ButtonMusic->OnToggle(true);
    // The toggle acts at once in both places: the music starts without a frame being run, and the
    // option is set in the save data.
    EXPECT_TRUE(MusicController::Instance()->PlayingFrontend());
    EXPECT_TRUE(Save().Progress._optionMusicOn.Set);
    controller->ButtonMusic->OnToggle(false);
    EXPECT_FALSE(MusicController::Instance()->PlayingFrontend());
    EXPECT_FALSE(Save().Progress._optionMusicOn.Set);

    controller->ButtonSFX->OnToggle(false);
    EXPECT_FALSE(Save().Progress._optionSFXOn.Set);
    EXPECT_FALSE(InGameAudio::CanPlayAudio(InGameAudio::AudioType::SFX));
    controller->ButtonTutorial->OnToggle(false);
    EXPECT_FALSE(Save().Progress._optionTutorialsOn.Set);
    // Nothing is left waiting to be saved, and the hash read back equals the one in memory, so the
    // changes have reached the stored save and not just the live one.
    EXPECT_FALSE(Save().NeedToSave());
    EXPECT_EQ(SaveFixture::ReadSave(), Save().GetHash()) << "each toggle saved at once";
}

TEST_F(FrontendWorldControllerTest, ResetTutorialsSavesAtOnce) {
    EnterMap();
    Save().Progress.HasFlicked.Set = true;
    Press(GameButtonType::ResetTutorials);
    EXPECT_FALSE(Save().Progress.HasFlicked.Set);
    EXPECT_FALSE(Save().NeedToSave());
    // The cleared flag must be in the stored save too; otherwise the tutorials would count as done
    // again after a restart.
    EXPECT_EQ(ReadSave(), Save().GetHash());
}

// The story button and Back on the story panel reach the story; the skip button shows for the
// story and stays hidden through the completion, although the panel stack activates the story
// panel with all its children after the story's start has set it.
TEST_F(FrontendWorldControllerTest, TheStoryPanelsSkipButtonShowsOnlyForTheStory) {
    AfterTheFirstRun();
    // Created below the story panel with a child of its own, so the panel stack's activation
    // reaches both. The label shows that the button appears with its contents.
    engine::Object* skip = harness.GetWorld().Create("StorySkipButton", widgetUI->StoryPanel.Get()).Get();
    engine::Object* label = harness.GetWorld().Create("Label", skip).Get();
    controller->StorySkipButton = engine::Ref<engine::Object>(skip);
    harness.Build("StoryStage", [](engine::Object& root) {
        root.AddComponent<StoryComponent>();
        // Each clip has an object of its own, named like the clip. They last 30 seconds, so
        // neither runs out by itself while the panels settle.
        for (const char* clip : {"MainStory01", "Finalcomplete01"}) {
            engine::Animation* animation = engine::World::Current().CreateInert(clip, &root)->AddComponent<engine::Animation>().Get();
            animation->PlayAutomatically = false;
            animation->Clips.push_back(engine::test::AddClip(clip, 30));
        }
    });
    const StoryController& story = *StoryController::Instance();

    EnterMap();
    Press(GameButtonType::PlayStory);
    SettlePanels();
    EXPECT_EQ(story.CurrentState(), StoryController::State::Playing);
    EXPECT_EQ(Top(), widgetUI->StoryPanel.Get());
    EXPECT_TRUE(skip->ActiveSelf());
    EXPECT_TRUE(label->ActiveSelf());
    // On the story panel Back ends the story, and the panel leaves because the story is done.
    Press(GameButtonType::Back);
    harness.RunFrames(2);
    EXPECT_EQ(story.CurrentState(), StoryController::State::Done);
    SettlePanels();
    EXPECT_EQ(Top(), widgetUI->StartPanel.Get());

    // With the beast defeated on every hill, the next reset plays the completion instead of
    // leaving the map at hill selection.
    for (HillData& hill : Save().Hills.Hills) {
        hill.BeastDefeatedCount = 1;
    }
    ResetMap();
    SettlePanels();
    EXPECT_EQ(story.CurrentState(), StoryController::State::PlayingComplete);
    EXPECT_EQ(Top(), widgetUI->StoryPanel.Get());
    // Checked after the panels have settled, when the stack has already activated the story panel;
    // checked earlier, it would not show that the button stays hidden.
    EXPECT_FALSE(skip->ActiveSelf());
}

TEST_F(FrontendWorldControllerTest, WebPagesOpenOnTheBuildsHostOnly) {
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>(); });
    EnterMap();
    // Empties the list of opened pages, so the checks below count from here.
    engine::Application::Reset();
    Press(GameButtonType::TermsOfService);
    Press(GameButtonType::LaunchWebsiteURL);
    harness.RunFrames(2);
    EXPECT_TRUE(engine::Application::UrlsOpened().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the build names no web host, so /Squelbo/TermsofUse is not opened"));

    // Set while the map is running: the host is looked up when a page is asked for, not when the
    // map is entered.
    BuildDetails::Instance()->WebHost = "https://squelbo.test";
    // The privacy page waits for an update while the website opens at once. The website therefore
    // comes first in the list, although it was pressed second.
    Press(GameButtonType::PrivacyPolicy);
    EXPECT_TRUE(engine::Application::UrlsOpened().empty()) << "a page opens on the next update";
    Press(GameButtonType::LaunchWebsiteURL);
    EXPECT_EQ(engine::Application::UrlsOpened(), std::vector<std::string>{"https://squelbo.test/Squelbo/"});
    harness.RunFrames(1);
    EXPECT_EQ(engine::Application::UrlsOpened(),
              (std::vector<std::string>{"https://squelbo.test/Squelbo/", "https://squelbo.test/Squelbo/PrivacyPolicy"}));
    Press(GameButtonType::LaunchMerchURL);
    // The frame gives a delayed page its chance to open, so the unchanged count of 2 means that
    // none was waiting.
    harness.RunFrames(1);
    EXPECT_EQ(engine::Application::UrlsOpened().size(), 2u) << "no merchandise address";
}

TEST_F(FrontendWorldControllerTest, ADemoBuildPlaysAsSoonAsTheMapRuns) {
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->DemoMode = true; });
    int started = 0;
    int passed = 0;
    // Both subscriptions come before EnterMap, since the demo's start is raised without a press
    // and could be missed afterwards.
    const auto start = FrontendWorldController::StartGamePressed.SubscribeScoped([&] { ++started; });
    const auto play = FrontendController::PlayPressedEvent.SubscribeScoped([&] { ++passed; });
    EnterMap();
    harness.RunFrames(2);
    // Still one after further frames: the demo starts the game once and not on each update while
    // the map runs. That start then goes the same way as a press and passes the play gate once.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(passed, 1);
}

TEST_F(FrontendWorldControllerTest, BothWorldBlockingAnswersLastAsLongAsTheirOwners) {
    // Both answers are static and outlive the map's objects, so each owner has to withdraw its
    // own.
    EXPECT_TRUE(WidgetPanelManager::WorldMapStatePreventsWorldInteraction.IsSet());
    EXPECT_TRUE(WidgetPanelManager::FrontendPanelPreventsWorldInteraction.IsSet());
    EXPECT_TRUE(widgetUI->PanelPreventsWorldInteraction(widgetUI->MenuPanel.Get()));
    EXPECT_TRUE(widgetUI->PanelPreventsWorldInteraction(widgetUI->CreditsPanel.Get()));
    EXPECT_FALSE(widgetUI->PanelPreventsWorldInteraction(widgetUI->MapScreenPanel.Get()));
    EXPECT_FALSE(widgetUI->PanelPreventsWorldInteraction(nullptr));
    // The destruction takes effect in the frame that follows, so the checks come after it. An
    // answer left set would go on calling into an object that is gone.
    harness.GetWorld().Destroy(&FrontendComponentManager::Instance()->GetObject());
    harness.RunFrames(1);
    EXPECT_FALSE(WidgetPanelManager::WorldMapStatePreventsWorldInteraction.IsSet());
    EXPECT_FALSE(WidgetPanelManager::FrontendPanelPreventsWorldInteraction.IsSet());
    // The map's sound has to be stopped on the way out as well, and just once.
    EXPECT_EQ(Posts("MapScreenActivate", engine::AudioAction::Stop), 1);
}

TEST_F(FrontendWorldControllerTest, StationsSharingAHillOrAPrefixAreNamedBoth) {
    // Hills[2] is station 3 in the messages, which count from one. It shares its hill with station
    // 1 and its prefix with station 2, while stations 1 and 2 share nothing and must not be named
    // as a pair.
    controller->Hills[2].HillID = 1;
    controller->Hills[2].HillHierarchyPrefix = 2;
    EnterMap();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_Hills stations 1 and 3 both have _HillID 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_Hills stations 2 and 3 both have _hillHierarchyPrefix 2"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "stations 1 and 2"));
}

class EmptyWorldMapTest : public WorldMapFixture {
protected:
    // Zero stations leave the map's list empty, so there is no first station to fall back to.
    EmptyWorldMapTest() : WorldMapFixture(0) {}
};

TEST_F(EmptyWorldMapTest, AMapWithoutStationsSaysSoOnceAndRunsWithoutThem) {
    EnterMap();
    FrontendWorldController& map = *FrontendWorldController::Instance();
    // With no stations there is nothing to wrap round: an index taken modulo the count would
    // divide by zero. Both directions must therefore return without selecting.
    map.SelectHillRight();
    map.SelectHillLeft();
    EXPECT_FALSE(map.CanUnlockNextHill());
    EXPECT_EQ(map.SelectedHill(), nullptr);
    harness.RunFrames(5);
    const std::vector<engine::LogEntry> entries = log.Entries();
    const auto errors = std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
        return entry.Level == LogLevel::Error && entry.Message.find("holds no stations") != std::string::npos;
    });
    // One report has to cover the entry, both selections, the unlock question and five frames.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(map.CurrentState(), MapState::HillSelection);
}

} // namespace
} // namespace squelbo::test
