/*
 * Checks the stack of UI panels: pushing, popping and resetting, the transitions these wait for,
 * popups, and which panels block world interaction. MakePanel builds an inactive panel from a
 * PanelSetup, a test drives the manager by direct call or by event, and running frames advances
 * the clips and flip-books that end a transition. Results are read from the manager's stack and
 * state, the activated and closed lists its events fill, the recorded transition sound and the
 * captured log. Log counts run from the last Clear, so an early stray error fails a later check.
 */
#include "content/PrizeDefinition.h"
#include "ui/UIEvents.h"
#include "ui/UIPanelPopup.h"
#include "ui/UIPanelTransition.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/WidgetPanelController.h"
#include "ui/WidgetPanelManager.h"
#include "ui/WidgetPopUpData.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioParam.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetAnchor.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Object;

// Logged when a pop names a panel that is not on top, and when a transition reports its end for a
// panel that nobody is waiting for. A reworded message has to change here as well.
constexpr std::string_view NotCurrent = "ERROR! The object passed in is not the current object. It really should be, you know?";

// TwoBasic puts two instant transitions on one card, so a single turn-off yields two reports for
// the same panel.
enum class Transition { None, Basic, TwoBasic, Sprite };

// What a test panel holds: a button with a collider, optionally a card with a transition, and
// an Animation on the root with a "TransIn" and a "TransOut" clip when their lengths are set.
struct PanelSetup {
    Transition Kind = Transition::None;
    // Clip lengths in seconds. With both at 0 the root gets no Animation at all, and Panel::Clips
    // stays null.
    float TransIn = 0;
    float TransOut = 0;
    // Suffixes to the prefix "Splat": "Out01" shows the atlas sprite "SplatOut01". An empty list
    // gives a transition that has no way out to play.
    std::vector<std::string> OffFrames{"Out01", "Out02", "Out03"};
    bool CardHasAtlas = true;
    std::optional<WidgetPanelManager::TransitionType> Type{};
    bool Suppress = false;
};

// Plain pointers into the harness's world, good only while the panel's object lives. Card is set
// for Transition::Sprite alone and is null for the other kinds.
struct Panel {
    Object* Root = nullptr;
    engine::BoxCollider* Button = nullptr;
    engine::WidgetSprite* Card = nullptr;
    engine::Animation* Clips = nullptr;
    std::string In, Out; // clip names

    // Covers the root's own Animation, which holds only the in clip. The out clip plays on a
    // child, so ask OutPlaying for that one.
    bool ClipPlaying(const std::string& clip) const { return Clips != nullptr && Clips->IsPlaying(clip); }
};

// A widget root with the manager and an atlas, at a frame of 1/8 s so that a transition at 10
// frames a second shows one frame per engine frame and a 0.25 s clip lasts two frames.
class PanelStackTest : public ::testing::Test {
protected:
    using State = WidgetPanelManager::State;

