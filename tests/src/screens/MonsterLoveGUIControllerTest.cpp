/*
 * Drives the hearts overlay of a MonsterLove run from the run's start to the conversion of hearts
 * into clay, and checks the clips, labels, materials and log entries it leaves. The fixture builds
 * the widget tree by code; a test calls Make, then InGameEnter, then raises the events of the
 * rules class or calls the conversion methods by hand. Time moves in steps of a sixtieth of a
 * second, with the screen's update called after each frame. Clip lengths are constants, so a wait
 * can end just before or just after a known moment.
 */
#include "src/run/RunFixture.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "run/GameModeStateMonsterLove.h"
#include "screens/MonsterLoveGUIController.h"
#include "screens/UIHeartMatcher.h"
#include "support/SheetAnims.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/ContentStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/test/AudioRecorder.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace squelbo::test {
namespace {

// Lengths in seconds. The tests time their waits by them, so a change here also affects waits
// written as plain numbers. The badge and the particles use the slot length too.
constexpr float OverlayClip = 0.5f;
constexpr float SlotClip = 0.25f;
constexpr const char* HeartMaterial = "Tests/Hearts/HeartSlot";
constexpr const char* CupidMaterial = "GUI/Cupid/Cupid";

// What a test may change in the scene before the screen starts. The defaults give the full scene,
// and a test names just the field it wants to vary, such as two slots for three colours.
struct Layout {
    int Slots = 3;
    bool Labels = true;
    bool HueShift = true;
};

// The hearts overlay as the run scene holds it, on a shipped global scene with the run and the
// MonsterLove rules: three heart slots, each a clip animation with a sprite and a label, drawn
// from one shared atlas, the score badge, the match particles, the Cupid and the two counts.
class MonsterLoveGUIControllerTest : public RunFixture {
protected:
    using Screen = MonsterLoveGUIController;
    using ScreenState = MonsterLoveGUIController::State;

    MonsterLoveGUIControllerTest() {
        engine::test::InstallAnimation(harness);
        audio = engine::test::AudioRecorder::Install();
        harness.Build("Rules", [this](engine::Object& root) { rules = root.AddComponent<GameModeStateMonsterLove>().Get(); });
    }