    // Called from the initialiser of harness, so the types are registered before the harness is
    // built.
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        engine::EngineConfig config = engine::test::Harness::TestConfig();
        // A flip-book frame at 10 a second lasts 0.1 s, so each step of 0.125 s runs 0.025 s over.
        // After three steps that is 0.075 s, still short of an extra frame, which is why
        // three-frame flip-books stay in step with the engine frames.
        config.FrameDelta = 0.125;
        return config;
    }

    PanelStackTest() {
        engine::test::InstallAnimation(harness);
        harness.Build("Widgets", [this](Object& root) {
            _manager = root.AddComponent<WidgetPanelManager>().Get();
            _atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            std::vector<engine::WidgetAtlasSprite> sprites{{"Card", {}}};
            for (const char* frame : {"In01", "In02", "In03", "Out01", "Out02", "Out03"}) {
                sprites.push_back({std::string("Splat") + frame, {}});
            }
            _atlas->SetSprites(std::move(sprites));
        });
        // The events are static and outlive a test, so the subscriptions are kept as scoped
        // connections that end with the fixture.
        _listeners.push_back(WidgetPanelManager::PanelActivated.SubscribeScoped(
            [this](Object* panel) { activated.push_back(panel->Name()); }));
        _listeners.push_back(WidgetPanelManager::PanelClosed.SubscribeScoped(
            [this](Object* panel) { closed.push_back(panel->Name()); }));
    }

    WidgetPanelManager& Manager() { return *_manager; }
    // Returns what RunUntil reports, so wrap it in ASSERT_TRUE: a manager that does not get back
    // to Idle within the limit then stops the test there.
    bool Settle() { return harness.RunUntil([this] { return Manager().CurrentState() == State::Idle; }, 10); }
    // Filters by level and text together, so errors about something else do not disturb the count.
    int ErrorsContaining(std::string_view text) const {
        const std::vector<engine::LogEntry> entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [text](const engine::LogEntry& entry) {
            return entry.Level == LogLevel::Error && entry.Message.find(text) != std::string::npos;
        }));
    }

    // The name goes into the clip names, as in "ATransIn" for "A", and is also the key in
    // _outClips. Two panels with out clips therefore need different names within one test.
    Panel MakePanel(const std::string& name, const PanelSetup& setup = {}) {
        Panel panel;
        panel.In = name + "TransIn";
        panel.Out = name + "TransOut";
        harness.Build(name, [&](Object& root) {
            panel.Root = &root;
            // Switched off before anything is added, so a panel starts hidden and it takes a push
            // or a reset to show it.
            root.SetActive(false);
            Object* button = harness.GetWorld().CreateInert("Button", &root);
            panel.Button = button->AddComponent<engine::BoxCollider>().Get();
            if (setup.TransIn > 0 || setup.TransOut > 0) {
                panel.Clips = root.AddComponent<engine::Animation>().Get();
                // Off, so that a playing clip means the manager started it and not the mere
                // activation of the panel.
                panel.Clips->PlayAutomatically = false;
                if (setup.TransIn > 0) {
                    panel.Clips->Clips.push_back(engine::test::AddClip(panel.In, setup.TransIn));
                }
                if (setup.TransOut > 0) {
                    // A second component, since playing a clip stops the others of its own.
                    Object* out = harness.GetWorld().CreateInert("OutClips", &root);
                    auto* outClips = out->AddComponent<engine::Animation>().Get();
                    outClips->PlayAutomatically = false;
                    outClips->Clips.push_back(engine::test::AddClip(panel.Out, setup.TransOut));
                    // Panel::Clips points only at the root's component, so this entry is how
                    // OutPlaying finds the out clip.
                    _outClips[name] = outClips;
                }
            }
            // Panels that ask for neither setting get no controller. With Suppress alone the type
            // falls back to activateRecursively.
            if (setup.Type || setup.Suppress) {
                auto* controller = root.AddComponent<WidgetPanelController>().Get();
                controller->TransitionType = setup.Type.value_or(WidgetPanelManager::TransitionType::activateRecursively);
                controller->SurpressAutoAnimations = setup.Suppress;
            }
            // Made for every kind, so even a panel without a transition has a child named "Card"
            // that a test can look up.
            Object* card = harness.GetWorld().CreateInert("Card", &root);
            switch (setup.Kind) {
            case Transition::None: break;
            // Adds the first of the two transitions and falls through to the Basic case for the
            // second.
            case Transition::TwoBasic: card->AddComponent<UIPanelTransitionBasic>()->Panel = &root; [[fallthrough]];
            case Transition::Basic: card->AddComponent<UIPanelTransitionBasic>()->Panel = &root; break;
            case Transition::Sprite: {
                panel.Card = card->AddComponent<engine::WidgetSprite>().Get();
                // Leaving out the atlas keeps the sprite component itself in place, so what is
                // tested is a sprite without an atlas and not a card without a sprite.
                panel.Card->Atlas = setup.CardHasAtlas ? _atlas : nullptr;
                panel.Card->SpriteName = "Card";
                auto* transition = card->AddComponent<UIPanelTransition>().Get();
                transition->Panel = &root;
                transition->Prefix = "Splat";
                transition->TransitionOnAnimation.Frames = {"In01", "In02", "In03"};
                transition->TransitionOnAnimation.FPS = 10;
                transition->TransitionOffAnimation.Frames = setup.OffFrames;
                transition->TransitionOffAnimation.FPS = 10;
                break;
            }
            }
        });
        return panel;
    }

    // Looks the panel up by its root's name, so the root must still exist. A panel that has no out
    // clip gives false.
    bool OutPlaying(const Panel& panel) {
        auto found = _outClips.find(panel.Root->Name());
        return found != _outClips.end() && found->second->IsPlaying(panel.Out);
    }

    // Bottom first: after pushing A and then B this gives A, B, and the last name is the top
    // panel. An entry whose object has been destroyed appears as "(gone)" and is not followed.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (const auto& entry : Manager().Stack()) {
            names.push_back(entry ? entry->Name() : "(gone)");
        }
        return names;
    }

    // The transition sound's posts as "action:parameter".
    std::vector<std::string> TransitionPosts() {
        std::vector<std::string> posts;
        for (const auto& post : audio->Posts("TransitionOn")) {
            // Setting the switch to "TransitionOff" reads as SetSwitch:"TransitionOff", with the
            // quotes, and a play without a parameter reads as Play:none.
            posts.push_back(std::string(engine::AudioActionName(post.Action)) + ":" + post.Param.ToString());
        }
        // Empties the recorder, so each call returns only what was posted since the one before.
        // Calling it and dropping the result forgets earlier sounds.
        audio->Clear();
        return posts;
    }

    // Declared ahead of the harness, so it exists before the harness is built and until after it
    // is gone, and messages from both ends can be captured.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    std::vector<std::string> activated;
    std::vector<std::string> closed;

private:
    WidgetPanelManager* _manager = nullptr;
    engine::WidgetAtlas* _atlas = nullptr;
    std::map<std::string, engine::Animation*> _outClips;
    // Declared last and so destroyed first: the connections drop before the lists their handlers
    // append to and before the harness.
    std::vector<engine::ScopedConnection> _listeners;
};

// Push B over A, pop B: the panel beneath keeps showing without input, and comes back whole.
TEST_F(PanelStackTest, PushingOverAPanelTakesItsInputAndPoppingBackRestoresIt) {
    Panel a = MakePanel("A", {.TransIn = 0.25f});
    Panel b = MakePanel("B", {.TransIn = 0.25f, .TransOut = 0.25f});

    Manager().PushPanelOnStack(a.Root);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    EXPECT_TRUE(a.Root->ActiveInHierarchy());
    EXPECT_TRUE(a.ClipPlaying(a.In));
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionInAnimToFinish);
    // The clip's 0.25 s are two frames of 0.125 s, well within the limit of 4.
    ASSERT_TRUE(harness.RunUntil([&] { return Manager().CurrentState() == State::Idle; }, 4));
    EXPECT_FALSE(a.ClipPlaying(a.In)) << "idle only once the clip has stopped";

    Manager().PushPanelOnStack(b.Root);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(a.Root->ActiveInHierarchy()) << "still shown beneath";
    EXPECT_FALSE(a.Button->Enabled());
    EXPECT_TRUE(b.Button->Enabled());
    ASSERT_TRUE(harness.RunUntil([&] { return Manager().CurrentState() == State::Idle; }, 4));

    Manager().PopPanelFromStack(b.Root);
    // Closing is announced as soon as the pop begins, while B is still on the stack and its out
    // clip is playing.
    EXPECT_EQ(closed, std::vector<std::string>{"B"});
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionOutAnimToFinish);
    EXPECT_FALSE(b.Button->Enabled()) << "no input while going";
    // The pop completes only once the out clip has stopped.
    for (int frame = 0; frame < 4 && OutPlaying(b); ++frame) {
        // Checked before the frame runs, while the clip is known to be playing. After the frame it
        // may have stopped and the pop may be done. The limit of four frames keeps a clip that
        // does not stop from hanging the test.
        EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "B"}));
        harness.RunFrames(1);
    }
    // The loop ends as soon as the clip has stopped; this frame gives the manager time to see that
    // and finish the pop.
    harness.RunFrames(1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    EXPECT_FALSE(b.Root->ActiveSelf());
    EXPECT_TRUE(a.Button->Enabled());
    // A is announced twice, on its own push and again when the pop of B uncovers it.
    EXPECT_EQ(activated, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_FALSE(a.ClipPlaying(a.In)) << "coming back plays no in-transition";
    EXPECT_EQ(Manager().CurrentState(), State::Idle);
    log.ExpectNoErrors();
}

// The mode-choice flow: a reset onto an empty stack, then the pop waits for the card's flip-book.
TEST_F(PanelStackTest, ASpriteTransitionPlaysInAndItsLastOffFrameCompletesThePop) {
    // The out clip's 1 s is eight frames of 0.125 s against three for the flip-book, so it is
    // still playing when the last off-frame shows. The in clip's 0.25 s is shorter than the
    // flip-book instead.
    Panel p = MakePanel("Choice", {.Kind = Transition::Sprite, .TransIn = 0.25f, .TransOut = 1.0f});

    Manager().ResetToPanel(p.Root);
    EXPECT_EQ(Stack(), std::vector<std::string>{"Choice"});
    // The switch is posted before the play, and the comparison holds the two to that order.
    EXPECT_EQ(TransitionPosts(), (std::vector<std::string>{"SetSwitch:\"TransitionOn\"", "Play:none"}));
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionInAnimToFinish);
    for (const char* frame : {"SplatIn01", "SplatIn02", "SplatIn03"}) {
        harness.RunFrames(1);
        EXPECT_EQ(p.Card->SpriteName, frame);
        // The clip ends before the flip-book does, so waiting is only demanded while the clip
        // plays. Idle is then demanded after the third frame, when both are through.
        if (p.ClipPlaying(p.In)) {
            EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionInAnimToFinish);
        }
    }
    EXPECT_EQ(Manager().CurrentState(), State::Idle);

    Manager().PopPanelFromStack(p.Root);
    EXPECT_EQ(closed, std::vector<std::string>{"Choice"});
    EXPECT_EQ(TransitionPosts(), (std::vector<std::string>{"SetSwitch:\"TransitionOff\"", "Play:none"}));
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionOutAnimToFinish);
    // The third off-frame is left out of the loop, because the pop completes in the very frame
    // that shows it.
    for (const char* frame : {"SplatOut01", "SplatOut02"}) {
        harness.RunFrames(1);
        EXPECT_EQ(p.Card->SpriteName, frame);
        EXPECT_EQ(Stack(), std::vector<std::string>{"Choice"});
    }
    ASSERT_TRUE(OutPlaying(p)) << "the out clip outlasts the flip-book";
    harness.RunFrames(1);
    EXPECT_EQ(p.Card->SpriteName, "SplatOut03");
    EXPECT_TRUE(Stack().empty()) << "the last off-frame ends the pop, whatever the clips do";
    EXPECT_FALSE(p.Root->ActiveSelf());
    EXPECT_EQ(Manager().CurrentState(), State::Idle);
    log.ExpectNoErrors();
}