    // Builds the scene and runs one frame. A test that alters the hill does so before this call,
    // and the pointers to the parts of the screen are null until then.
    void Make(const Layout& layout = {}) {
        // The shader decides whether the slots can be tinted: the first has the "_HueShift" value
        // that the tests read back, the second leaves the screen without it.
        auto material = std::make_shared<engine::Material>(HeartMaterial, layout.HueShift ? "Hsv/MatrixCutout" : "Unlit/Texture");
        // The atlas refers to its material by name, so the material is put in the store under that
        // name before the screen looks for it.
        engine::ContentStore::Instance().AddItem(HeartMaterial, material);
        sharedMaterial = material.get();
        harness.Build("MainPanel", [&](engine::Object& root) {
            atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            atlas->SetSprites({{"HeartSlot", {}}});
            atlas->Material = HeartMaterial;
            // Off until a MonsterLove run starts, so its slots are made only then.
            engine::Object* overlayParent = Child(root, "HeartsOverlay");
            overlayParent->SetActive(false);
            engine::Object* counter = Child(*overlayParent, "HeartsCollectedCounter");
            overlay = Clips(*counter, {{"HeartUI_In", OverlayClip}, {"HeartUI_Out", OverlayClip},
                                       {"HeartUI_Finished", OverlayClip}, {"HeartUI_SlideOff", OverlayClip}});
            // As shipped, the Cupid stands in a panel that the overlay's clips switch on and off.
            engine::Object* convert = Child(*counter, "Convert");
            convert->SetActive(false);
            // Each key is a time and a value, 1 for on and 0 for off. The slide-off holds the
            // panel on from 0 and switches it off at 0.5 seconds, the clip's very end, so the
            // Cupid stays in view while it leaves.
            SwitchConvert(*overlay, "HeartUI_In", {{0, 0}});
            SwitchConvert(*overlay, "HeartUI_Out", {{0, 1}});
            SwitchConvert(*overlay, "HeartUI_SlideOff", {{0, 1}, {OverlayClip, 0}});
            cupid = Child(*convert, "Cupid");
            cupid->SetActive(false);
            // Its flip-book draws on its renderer, which starts with the shipped Cupid material.
            std::shared_ptr<engine::Material> cupidMaterial = engine::ContentStore::Instance().Load<engine::Material>(CupidMaterial);
            // The weak copy is taken before the move below empties the local pointer. It does not
            // keep the material loaded, so a test can see when the last owner lets go.
            cupidSharedMaterial = cupidMaterial;
            cupid->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(cupidMaterial));
            cupidSprite = cupid->AddComponent<AnimatedSprite>().Get();
            cupidSprite->Anims = {CupidAnim("HeartUI_Out", 1, 6), CupidAnim("HeartUI_Finished", 7, 8)};
            screen = root.AddComponent<Screen>().Get();
            screen->HeartsCollectedCounter = counter;
            // Slot i gets colour index i, and its animation, sprite and label go to the same place
            // in their lists, so one index finds all the parts of a heart.
            for (int i = 0; i < layout.Slots; ++i) {
                engine::Object* slot = Child(*counter, "Heart" + std::to_string(i));
                slots.push_back(Clips(*slot, {{"HeartUI_Idle", SlotClip}, {"HeartUI_Collected", SlotClip},
                                              {"HeartUI_break", SlotClip}, {"HeartUI_empty", SlotClip},
                                              {"HeartUI_shrink", SlotClip}}));
                slot->AddComponent<UIHeartMatcher>()->ColourIndex = i;
                engine::Object* picture = Child(*slot, "Picture");
                auto sprite = picture->AddComponent<engine::WidgetSprite>();
                sprite->Atlas = atlas;
                sprite->SpriteName = "HeartSlot";
                sprites.push_back(sprite.Get());
                if (layout.Labels) {
                    labels.push_back(Child(*slot, "Count")->AddComponent<engine::WidgetLabel>().Get());
                }
                screen->Hearts.push_back(slot);
            }
            badge = Clips(*Child(root, "ScoreBadge"), {{"HeartUI_combined", SlotClip},
                                                        {"HeartUI_combinedIdle", SlotClip},
                                                        {"HeartUI_combinedOut", SlotClip}});
            particles = Clips(*Child(root, "MatchParticles"), {{"MatchBurst", SlotClip}});
            screen->MatchHeartsAnimation_Score = badge;
            screen->MatchHeartsAnimation_Particles = particles;
            screen->Cupid = cupid;
            screen->CupidAnimatedSprite = cupidSprite;
            screen->MatchedHeartsScoreLabel = Label(root, "Multiplier");
            screen->ClayLabel = Label(root, "Clay");
            screen->ConvertValueLabel = Label(root, "Percent");
        });
        harness.RunFrames(1);
    }

    engine::Object* Child(engine::Object& parent, const std::string& name) {
        return harness.GetWorld().CreateInert(name, &parent);
    }

    engine::WidgetLabel* Label(engine::Object& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<engine::WidgetLabel>().Get();
    }

    // Automatic play is off, so a clip that plays in a test was asked for by the screen or by the
    // test itself.
    static engine::Animation* Clips(engine::Object& object, const std::vector<std::pair<std::string, float>>& clips) {
        auto* animation = object.AddComponent<engine::Animation>().Get();
        animation->PlayAutomatically = false;
        for (const auto& [name, length] : clips) {
            animation->Clips.push_back(engine::test::AddClip(name, length));
        }
        return animation;
    }