// Each turn-off takes one report, for its own panel: a second transition on the same panel
// must not take the panel beneath with it.
TEST_F(PanelStackTest, TwoBasicTransitionsOnOnePanelPopThatPanelOnly) {
    Panel a = MakePanel("A");
    Panel b = MakePanel("B", {.Kind = Transition::TwoBasic});
    Manager().PushPanelOnStack(a.Root);
    Manager().PushPanelOnStack(b.Root);
    harness.RunFrames(1);

    // Both transitions report inside this call. The first report completes the pop of B; the
    // second names B when A is already on top, so it is logged once as NotCurrent and A stays.
    Manager().PopPanelFromStack(b.Root);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    EXPECT_TRUE(a.Root->ActiveInHierarchy());
    EXPECT_TRUE(a.Button->Enabled());
    EXPECT_FALSE(b.Root->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, NotCurrent));
    // Further frames make sure that nothing left over from the pop removes A later on.
    harness.RunFrames(2);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    EXPECT_EQ(Manager().CurrentState(), State::Idle);
}

// A push overtakes a pop that waits for its flip-book: the late report must not remove the
// new top, and the waiting panel stays beneath it.
TEST_F(PanelStackTest, APushDuringASpriteOffAnimationKeepsBothPanels) {
    Panel p = MakePanel("P", {.Kind = Transition::Sprite});
    Panel q = MakePanel("Q");
    Manager().PushPanelOnStack(p.Root);
    // Four frames cover the three in-frames, so the way in of P is over before its pop starts.
    harness.RunFrames(4);
    Manager().PopPanelFromStack(p.Root);
    // Shows only the first off-frame, so two of the three are still to come when Q is pushed.
    harness.RunFrames(1);
    Manager().PushPanelOnStack(q.Root);
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionInAnimToFinish);

    // More than the two off-frames that remain, so the late report of P has arrived by the checks
    // below and is the one NotCurrent error they count.
    harness.RunFrames(3);
    EXPECT_EQ(p.Card->SpriteName, "SplatOut03");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"P", "Q"}));
    EXPECT_TRUE(q.Root->ActiveInHierarchy());
    EXPECT_TRUE(q.Button->Enabled());
    EXPECT_TRUE(p.Root->ActiveInHierarchy());
    EXPECT_FALSE(p.Button->Enabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, NotCurrent));
    EXPECT_EQ(Manager().CurrentState(), State::Idle);

    // The overtaken pop of P is not taken up again: once Q is gone, P is simply the top panel and
    // gets its input back.
    Manager().PopPanelFromStack(q.Root);
    harness.RunFrames(1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"P"});
    EXPECT_TRUE(p.Button->Enabled());
}

// A transition that cannot play its way out is named once at load, and its pop completes at
// once instead of waiting for ever.
struct UnplayableCase {
    const char* Name;
    std::vector<std::string> OffFrames;
    bool Atlas;
    // A piece of the expected message, searched for within the logged text.
    const char* Problem;
};

// Found by GoogleTest through argument-dependent lookup, so it has to sit in the namespace of
// UnplayableCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const UnplayableCase& c, std::ostream* out) { *out << c.Name; }

class UnplayableTransitionTest : public PanelStackTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableTransitionTest, IsReportedAtLoadAndPopsAtOnce) {
    const UnplayableCase& c = GetParam();
    Panel p = MakePanel("Broken", {.Kind = Transition::Sprite, .OffFrames = c.OffFrames, .CardHasAtlas = c.Atlas});
    Manager().PushPanelOnStack(p.Root);
    harness.RunFrames(4);
    // An ASSERT, since calling back() on an empty list below would be undefined.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const engine::LogEntry error = log.Entries().back();
    EXPECT_EQ(error.Context, "Broken");
    EXPECT_NE(error.Message.find(c.Problem), std::string::npos) << error.Message;

    Manager().PopPanelFromStack(p.Root);
    // No frame runs between the pop and these checks, so the panel must be gone inside the call.
    // The count still being one shows that the pop does not log the problem a second time.
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(p.Root->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// NoAtlas does have an off-frame, so its message can only be about the atlas. The case names
// become part of the test names and must be unique, using only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnplayableTransitionTest,
                         ::testing::Values(UnplayableCase{"NoOffFrames", {}, true, "_TransitionOff has no _Frames"},
                                           UnplayableCase{"NoAtlas", {"Out01"}, false, "no WidgetSprite with an _Atlas"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A panel of the scene that has never been shown is checked when the manager loads.
TEST_F(PanelStackTest, TransitionsOfPanelsNotYetShownAreCheckedWithTheManager) {
    // A second manager beside the fixture's, so that one loads with the hidden panel already below
    // it. Nothing ever pushes that panel.
    harness.Build("Root", [&](Object& root) {
        root.AddComponent<WidgetPanelManager>();
        Object* panel = harness.GetWorld().CreateInert("Hidden", &root);
        panel->SetActive(false);
        // Given neither frames nor a sprite, so that the check has something to report.
        panel->AddComponent<UIPanelTransition>()->Panel = panel;
    });
    EXPECT_EQ(ErrorsContaining("UIPanelTransition of panel 'Hidden'"), 1);
}

// Reset onto the top panel: the panels beneath go quietly, the top one goes out and comes in.
TEST_F(PanelStackTest, ResettingToTheTopPanelReplaysItsOutThenInTransition) {
    Panel x = MakePanel("X");
    Panel a = MakePanel("A", {.Kind = Transition::Sprite});
    Manager().PushPanelOnStack(x.Root);
    Manager().PushPanelOnStack(a.Root);
    harness.RunFrames(4);
    // Drops the sounds of the two pushes, so the comparison below sees only those of the reset.
    TransitionPosts();
    activated.clear();

    Manager().ResetToPanel(a.Root);
    EXPECT_FALSE(x.Root->ActiveSelf()) << "beneath: gone without a transition";
    // X is not listed: the panels beneath the top one go without a closed event.
    EXPECT_EQ(closed, std::vector<std::string>{"A"});
    EXPECT_EQ(TransitionPosts(), (std::vector<std::string>{"SetSwitch:\"TransitionOff\"", "Play:none"}));
    // While A goes out it is on the stack twice, once as the panel that is leaving and once as the
    // target to show next.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"A", "A"}));

    // The third off-frame completes the pop, and the same frame removes one entry, announces A and
    // starts its way in. Three more frames then bring it to SplatIn03.
    harness.RunFrames(3);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    EXPECT_TRUE(a.Root->ActiveInHierarchy());
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    EXPECT_EQ(TransitionPosts(), (std::vector<std::string>{"SetSwitch:\"TransitionOn\"", "Play:none"}));
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionInAnimToFinish);
    harness.RunFrames(3);
    EXPECT_EQ(a.Card->SpriteName, "SplatIn03");
    EXPECT_EQ(Manager().CurrentState(), State::Idle);
    EXPECT_EQ(closed, std::vector<std::string>{"A"});
    log.ExpectNoErrors();
}

// A reset through a panel whose transition reports at once: the target comes on inside the
// call and its clips are awaited.
TEST_F(PanelStackTest, ResettingFromABasicTransitionShowsTheTargetAtOnce) {
    // The out clip is there to be passed over: if the reset waited for it, Old would still be on
    // the stack right after the call.
    Panel old = MakePanel("Old", {.Kind = Transition::Basic, .TransOut = 0.25f});
    Panel target = MakePanel("Target", {.TransIn = 0.25f});
    Manager().PushPanelOnStack(old.Root);
    harness.RunFrames(1);

    Manager().ResetToPanel(target.Root);
    EXPECT_EQ(Stack(), std::vector<std::string>{"Target"});
    EXPECT_FALSE(old.Root->ActiveSelf());
    EXPECT_FALSE(OutPlaying(old)) << "reported at once, so its clips are not played";
    EXPECT_TRUE(target.ClipPlaying(target.In));
    EXPECT_EQ(Manager().CurrentState(), State::WaitForTransitionInAnimToFinish);
    ASSERT_TRUE(harness.RunUntil([&] { return Manager().CurrentState() == State::Idle; }, 4));
    log.ExpectNoErrors();
}

// Only the root goes on and off; its colliders and children are the panel's own business.
TEST_F(PanelStackTest, AParentOnlyPanelIsNeverAnnouncedAndKeepsItsColliders) {
    Panel p = MakePanel("Parent", {.TransIn = 0.25f, .Type = WidgetPanelManager::TransitionType::activateParentPanelOnly});
    Panel top = MakePanel("Top");
    // Collider and child are both set to off, the opposite of what showing a panel recursively
    // would leave, so any touch by the push becomes visible.
    p.Button->SetEnabled(false);
    Object* child = p.Root->FindDescendant("Card");
    child->SetActive(false);

    Manager().PushPanelOnStack(p.Root);
    EXPECT_TRUE(p.Root->ActiveSelf());
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_TRUE(p.ClipPlaying(p.In)) << "its clips still play";
    EXPECT_FALSE(p.Button->Enabled());
    // Turned on by hand to see whether the next push switches it off, as it does for the panel
    // beneath in the ordinary type.
    p.Button->SetEnabled(true);
    Manager().PushPanelOnStack(top.Root);
    EXPECT_TRUE(p.Button->Enabled()) << "a panel on top leaves its collider alone";
    Manager().PopPanelFromStack(top.Root);
    ASSERT_TRUE(Settle());
    Manager().PopPanelFromStack(p.Root);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(p.Root->ActiveSelf());
    EXPECT_TRUE(p.Button->Enabled());
    // Parent is missing both for its own push and for its return to the top when Top was popped.
    EXPECT_EQ(activated, std::vector<std::string>{"Top"});
}

// Suppressed clips, or those of a disabled clip component (which never advances, so waiting for
// it would hold the stack for ever), are neither played nor awaited.
TEST_F(PanelStackTest, ClipsSuppressedOrOfADisabledAnimationAreNeitherPlayedNorAwaited) {
    const struct {
        const char* Name;
        bool Suppress, DisableAnimation;
    } cases[] = {{"Quiet", true, false}, {"Still", false, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        // Clips of 1 s would last eight frames, so being idle after a single frame proves that
        // they are not awaited.
        Panel p = MakePanel(row.Name, {.TransIn = 1.0f, .TransOut = 1.0f, .Suppress = row.Suppress});
        // The panel is still off at this point, so inactive objects have to be included. The
        // search has to reach the root's component and the one on "OutClips" alike.
        for (engine::Animation* clips : p.Root->GetComponentsInChildren<engine::Animation>(true)) {
            if (row.DisableAnimation) {
                clips->SetEnabled(false);
            }
        }
        Manager().PushPanelOnStack(p.Root);
        EXPECT_FALSE(p.ClipPlaying(p.In));
        harness.RunFrames(1);
        EXPECT_EQ(Manager().CurrentState(), State::Idle);
        Manager().PopPanelFromStack(p.Root);
        EXPECT_FALSE(OutPlaying(p));
        harness.RunFrames(1);
        // The next row uses the same manager, so each row has to leave the stack empty.
        EXPECT_TRUE(Stack().empty());
    }
}

// Bad requests are logged, and the stack survives them.
TEST_F(PanelStackTest, BadRequestsAreLoggedAndSurvived) {
    Manager().PushPanelOnStack(nullptr);
    UIEvents::SendEvent(UIEventType::ResetToPanel, nullptr);
    EXPECT_TRUE(Stack().empty());
    // One error for each of the two requests, whether it came by direct call or by event.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR! You're passing in a null panel, you silly sausage!"));

    log.Clear();
    Manager().PopPanelFromStack(nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "ERROR! Any second now, you're going to be trying to look at an object in an empty stack. You won't like it."));

    // Naming another panel still pops the top one.
    Panel a = MakePanel("A");
    Panel b = MakePanel("B");
    Manager().PushPanelOnStack(a.Root);
    Manager().PushPanelOnStack(b.Root);
    log.Clear();
    Manager().PopPanelFromStack(a.Root);
    EXPECT_TRUE(log.Contains(LogLevel::Error, NotCurrent));
    harness.RunFrames(1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});

    // A report nobody waits for changes nothing.
    log.Clear();
    UIEvents::SendEvent(UIEventType::PanelTransitionOffFinished, a.Root);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, NotCurrent));