    // Adds an on-off curve for the Convert child to the named clip and leaves the others alone.
    // Step interpolation holds each value until the next key, so there is nothing in between. The
    // keys are moved into the curve, so the name should match one clip of the list.
    static void SwitchConvert(engine::Animation& animation, std::string_view clip, std::vector<std::pair<float, float>> keys) {
        for (const std::shared_ptr<engine::AnimationClip>& each : animation.Clips) {
            if (each->ClipName() == clip) {
                each->AddCurve("Convert", "", "active", std::move(keys), engine::Interpolation::Step);
            }
        }
    }

    SpriteAnimationData CupidAnim(std::string name, int start, int end) const {
        return SheetAnim(std::move(name), cupidSheet, 4, 2, start, end, 12);
    }

    // The flip-book the Cupid shows, "" while idle.
    std::string CupidPlaying() const {
        const SpriteAnimationData* anim = cupidSprite->CurrentAnim();
        return anim != nullptr ? anim->Name : "";
    }

    // Hands out the database's definition by reference, so a test's change reaches the screen when
    // it reads the hill.
    static HillDefinition& HillOne() { return *HillDatabase::Instance()->GetDefinitionFromID(1); }

    // The clip each slot plays, "" when stopped.
    std::vector<std::string> SlotClips() const {
        std::vector<std::string> playing;
        for (engine::Animation* slot : slots) {
            playing.push_back(PlayingClip(*slot));
        }
        return playing;
    }

    // Asks each state in turn and returns the first that plays. If two clips played at once, the
    // later one in the list would go unreported.
    static std::string PlayingClip(engine::Animation& animation) {
        for (const auto& state : animation.States()) {
            if (animation.IsPlaying(state->Name())) {
                return state->Name();
            }
        }
        return "";
    }

    // Frames of the given length, each with the results screen's call for the current state.
    void Run(double seconds, const std::function<void()>& update) {
        // Adding a half rounds to the nearest frame, since a product just under a whole number
        // would otherwise lose one. For example, 0.35 seconds gives 21 frames and 0.15 gives 9.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int frame = 0; frame < frames; ++frame) {
            harness.SetNextDelta(1.0 / 60.0);
            harness.RunFrames(1);
            update();
        }
    }
    void InGame(double seconds) { Run(seconds, [this] { screen->InGameUpdate(); }); }
    void Converting(double seconds) { Run(seconds, [this] { screen->ClayConvertUpdate(); }); }

    // Counts the entries at error level that contain the text. Tests compare the result with an
    // exact number, which shows both that a problem is reported and that it is not repeated.
    int ErrorsContaining(std::string_view text) const {
        int errors = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            errors += entry.Level == engine::LogLevel::Error && entry.Message.find(text) != std::string::npos ? 1 : 0;
        }
        return errors;
    }

    std::shared_ptr<engine::test::AudioRecorder> audio;
    GameModeStateMonsterLove* rules = nullptr;
    Screen* screen = nullptr;
    engine::WidgetAtlas* atlas = nullptr;
    engine::Material* sharedMaterial = nullptr;
    engine::Animation* overlay = nullptr;
    engine::Animation* badge = nullptr;
    engine::Animation* particles = nullptr;
    engine::Object* cupid = nullptr;
    AnimatedSprite* cupidSprite = nullptr;
    std::weak_ptr<engine::Material> cupidSharedMaterial;
    std::shared_ptr<engine::Texture> cupidSheet = std::make_shared<engine::Texture>("Tests/Cupid/Sheet", 64, 32);
    std::vector<engine::Animation*> slots;
    std::vector<engine::WidgetSprite*> sprites;
    std::vector<engine::WidgetLabel*> labels;
};

// Each slot draws through an atlas copy with a material of its own, so the three hearts take
// the hill's three monster colours and the shared atlas keeps its own.
TEST_F(MonsterLoveGUIControllerTest, TheRunStartShowsThreeEmptyHeartsInTheHillsColours) {
    Make();
    // Switched on beforehand, so that finding it off below proves the run's start did it.
    cupid->SetActive(true);
    screen->InGameEnter();

    EXPECT_TRUE(overlay->GetObject().Parent()->ActiveSelf());
    EXPECT_TRUE(overlay->IsPlaying("HeartUI_In"));
    EXPECT_EQ(SlotClips(), (std::vector<std::string>{"HeartUI_empty", "HeartUI_empty", "HeartUI_empty"}));
    EXPECT_FALSE(cupid->ActiveSelf());
    EXPECT_EQ(screen->MatchedHeartsScoreLabel->Text, "X1");
    const std::vector<HSVColour>& colours = HillOne().RascalColours;
    ASSERT_GE(colours.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::WidgetAtlas* own = sprites[i]->Atlas.Get();
        ASSERT_NE(own, atlas);
        const auto material = engine::ContentStore::Instance().Load<engine::Material>(own->Material);
        ASSERT_NE(material, nullptr);
        EXPECT_NE(material.get(), sharedMaterial);
        EXPECT_FLOAT_EQ(material->GetFloat("_HueShift"), colours[i].Hue);
    }
    // A tint written to the shared material would colour whatever else draws with it. The check is
    // for the key itself, since comparing values would miss a write of zero.
    EXPECT_FALSE(sharedMaterial->Values().contains("_HueShift"));

    screen->TurnOff();
    EXPECT_FALSE(overlay->GetObject().Parent()->ActiveSelf());
    log.ExpectNoErrors();
}

// The Cupid is off until the first MonsterLove results; its own material is made with the
// screen all the same, so the shared one goes with the load's leftovers rather than staying
// loaded until then, and its flip-book plays on that copy.
TEST_F(MonsterLoveGUIControllerTest, TheCupidsOwnMaterialIsMadeWithTheScreen) {
    Make();
    ASSERT_FALSE(cupid->ActiveInHierarchy());
    const engine::Renderer& renderer = *cupid->GetComponent<engine::Renderer>();
    EXPECT_TRUE(renderer.HasOwnMaterial());
    const std::shared_ptr<engine::Material> own = renderer.SharedMaterial();
    // The store drops what nothing else refers to. The shared material goes if the renderer has
    // moved to its copy; had the renderer kept it, the weak pointer would still be valid.
    engine::ContentStore::Instance().ReleaseUnreferenced();
    EXPECT_TRUE(cupidSharedMaterial.expired());

    screen->InGameEnter();
    screen->ClayConvertStart();
    Converting(0.2);
    EXPECT_EQ(CupidPlaying(), "HeartUI_Out");
    EXPECT_EQ(renderer.SharedMaterial(), own);
    EXPECT_EQ(own->MainTexture(), cupidSheet) << "the flip-book's frames go on the renderer's copy";
    log.ExpectNoErrors();
}

// Follows one heart while its neighbours stay empty. The events start the one-off clips, and the
// flags in ColoursCollected decide what a slot settles on afterwards: the looping idle for a held
// colour, empty for one that is not.
TEST_F(MonsterLoveGUIControllerTest, HeartsFillPulseBreakAndEmpty) {
    Make();
    screen->InGameEnter();
    GameModeStateMonsterLove::HeartCollectedEvent.Raise(1, 12);
    EXPECT_EQ(SlotClips()[1], "HeartUI_Collected");
    EXPECT_EQ(labels[1]->Text, "12");
    // The event is raised by the test and not by the rules, so the flag that the update reads is
    // set by hand.
    rules->ColoursCollected[1] = true;
    InGame(SlotClip + 0.1);
    EXPECT_EQ(SlotClips(), (std::vector<std::string>{"HeartUI_empty", "HeartUI_Idle", "HeartUI_empty"}))
        << "the held colour pulses after its clip, the others stay empty";
    // Three more clip lengths, 0.75 seconds, in which a clip that played once would have stopped.
    InGame(SlotClip * 3);
    EXPECT_EQ(SlotClips()[1], "HeartUI_Idle") << "set to loop";

    rules->ColoursCollected[1] = false;
    GameModeStateMonsterLove::HeartBrokenEvent.Raise(1);
    EXPECT_EQ(SlotClips()[1], "HeartUI_break");
    InGame(SlotClip + 0.05);
    EXPECT_EQ(SlotClips()[1], "HeartUI_empty");
    log.ExpectNoErrors();
}