    // A destroyed panel's entry goes with the next pop instead of blocking the stack.
    harness.GetWorld().Destroy(a.Root);
    // Lets the destruction take effect, so the manager is asked for its top panel once the object
    // is gone.
    harness.RunFrames(1);
    Manager().PopPanelFromStack(Manager().TopPanel());
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Manager().CurrentState(), State::Idle);
}

// The test subscribes nothing itself, so the manager must already be listening to UIEvents for
// these requests to arrive.
TEST_F(PanelStackTest, RequestsThroughTheHubReachTheStack) {
    Panel a = MakePanel("A");
    UIEvents::SendEvent(UIEventType::PushPanel, a.Root);
    EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
    UIEvents::SendEvent(UIEventType::PopPanel, a.Root);
    harness.RunFrames(1);
    EXPECT_TRUE(Stack().empty());
    log.ExpectNoErrors();
}

// Popups: the data places the popup and shapes it, and closing it tells the caller once.
TEST_F(PanelStackTest, APopupTakesItsDataAndTellsItsCallerWhenClosed) {
    UIPanelPopup* popup = nullptr;
    Object* close = nullptr;
    engine::WidgetLabel* text = nullptr;
    harness.Build("Popup", [&](Object& root) {
        root.SetActive(false);
        // The popup's data is applied to the anchor on this same root, which is where the checks
        // read Side and RelativeOffset.
        root.AddComponent<engine::WidgetAnchor>();
        popup = root.AddComponent<UIPanelPopup>().Get();
        close = harness.GetWorld().CreateInert("Close", &root);
        text = harness.GetWorld().CreateInert("Text", &root)->AddComponent<engine::WidgetLabel>().Get();
        popup->CloseButton = close;
        popup->Text = text;
    });
    // Holds a single key. The first popup asks for one that is not in it and shows the key itself;
    // the prize popup finds its text here.
    engine::ContentStore::Instance().AddText("Localization", "Key,English\nPRIZE_New,A new prize!\n");
    int closedCalls = 0;
    WidgetPopUpData data;
    data.TextID = "POPUP_Unknown";
    data.ShowCloseButton = false;
    data.Anchor = engine::WidgetSide::TopLeft;
    data.AnchorRelativeXY = {0.25f, -0.5f};
    data.OnClosedCallback = [&closedCalls] { ++closedCalls; };

    Manager().ShowPopup(popup, data);
    harness.RunFrames(1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"Popup"});
    EXPECT_EQ(Manager().Popup(), popup);
    EXPECT_FALSE(close->ActiveSelf());
    const auto* anchor = popup->GetComponent<engine::WidgetAnchor>();
    EXPECT_EQ(anchor->Side, engine::WidgetSide::TopLeft);
    EXPECT_EQ(anchor->RelativeOffset.x, 0.25f);
    EXPECT_EQ(anchor->RelativeOffset.y, -0.5f);
    EXPECT_EQ(text->Text, "POPUP_Unknown") << "a missing key shows as itself";
    log.ExpectNoErrors();

    // The callback, the closed event and the clearing of Popup() all happen inside this call. The
    // stack is only checked after another frame.
    Manager().HidePopup();
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(Manager().Popup(), nullptr);
    EXPECT_EQ(closed, std::vector<std::string>{"Popup"});
    harness.RunFrames(1);
    EXPECT_TRUE(Stack().empty());
    Manager().HidePopup();
    EXPECT_EQ(closedCalls, 1) << "nothing shown, nothing hidden";

    // The same popup object is shown again, so the new data has to replace what the first left
    // behind: the close button comes back on, the side returns to Center and the text changes.
    WidgetPopUpData prize;
    prize.SetFromPrizeData(PrizeDefinition{});
    Manager().ShowPopup(popup, prize);
    harness.RunFrames(1);
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_EQ(anchor->Side, engine::WidgetSide::Center);
    EXPECT_EQ(text->Text, "A new prize!");
}