// A match shows half a second after it happens, unless another heart event or the end of the
// run comes first; then it shows at once, before that event's own clips.
TEST_F(MonsterLoveGUIControllerTest, AMatchShowsHalfASecondLaterOrBeforeTheNextHeartEvent) {
    Make();
    screen->InGameEnter();
    InGame(0.05);

    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(2);
    EXPECT_EQ(screen->CurrentState(), ScreenState::WaitingToShowHeartsMatch);
    // 0.4 seconds falls short of the half-second wait, and the 0.15 that follow bring the total to
    // 0.55, just past it.
    InGame(0.4);
    EXPECT_FALSE(badge->IsPlaying("HeartUI_combined"));
    InGame(0.15);
    EXPECT_EQ(screen->CurrentState(), ScreenState::Idle);
    EXPECT_TRUE(badge->IsPlaying("HeartUI_combined"));
    EXPECT_TRUE(particles->IsPlaying("MatchBurst"));
    EXPECT_EQ(SlotClips(), (std::vector<std::string>{"HeartUI_shrink", "HeartUI_shrink", "HeartUI_shrink"}));
    // The combined clip lasts from about 0.5 to 0.75 seconds after the match. This wait ends at
    // 0.85, by which time the queued clip has taken over.
    InGame(SlotClip + 0.05);
    EXPECT_TRUE(badge->IsPlaying("HeartUI_combinedIdle")) << "queued after the combined clip";

    // Two matches in quick succession: the first shows when the second arrives.
    badge->Stop();
    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(3);
    InGame(0.2);
    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(4);
    EXPECT_TRUE(badge->IsPlaying("HeartUI_combined"));
    EXPECT_EQ(screen->CurrentState(), ScreenState::WaitingToShowHeartsMatch);
    // Stopped by hand, so that the next checks can see only a clip started by the second match.
    badge->Stop();
    // If the second match had kept the first one's timer, 0.2 and 0.4 seconds would add up to 0.6
    // and the badge would already play.
    InGame(0.4);
    EXPECT_FALSE(badge->IsPlaying("HeartUI_combined")) << "the second waits its own half second";
    InGame(0.15);
    EXPECT_TRUE(badge->IsPlaying("HeartUI_combined"));

    // A heart while a match is pending: the match shows first, then the heart's clip.
    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(5);
    GameModeStateMonsterLove::HeartCollectedEvent.Raise(0, 3);
    EXPECT_EQ(screen->CurrentState(), ScreenState::Idle);
    // Slots 1 and 2 shrink because the match was shown; slot 0 has the collected clip because that
    // came after. In the opposite order all three would shrink.
    EXPECT_EQ(SlotClips(), (std::vector<std::string>{"HeartUI_Collected", "HeartUI_shrink", "HeartUI_shrink"}));

    // The end of the run shows a pending match.
    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(5);
    screen->InGameExit();
    EXPECT_EQ(screen->CurrentState(), ScreenState::Idle);
    log.ExpectNoErrors();
}

// The event sends out a badge that is idling and leaves a still one alone. The idle clip is
// started by hand, which spares the test a whole match.
TEST_F(MonsterLoveGUIControllerTest, AFallingMultiplierSendsAnIdlingBadgeOut) {
    Make();
    screen->InGameEnter();
    GameModeStateMonsterLove::MultiplierDownEvent.Raise();
    EXPECT_EQ(PlayingClip(*badge), "") << "nothing to send out";
    badge->Play("HeartUI_combinedIdle");
    GameModeStateMonsterLove::MultiplierDownEvent.Raise();
    EXPECT_EQ(PlayingClip(*badge), "HeartUI_combinedOut");
}