// The world is blocked by the world map's own state first, by the two choice panels next, and
// otherwise as the front end's screens, or else the run's, judge the top panel.
struct WorldCase {
    const char* Name;
    // An empty value means that no hook is set, which differs from false, a hook that is asked and
    // answers no. FrontendAnswersBeforeTheRun and RunAnswers depend on that difference.
    std::optional<bool> WorldMap;
    bool ChoiceOnTop;
    std::optional<bool> Frontend;
    std::optional<bool> InGame;
    bool Prevents;
    const char* Asked;
};

void PrintTo(const WorldCase& c, std::ostream* out) { *out << c.Name; }

class WorldInteractionTest : public PanelStackTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldInteractionTest, HooksAreAskedInOrder) {
    const WorldCase& c = GetParam();
    Panel choice = MakePanel("Choice");
    Panel other = MakePanel("Other");
    // Set in every case, so with Other on top the manager has to compare the top panel and not
    // merely find this field filled.
    Manager().ModeChoicePanel = choice.Root;
    Manager().PushPanelOnStack(c.ChoiceOnTop ? choice.Root : other.Root);
    std::string asked;
    Object* seen = nullptr;
    using Hook = WidgetPanelManagerHook<Object*>;
    // The hooks are static and would reach into later tests if they stayed set. The tokens are
    // declared after asked and seen, which the hooks capture by reference, so on an early exit the
    // hooks go before those two.
    std::optional<WidgetPanelManagerHook<>::Token> worldMap;
    std::optional<Hook::Token> frontend;
    std::optional<Hook::Token> inGame;
    if (c.WorldMap) {
        // The answer is copied into the hook, while asked is captured by reference so that the
        // order of calls can be read afterwards.
        worldMap = WidgetPanelManager::WorldMapStatePreventsWorldInteraction.Set([&, answer = *c.WorldMap] {
            asked += "W";
            return answer;
        });
    }
    if (c.Frontend) {
        frontend = WidgetPanelManager::FrontendPanelPreventsWorldInteraction.Set([&, answer = *c.Frontend](Object* top) {
            asked += "F";
            seen = top;
            return answer;
        });
    }
    if (c.InGame) {
        inGame = WidgetPanelManager::InGamePanelPreventsWorldInteraction.Set([&, answer = *c.InGame](Object* top) {
            asked += "I";
            seen = top;
            return answer;
        });
    }

    EXPECT_EQ(Manager().CurrentPanelPreventsWorldInteraction(), c.Prevents);
    EXPECT_EQ(asked, c.Asked);
    // Only the front end's and the run's hooks set this, so it stays null in cases where neither
    // is asked.
    if (seen != nullptr) {
        EXPECT_EQ(seen, other.Root) << "the panel hooks judge the top panel";
    }

    // Released tokens leave nothing behind.
    worldMap.reset();
    frontend.reset();
    inGame.reset();
    asked.clear();
    // With no hooks left, the choice panel on top is the only thing that can still block the
    // world.
    EXPECT_EQ(Manager().CurrentPanelPreventsWorldInteraction(), c.ChoiceOnTop);
    EXPECT_EQ(asked, "");
}

// In FrontendAnswersBeforeTheRun the world map says no (W), Other is on top, and the front end
// says no (F). That answer is final, so the run's yes is never asked for: the result is false and
// the calls read "WF". In ChoicePanelOnTop the choice panel decides right after W, so neither
// panel hook is called.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldInteractionTest,
    ::testing::Values(WorldCase{"NoHooks", {}, false, {}, {}, false, ""},
                      WorldCase{"ChoicePanelOnTop", false, true, false, false, true, "W"},
                      WorldCase{"ChoicePanelOnTopInARun", {}, true, {}, false, true, ""},
                      WorldCase{"WorldMapBlocks", true, false, false, false, true, "W"},
                      WorldCase{"FrontendAnswersBeforeTheRun", false, false, false, true, false, "WF"},
                      WorldCase{"FrontendBlocks", {}, false, true, {}, true, "F"},
                      WorldCase{"RunAnswers", {}, false, {}, true, true, "I"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Setting the second answer replaces the first, which leaves the first token out of date, so
// releasing it must change nothing. Both hooks answer true, so the final false shows that none is
// left. The stack is empty throughout, and the hook is asked all the same.
TEST_F(PanelStackTest, AHookTokenClearsOnlyItsOwnAnswer) {
    auto first = WidgetPanelManager::InGamePanelPreventsWorldInteraction.Set([](Object*) { return true; });
    auto second = WidgetPanelManager::InGamePanelPreventsWorldInteraction.Set([](Object*) { return true; });
    first.Release();
    EXPECT_TRUE(Manager().CurrentPanelPreventsWorldInteraction()) << "a newer owner's answer stays";
    second.Release();
    EXPECT_FALSE(Manager().CurrentPanelPreventsWorldInteraction());
}

} // namespace
} // namespace squelbo