// One row of the conversion table. Clay is what the run has banked and is given apart from the
// hearts and the rate, so a row must keep them in agreement: 20 hearts at 1.5 make 30.
struct ConversionCase {
    const char* Name;
    float ClayPerHeart;
    int Hearts;
    float Clay;
    // The two labels at the start and at the end of the count.
    std::pair<std::string, std::string> Start;
    std::pair<std::string, std::string> End;
};

class MonsterLoveConversionTest : public MonsterLoveGUIControllerTest,
                                  public ::testing::WithParamInterface<ConversionCase> {};

// The counts wait for the Cupid's clip and one second more, then run for two seconds.
TEST_P(MonsterLoveConversionTest, CountsTheHeartsIntoClayOverTwoSecondsAfterTheClips) {
    const ConversionCase& test = GetParam();
    HillOne().ClayPerHeart = test.ClayPerHeart;
    Make();
    screen->InGameEnter();
    rules->Hearts = test.Hearts;
    controller->ClayCollectedThisRun = ClayCollection(3);
    controller->ClayCollectedThisRun.AddSingleColour(0, test.Clay);

    screen->ClayConvertStart();
    EXPECT_TRUE(cupid->ActiveInHierarchy()) << "its panel switched on before it plays";
    EXPECT_EQ(CupidPlaying(), "HeartUI_Out");
    EXPECT_TRUE(overlay->IsPlaying("HeartUI_Out"));
    EXPECT_EQ(audio->Posts("ClayConvert").size(), 1u);
    const auto shown = [this] { return std::pair{screen->ClayLabel->Text, screen->ConvertValueLabel->Text}; };
    EXPECT_EQ(shown(), test.Start);
    // At one clay per heart the start and end texts are equal, so there is nothing to count and
    // the conversion reports itself finished from the start.
    const bool atOnce = test.ClayPerHeart == 1.0f;
    EXPECT_EQ(screen->ClayConvertFinished(), atOnce);

    // The waits from here on add up. The conversion clip ends at 0.5 seconds, the hold at 1.5 and
    // the count at 3.5; the waits stop at 0.6, 1.45, 2.45, 3.4 and 3.6.
    Converting(OverlayClip + 0.1);
    EXPECT_TRUE(overlay->IsPlaying("HeartUI_Finished")) << "queued after the conversion clip";
    Converting(0.85);
    EXPECT_EQ(shown(), test.Start) << "held through the clip and a second";
    Converting(1.0);
    // About halfway through the count, the clay has left its start and the percentage has not
    // reached its end.
    if (!atOnce) {
        EXPECT_NE(shown().first, test.Start.first);
        EXPECT_NE(shown().second, test.End.second);
    }
    Converting(0.95);
    EXPECT_EQ(screen->ClayConvertFinished(), atOnce) << "two seconds of counting";
    Converting(0.2);
    EXPECT_EQ(shown(), test.End);
    EXPECT_TRUE(screen->ClayConvertFinished());

    screen->TransOutCupid();
    EXPECT_TRUE(overlay->IsPlaying("HeartUI_SlideOff"));
    log.ExpectNoErrors();
}

// The percentage follows the rate and not the ratio of the shown numbers: in the row Half, 4 clay
// from 7 hearts would be 57%, yet the label ends at 50%. The row names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    ClayPerHeart, MonsterLoveConversionTest,
    ::testing::Values(ConversionCase{"One", 1.0f, 20, 20, {"20", "100%"}, {"20", "100%"}},
                      ConversionCase{"OneAndAHalf", 1.5f, 20, 30, {"20", "100%"}, {"30", "150%"}},
                      ConversionCase{"Half", 0.5f, 7, 4, {"7", "100%"}, {"4", "50%"}},
                      // 7 hearts at 1.5 clay each make 10.5 clay, shown rounded up.
                      ConversionCase{"OneAndAHalfOfSeven", 1.5f, 7, 10.5f, {"7", "100%"}, {"11", "150%"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A tap during the conversion: the counts jump to their ends and the overlay slides off, its
// conversion clip snapped to its end first.
TEST_F(MonsterLoveGUIControllerTest, ATapFinishesTheConversionAtOnce) {
    HillOne().ClayPerHeart = 1.5f;
    Make();
    screen->InGameEnter();
    rules->Hearts = 20;
    controller->ClayCollectedThisRun = ClayCollection(3);
    controller->ClayCollectedThisRun.AddSingleColour(0, 30);
    screen->ClayConvertStart();
    Converting(0.1);

    screen->ClayConvertExit();
    EXPECT_EQ(screen->ClayLabel->Text, "30");
    EXPECT_EQ(screen->ConvertValueLabel->Text, "150%");
    EXPECT_TRUE(screen->ClayConvertFinished());
    // The clip had 0.4 seconds left; ending it here keeps it from running along with the
    // slide-off.
    EXPECT_FALSE(overlay->IsPlaying("HeartUI_Out"));
    EXPECT_TRUE(overlay->IsPlaying("HeartUI_SlideOff"));
    screen->TurnOffCupid();
    EXPECT_FALSE(cupid->ActiveSelf());
}

TEST_F(MonsterLoveGUIControllerTest, TwoSlotsAreSaidOnceAndTheMissingColourIsSkipped) {
    Make({.Slots = 2});
    EXPECT_EQ(ErrorsContaining("_Hearts has 2 slots of 3"), 1);
    screen->InGameEnter();
    // Colour 2 has no slot in this layout, and -1 is no valid index at all. Repeating both shows
    // that each is reported the first time and skipped in silence after that.
    for (int i = 0; i < 3; ++i) {
        GameModeStateMonsterLove::HeartCollectedEvent.Raise(2, 1);
        GameModeStateMonsterLove::HeartBrokenEvent.Raise(2);
        GameModeStateMonsterLove::HeartCollectedEvent.Raise(-1, 1);
    }
    // With all the flags set, the update also meets a held colour without a slot, for 30 frames,
    // and must not add an entry.
    rules->ColoursCollected = {true, true, true};
    InGame(0.5);
    EXPECT_EQ(ErrorsContaining("no heart slot for colour 2"), 1);
    EXPECT_EQ(ErrorsContaining("no heart slot for colour -1"), 1);
    GameModeStateMonsterLove::HeartCollectedEvent.Raise(1, 4);
    EXPECT_EQ(labels[1]->Text, "4") << "the slots there are still work";
}

TEST_F(MonsterLoveGUIControllerTest, ASlotWithoutLabelOrTintIsSaidOnce) {
    Make({.Labels = false, .HueShift = false});
    screen->InGameEnter();
    // The second entry finds the same gaps. The counts below are 3, one for each slot, where a
    // repeated report would give 6.
    screen->InGameEnter();
    GameModeStateMonsterLove::HeartCollectedEvent.Raise(0, 4);
    EXPECT_EQ(ErrorsContaining("has no label"), 3);
    EXPECT_EQ(ErrorsContaining("has no material with \"_HueShift\""), 3);
}

TEST_F(MonsterLoveGUIControllerTest, AHillWithTwoMonsterColoursTintsTwoHearts) {
    // Cut to two before the screen is built, so the third heart has no colour to take and keeps a
    // hue shift of zero.
    HillOne().RascalColours.resize(2);
    Make();
    screen->InGameEnter();
    screen->InGameEnter();
    EXPECT_EQ(ErrorsContaining("has 2 _RascalColours of 3"), 1);
    const auto hueOf = [](const engine::WidgetSprite* sprite) {
        return engine::ContentStore::Instance().Load<engine::Material>(sprite->Atlas->Material)->GetFloat("_HueShift");
    };
    EXPECT_FLOAT_EQ(hueOf(sprites[1]), HillOne().RascalColours[1].Hue);
    EXPECT_FLOAT_EQ(hueOf(sprites[2]), 0.0f) << "untinted";
}

} // namespace
} // namespace squelbo::test
