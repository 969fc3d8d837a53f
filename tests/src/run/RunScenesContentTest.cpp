// The shipped content a run needs: a scene per hill with its manager, the generic run scene in
// each variant's name, and the run's screens as their code finds them.
#include "ball/SplatFingerController.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "foundation/LocalisableText.h"
#include "input/HillInput.h"
#include "run/InGameController.h"
#include "screens/FlyingGUIController.h"
#include "screens/InGameWidgetUI.h"
#include "screens/MonsterLoveGUIController.h"
#include "screens/PauseGUIController.h"
#include "screens/PowerPlayGUIController.h"
#include "screens/PowerPlayGUIController_PC.h"
#include "screens/UIHeartMatcher.h"
#include "src/ShippedGame.h"
#include "ui/AnimatedSprite.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/UISpriteAnimationOnEvent.h"
#include "ui/WidgetPanelController.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetRoot.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {
namespace {

// The object at a "Child/Grandchild" path below `root`, or none.
engine::Object* At(engine::Object* root, std::string_view path) {
    // Walks one path segment a turn, matching direct children by name. For "RunScreens/RunWidgets"
    // the first turn looks for "RunScreens" and leaves "RunWidgets"; the second finds no slash,
    // takes the whole rest and leaves the path empty, which ends the loop. A null root or a
    // missing child gives null, and an empty path gives the root itself. Where siblings share a
    // name, the first one wins.
    engine::Object* at = root;
    while (at != nullptr && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& children = at->Children();
        const auto found = std::find_if(children.begin(), children.end(), [name](const engine::Object* child) { return child->Name() == name; });
        at = found == children.end() ? nullptr : *found;
    }
    return at;
}

// Every object of the tree with a component of the type, inactive ones too.
template <class T>
std::vector<engine::Object*> ObjectsWith(engine::Object& root) {
    // An object is listed once for each component of the type it carries, so two on one object
    // count as two. The size checks below rely on that to catch doubled components.
    std::vector<engine::Object*> found;
    for (T* component : root.GetComponentsInChildren<T>(true)) {
        found.push_back(&component->GetObject());
    }
    return found;
}

// Builds shipped scenes straight from the content store and inspects the objects without starting
// them, so what the tests see is the state the scene was saved with. SoleRoot builds a new copy at
// each call and notes its roots in `built`; RunWidgets goes through it to reach the widget tree.
// Pointers from two calls therefore belong to two different copies and must not be compared with
// each other.
class RunScenesContentTest : public ::testing::Test {
protected:
    // The run scene's widget root, its objects inert.
    engine::Object* RunWidgets(const std::string& scene = "hillgeneric") {
        engine::Object* root = SoleRoot(scene);
        engine::Object* widgets = root != nullptr ? At(root, "RunScreens/RunWidgets") : nullptr;
        EXPECT_NE(widgets, nullptr) << scene;
        return widgets;
    }

    // The scene's one root, inert, or none when the scene does not build into exactly one.
    engine::Object* SoleRoot(const std::string& scene) {
        std::string error;
        const std::optional<std::vector<engine::Object*>> roots = engine::ContentStore::Instance().BuildScene(scene, error);
        EXPECT_TRUE(roots.has_value()) << scene << ": " << error;
        if (!roots) {
            return nullptr;
        }
        // Noted before the count is checked, so a scene that wrongly builds several roots still
        // has all of them destroyed at the end.
        built.insert(built.end(), roots->begin(), roots->end());
        EXPECT_EQ(roots->size(), 1u) << scene;
        return roots->size() == 1 ? roots->front() : nullptr;
    }

    // The store's inert roots are destroyed here by hand. The destructor's body runs before the
    // members go, so the harness and its world still exist at this point.
    ~RunScenesContentTest() override {
        for (engine::Object* root : built) {
            harness.GetWorld().DestroyImmediateInert(root);
        }
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
    // Holds the roots of each scene built during the test, including those whose pointer SoleRoot
    // did not return.
    std::vector<engine::Object*> built;
};

TEST_F(RunScenesContentTest, EveryHillHasItsSceneWithItsManagerOnTheRoot) {
    ASSERT_TRUE(harness.LoadScene("Global").IsDone());
    // With no hills the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_GT(HillDatabase::NumHills(), 0);
    for (int index = 0; index < HillDatabase::NumHills(); ++index) {
        // Scenes are named by the definition's ID, not by its place in the database, so the IDs
        // may have gaps or start at any number.
        const int id = HillDatabase::Instance()->GetDefintionFromIndex(index)->ID;
        engine::Object* root = SoleRoot(InGameController::HillSceneName(id));
        ASSERT_NE(root, nullptr) << id;
        EXPECT_EQ(root->Name(), "Hill" + std::to_string(id));
        EXPECT_NE(root->GetComponent<HillComponentManager>(), nullptr) << id;
    }
}

TEST_F(RunScenesContentTest, EachVariantsRunSceneHasTheRunManagerOnTheRoot) {
    // The three variants share one root name, so the checks are the same for each and the trace
    // text tells which scene failed.
    for (const char* scene : {"hillgeneric", "hillgeneric_PC", "hillgeneric_PC_Demo"}) {
        engine::Object* root = SoleRoot(scene);
        ASSERT_NE(root, nullptr) << scene;
        EXPECT_EQ(root->Name(), "InGame");
        EXPECT_NE(root->GetComponent<InGameComponentManager>(), nullptr) << scene;
    }
}

// Exactly one launch screen listens in each scene: a listener on the power-play question makes the
// run ask it, so the touch scene must have only the sliding offer.
TEST_F(RunScenesContentTest, EachRunSceneHasOneLaunchScreenSwitchedOn) {
    struct Case {
        const char* Scene;
        // True for the scene that must offer the sliding launch screen, false for the two that
        // must ask the question.
        bool Touch;
    };
    for (const Case& c : {Case{"hillgeneric", true}, Case{"hillgeneric_PC", false}, Case{"hillgeneric_PC_Demo", false}}) {
        SCOPED_TRACE(c.Scene);
        engine::Object* widgets = RunWidgets(c.Scene);
        ASSERT_NE(widgets, nullptr);
        // Both kinds of launch screen go into one list, so a size of one rules out none at all,
        // two of a kind, and one of each. ActiveSelf reads the object's own switch; a parent that
        // is switched off does not hide a second screen from this count.
        std::vector<engine::Object*> on;
        for (engine::Object* object : ObjectsWith<PowerPlayGUIController>(*widgets)) {
            if (object->ActiveSelf()) {
                on.push_back(object);
            }
        }
        for (engine::Object* object : ObjectsWith<PowerPlayGUIController_PC>(*widgets)) {
            if (object->ActiveSelf()) {
                on.push_back(object);
            }
        }
        ASSERT_EQ(on.size(), 1u);
        EXPECT_EQ(on.front()->Name(), c.Touch ? "PowerPlayOffer" : "PowerPlayQuestion");
        // One of these two is null, as the object on the list may carry either type.
        const auto* offer = on.front()->GetComponent<PowerPlayGUIController>();
        const auto* question = on.front()->GetComponent<PowerPlayGUIController_PC>();
        // If the offer is there, its launcher decides. Otherwise the question must be there and
        // have a launcher of its own, so an object with neither component gives false and does not
        // dereference null.
        EXPECT_TRUE(offer != nullptr ? static_cast<bool>(offer->Launcher) : question != nullptr && question->Launcher)
            << "the launch screen needs the scene's launcher";
    }
}

TEST_F(RunScenesContentTest, TheRunWidgetsHoldThePanelsTheScreensRunOn) {
    engine::Object* widgets = RunWidgets();
    ASSERT_NE(widgets, nullptr);
    EXPECT_EQ(widgets->Layer(), harness.GetWorld().LayerByName("Widget"));
    ASSERT_NE(widgets->GetComponent<engine::WidgetRoot>(), nullptr);
    // The layout arithmetic further down rests on this height: the overlay camera's 720 / 2 and
    // the top edge at 360 both have to change with it.
    EXPECT_EQ(widgets->GetComponent<engine::WidgetRoot>()->VirtualHeight, 720);
    const auto* directory = widgets->GetComponent<InGameWidgetUI>();
    ASSERT_NE(directory, nullptr);
    // The panels are taken from the directory's references, not from a path, so this also proves
    // that the references are filled in.
    engine::Object* main = directory->MainPanel.Get();
    engine::Object* pause = directory->PausePanel.Get();
    engine::Object* quib = directory->QuibPanel.Get();
    ASSERT_TRUE(main != nullptr && pause != nullptr && quib != nullptr);
    EXPECT_EQ(quib->Name(), "QuibPanel") << "the prize machine knows its panel by name";

    // The screen starts afresh each time the stack switches its panel on, so the panel waits off.
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_NE(main->GetComponent<FlyingGUIController>(), nullptr);
    EXPECT_NE(main->GetComponent<MonsterLoveGUIController>(), nullptr);
    const auto* stack = main->GetComponent<WidgetPanelController>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->TransitionType, WidgetPanelManager::TransitionType::activateParentPanelOnly);
    EXPECT_TRUE(stack->SurpressAutoAnimations) << "the sub-panels' TransIn/TransOut clips are the screen's to play";
    // Counted over a whole scene, not just below the widget root, so a second screen placed
    // elsewhere in the scene fails here too.
    EXPECT_EQ(ObjectsWith<FlyingGUIController>(*SoleRoot("hillgeneric")).size(), 1u);
    EXPECT_NE(pause->GetComponent<PauseGUIController>(), nullptr);
    for (engine::Object* panel : {main, pause, quib}) {
        // None is allowed as well; the rule is that a panel must not hold two of these
        // transitions.
        EXPECT_LE(panel->GetComponentsInChildren<UIPanelTransitionBasic>(true).size(), 1u) << panel->Name();
    }

    // The buttons the screens and the tests look for, with what they send.
    struct Button {
        const char* Path;
        GameButtonType Type;
        // The object's own switch as the scene stores it, before any screen code has run. The
        // pause button is the one entry stored switched off.
        bool Shown;
    };
    const Button buttons[] = {
        {"MainPanel/ButtonsPanel/RestartButton", GameButtonType::Restart, true},
        {"MainPanel/ButtonsPanel/ShopButton", GameButtonType::GoToShop, true},
        {"MainPanel/ButtonsPanel/QuitButton", GameButtonType::Quit, true},
        // Active, so that its advert button runs and keeps it hidden while no advert is ready.
        {"MainPanel/ButtonsPanel/RewardedAdButton", GameButtonType::DoRewardedAd, true},
        {"MainPanel/TopRight/PauseButton", GameButtonType::Pause, false},
        {"MainPanel/PowerPlayOffer/OfferPanel/LaunchButton", GameButtonType::LaunchPowerPlay, true},
        {"MainPanel/QuestCard/Card/InfoBox/QuestContinueButton", GameButtonType::Continue, true},
        {"MainPanel/QuestCard/Card/MonsterLoveBox/MonsterLoveContinueButton", GameButtonType::Continue, true},
        {"PausePanel/Menu/ContinueGroup/ContinueButton", GameButtonType::Continue, true},
        {"PausePanel/Menu/RestartGroup/RestartButton", GameButtonType::Restart, true},
        {"PausePanel/Menu/QuitGroup/QuitButton", GameButtonType::Quit, true},
        {"PausePanel/Menu/YesGroup/YesButton", GameButtonType::Yes, true},
        {"PausePanel/Menu/NoGroup/NoButton", GameButtonType::No, true},
        {"QuibPanel/TopLeft/BackButton", GameButtonType::Back, true},
    };
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.Path);
        engine::Object* object = At(widgets, button.Path);
        // A missing button ends the whole test here, so the entries after it go unchecked until it
        // is found.
        ASSERT_NE(object, nullptr);
        const auto* event = object->GetComponent<UIButtonEvent>();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->ButtonType, button.Type);
        EXPECT_EQ(object->ActiveSelf(), button.Shown);
    }
    // The label is looked for among inactive objects too, since the tree has not been started. The
    // button itself was proved to exist by the table above.
    const auto* back = At(widgets, "QuibPanel/TopLeft/BackButton")->GetComponentInChildren<LocalisableText>(true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LocalisationKey, "QUIB_Back");

    // The ground touch tells the pause button's touches apart by its press look, which the
    // button's pressed state follows.
    engine::Object* hillInputObject = At(SoleRoot("hillgeneric"), "RunScreens/HillInput");
    ASSERT_NE(hillInputObject, nullptr);
    const auto* hillInput = hillInputObject->GetComponent<HillInput>();
    ASSERT_NE(hillInput, nullptr);
    const UISpriteAnimationOnEvent* look = hillInput->PauseButton.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetObject().Name(), "PauseButton");
    // Both looks need at least one frame: with an empty list there would be no picture for the
    // press or for its release.
    EXPECT_FALSE(look->OnPressAnimation.Frames.empty());
    EXPECT_FALSE(look->OnReleaseAnimation.Frames.empty());
}

TEST_F(RunScenesContentTest, TheOverlayCameraDrawsTheRunsThreeDimensionalPiecesOverTheWorld) {
    engine::Object* root = SoleRoot("hillgeneric");
    ASSERT_NE(root, nullptr);
    // These names must not turn up anywhere below the root, at whatever depth.
    for (const char* gone : {"SplatFingerOverlay", "SplatFingerCamera", "ResultsStandIn"}) {
        EXPECT_EQ(root->FindDescendant(gone), nullptr) << gone;
    }
    engine::Object* overlayObject = At(root, "RunOverlayCamera");
    ASSERT_NE(overlayObject, nullptr);
    const auto* overlay = overlayObject->GetComponent<engine::Camera>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->Enabled());
    EXPECT_TRUE(overlay->Orthographic);
    // Half of the widget root's virtual height of 720, which is 360. An integer division, exact
    // because the height is even.
    EXPECT_EQ(overlay->OrthographicSize, 720 / 2) << "one unit a widget unit";
    const int widgetLayer = harness.GetWorld().LayerByName("Widget");
    // Compared for equality, so the mask must hold the widget layer's bit and no other. A further
    // bit would make this camera draw parts of the world a second time on top.
    EXPECT_EQ(overlay->CullingMask, 1u << widgetLayer);
    // The overlay draws after the world, so clearing anything here would lose part of the picture
    // already made.
    EXPECT_EQ(overlay->ClearMode, engine::CameraClear::Nothing);
    // Searches inactive cameras as well. There is no break, so if several called themselves main
    // the last one found would be used.
    const engine::Camera* main = nullptr;
    for (engine::Camera* camera : root->GetComponentsInChildren<engine::Camera>(true)) {
        if (camera->IsMain()) {
            main = camera;
        }
    }
    ASSERT_NE(main, nullptr);
    // The main camera has to leave the widget layer out, or the pieces would be drawn once in the
    // world and again in the overlay.
    EXPECT_FALSE(main->SeesLayer(widgetLayer));
    // Being on the right layer is not enough: the main camera must also list this very camera
    // among its overlays.
    EXPECT_TRUE(std::any_of(main->Overlays.begin(), main->Overlays.end(),
                            [overlay](const engine::Ref<engine::Camera>& camera) { return camera.Get() == overlay; }));

    engine::Object* widgets = At(root, "RunScreens/RunWidgets");
    ASSERT_NE(widgets, nullptr);
    engine::Object* splat = At(widgets, "SplatFingerEffect");
    ASSERT_NE(splat, nullptr);
    ASSERT_NE(splat->GetComponent<SplatFingerController>(), nullptr);
    // Compared by pointer, which works because the widgets and the overlay camera come from the
    // same built root.
    EXPECT_EQ(splat->GetComponent<SplatFingerController>()->GUICamera.Get(), overlay);
    // What the widget camera does not draw, the overlay camera must see.
    for (const engine::Renderer* renderer : widgets->GetComponentsInChildren<engine::Renderer>(true)) {
        // The overlay camera's mask holds this one layer, so a renderer left on another would not
        // be seen by it.
        EXPECT_EQ(renderer->GetObject().Layer(), widgetLayer) << renderer->GetObject().Name();
    }
    for (const engine::ParticleEffect* effect : widgets->GetComponentsInChildren<engine::ParticleEffect>(true)) {
        EXPECT_EQ(effect->GetObject().Layer(), widgetLayer) << effect->GetObject().Name();
    }
}

// The clips the screens play by name, where they play them; a clip waited for must end.
TEST_F(RunScenesContentTest, EveryClipTheScreensPlayIsOnItsObject) {
    engine::Object* widgets = RunWidgets();
    ASSERT_NE(widgets, nullptr);
    // One object's clips: its path below the run widgets, the clips that must end, and the clips
    // that must loop.
    struct Clips {
        std::string Path;
        std::vector<std::string> Once;
        std::vector<std::string> Looping;
    };
    const std::string card = "MainPanel/QuestCard/";
    const std::string overlay = "MainPanel/HeartsOverlay/HeartsCollectedCounter";
    const std::string clay = "MainPanel/ClayGroup/ClayCollectedPanel";
    // A clip listed in the wrong column is a fault that matters: a screen waiting for the end of a
    // looping clip would wait for ever, and a looping one set to play once would stop while still
    // needed. An empty list asks nothing of that object.
    const std::vector<Clips> table = {
        {"MainPanel/DistancePanel",
         {"DistancePanelTransIn", "DistanceReturnIn", "DistancePanelTransOut", "DistanceShow", "DistanceBest",
          "DistanceLMTransIn", "DistanceLMTransOut"},
         {}},
        {"MainPanel/NextPrizePanel", {"NextPPTransIn", "NextPPTransOut", "NextPPShow", "NextPPWon"}, {}},
        {"MainPanel/NextPrizePanel/NumPowerPlaysBlob", {}, {"NextPPWonLoop"}},
        {"MainPanel/NextPrizePanel/ProgressBar", {"Progress"}, {}},
        {clay, {"ClayCollectedShow", "ClayCollectedTransOut", "ClayCollectedIn 1", "CounterLoseClay", "ClayCollectedHearts"}, {}},
        {clay + "/ClayBall", {"TumbixSpinStart", "TumbixSpinEnd"}, {"TumbixSpinLoop"}},
        {"MainPanel/ClayTotalPanel", {"ClayTotalTransIn", "ClayTotalTransOut", "ClayTotalFinished"}, {}},
        {"MainPanel/ButtonsPanel", {"ResultButtonTransIn", "ResultButtonTransOut", "ResultButtonTransIn_PC", "ResultButtonTransOut_PC"}, {}},
        {"MainPanel/StarBurstGroup/StarBurst", {"StarBurst1"}, {}},
        {"MainPanel/QuestCard", {"QuestCardIn", "QuestCardOut"}, {}},
        {card + "Card/QuestLine", {"QuestDone", "QuestNext"}, {}},
        {card + "Card/SkipButtonGroup", {"SkipIn", "SkipOut"}, {}},
        {card + "QuestCounter", {"QuestCounterIn", "QuestCounterOut"}, {}},
        {overlay, {"HeartUI_In", "HeartUI_Out", "HeartUI_Finished", "HeartUI_SlideOff"}, {}},
        {overlay + "/ScoreBadge", {"HeartUI_combined", "HeartUI_combinedIdle", "HeartUI_combinedOut"}, {}},
        {"MainPanel/PowerPlayOffer/OfferPanel", {"PPTransIn"}, {}},
        {"MainPanel/PowerPlayQuestion/QuestionPanel", {"LaunchQuestionOut"}, {}},
        {"PausePanel", {"PauseTransIn", "PauseTransOut"}, {}},
    };
    // The slots' idle clip is set to loop by the code; the rest are waited for or queued.
    const Clips slot{"", {"HeartUI_Collected", "HeartUI_break", "HeartUI_empty", "HeartUI_shrink", "HeartUI_Idle"}, {}};
    // The fatal assertions return from this lambda and not from the test, so an object that is
    // missing or has no animation is reported and the rest of the table is still checked.
    auto check = [](engine::Object* object, const Clips& clips) {
        SCOPED_TRACE(clips.Path);
        ASSERT_NE(object, nullptr);
        const auto* animation = object->GetComponent<engine::Animation>();
        ASSERT_NE(animation, nullptr);
        // Gives the wrap mode of the first clip with the name, or an empty optional if there is
        // none. An empty optional never equals a wrap mode, so a missing clip and a wrongly
        // wrapped one both fail the comparisons below. Both returns spell out the same type
        // because the lambda's return type is deduced from them.
        auto wrapOf = [animation](const std::string& name) {
            for (const auto& clip : animation->Clips) {
                if (clip != nullptr && clip->ClipName() == name) {
                    return std::optional<engine::WrapMode>(clip->Wrap());
                }
            }
            return std::optional<engine::WrapMode>();
        };
        for (const std::string& name : clips.Once) {
            EXPECT_EQ(wrapOf(name), engine::WrapMode::Once) << name;
        }
        for (const std::string& name : clips.Looping) {
            EXPECT_EQ(wrapOf(name), engine::WrapMode::Loop) << name;
        }
    };
    for (const Clips& clips : table) {
        check(At(widgets, clips.Path), clips);
    }
    const auto* hearts = At(widgets, "MainPanel")->GetComponent<MonsterLoveGUIController>();
    ASSERT_NE(hearts, nullptr);
    // An unset reference is named "(none)" in the trace and then fails inside `check`, which takes
    // the null pointer.
    for (const engine::Ref<engine::Object>& heart : hearts->Hearts) {
        SCOPED_TRACE(heart ? heart->Name() : "(none)");
        check(heart.Get(), slot);
    }

    // Clips played as their object's default.
    for (const char* path : {"MainPanel/FloatDownDistance", "MainPanel/PowerupPanel/ActivationLabel",
                             "MainPanel/PowerPlayOffer/OfferPanel", "MainPanel/QuestCard/PowerUpPicker/Panel/PickerPanel",
                             "MainPanel/HeartsOverlay/HeartsCollectedCounter/MatchParticles"}) {
        // For these objects the default clip is what counts, so it is read directly and not
        // searched for by name.
        engine::Object* object = At(widgets, path);
        ASSERT_NE(object, nullptr) << path;
        const auto* animation = object->GetComponent<engine::Animation>();
        ASSERT_TRUE(animation != nullptr && animation->DefaultClip != nullptr) << path;
        EXPECT_EQ(animation->DefaultClip->Wrap(), engine::WrapMode::Once) << path;
    }
    // The metres that drop into the prize bar go under the panels they pass, so they never
    // cross the distance or the prize panel's title.
    const auto depthOf = [&widgets](const char* path) {
        const engine::Object* object = At(widgets, path);
        const auto* widget = object != nullptr ? object->GetComponent<engine::Widget>() : nullptr;
        return widget != nullptr ? widget->Depth : -1;
    };
    const int dropping = depthOf("MainPanel/FloatDownDistance/Meters");
    ASSERT_GE(dropping, 0);
    EXPECT_LT(dropping, depthOf("MainPanel/DistancePanel/Panel"));
    EXPECT_LT(dropping, depthOf("MainPanel/NextPrizePanel/Panel"));

    // The offer lasts as long as its clip, which plays as its panel comes on.
    const auto* offer = At(widgets, "MainPanel/PowerPlayOffer/OfferPanel")->GetComponent<engine::Animation>();
    EXPECT_TRUE(offer->PlayAutomatically);
    EXPECT_EQ(offer->DefaultClip->ClipName(), "PPTransIn");
    // In seconds. A change to the clip's length changes how long the player has to take the offer.
    EXPECT_FLOAT_EQ(offer->DefaultClip->Length(), 4);
    // The picker's hint plays only when the picker asks for it.
    EXPECT_FALSE(At(widgets, "MainPanel/QuestCard/PowerUpPicker/Panel/PickerPanel")->GetComponent<engine::Animation>()->PlayAutomatically);

    // The Cupid's flip-book holds its last picture.
    ASSERT_NE(hearts->CupidAnimatedSprite.Get(), nullptr);
    // Collected as a set and compared whole, so a missing flip-book and an extra one both fail,
    // whatever their order.
    std::set<std::string> cupid;
    for (const SpriteAnimationData& anim : hearts->CupidAnimatedSprite->Anims) {
        EXPECT_EQ(anim.Type, SpriteAnimationType::Once) << anim.Name;
        cupid.insert(anim.Name);
    }
    EXPECT_EQ(cupid, (std::set<std::string>{"HeartUI_Out", "HeartUI_Finished"}));
}

// Each slot shows a rascal colour of the hill in its own tint, with its count below it.
TEST_F(RunScenesContentTest, TheHeartSlotsTakeTheHillsThreeRascalColours) {
    ASSERT_TRUE(harness.LoadScene("Global").IsDone());
    for (int index = 0; index < HillDatabase::NumHills(); ++index) {
        const HillDefinition* hill = HillDatabase::Instance()->GetDefintionFromIndex(index);
        // Three at least, because the slots take the colours at indices 0, 1 and 2. A hill with
        // two would leave the third slot without a colour.
        EXPECT_GE(hill->RascalColours.size(), 3u) << hill->ID;
    }
    engine::Object* widgets = RunWidgets();
    ASSERT_NE(widgets, nullptr);
    const auto* hearts = At(widgets, "MainPanel")->GetComponent<MonsterLoveGUIController>();
    ASSERT_NE(hearts, nullptr);
    ASSERT_EQ(hearts->Hearts.size(), 3u);
    std::set<int> colours;
    for (const engine::Ref<engine::Object>& slot : hearts->Hearts) {
        ASSERT_NE(slot.Get(), nullptr);
        SCOPED_TRACE(slot->Name());
        // The count's label may sit at any depth below the slot and may be inactive.
        EXPECT_NE(slot->GetComponentInChildren<engine::WidgetLabel>(true), nullptr);
        const auto* matcher = slot->GetComponent<UIHeartMatcher>();
        ASSERT_NE(matcher, nullptr);
        // With exactly three slots, a repeated index leaves the set short: 0, 1 and 1 give {0, 1},
        // which is not the set expected at the end.
        colours.insert(matcher->ColourIndex);
        const auto* sprite = slot->GetComponent<engine::WidgetSprite>();
        ASSERT_TRUE(sprite != nullptr && sprite->Atlas);
        // The material is the one the slot's atlas names, loaded through the store. The hue shift
        // has to be a property of that material for a slot to be tinted by it.
        const auto material = engine::ContentStore::Instance().Load<engine::Material>(sprite->Atlas->Material);
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(material->HasProperty("_HueShift"));
    }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2}));
}

// A box in the main panel's units (a 1280 x 720 screen, its middle at the origin).
struct Box {
    // The centre and half the size, so two boxes are compared by the distance between their
    // centres.
    float X, Y, HalfWidth, HalfHeight;
    bool Meets(const Box& other) const {
        // Boxes meet when they overlap on both axes. The comparison is strict, so edges that just
        // touch do not count: centres 100 apart with half widths of 50 each give 100 < 100, which
        // is false.
        return std::abs(X - other.X) < HalfWidth + other.HalfWidth && std::abs(Y - other.Y) < HalfHeight + other.HalfHeight;
    }
};

// The value a clip of the object gives a property of its own (or of a child) at a time; the
// fallback where the clip does not animate it.
float ClipValue(const engine::Object& object, std::string_view clip, std::string_view path, std::string_view property,
                float time, float fallback) {
    // An object without an animation gives an empty clip list on the next line, so the loop does
    // nothing and the fallback is returned.
    const auto* animation = object.GetComponent<engine::Animation>();
    for (const auto& candidate : animation != nullptr ? animation->Clips : decltype(animation->Clips){}) {
        if (candidate == nullptr || candidate->ClipName() != clip) {
            continue;
        }
        for (const engine::AnimationCurve& curve : candidate->Curves()) {
            // An empty path means the object itself. Curves that name a component are passed over,
            // so the value can only come from a curve on the property directly.
            if (curve.Path == path && curve.Property == property && curve.Component.empty()) {
                // Evaluate writes into an array of up to four numbers. The properties asked for
                // here are single numbers such as "localPosition.x", so the first is the answer.
                float value[4]{};
                curve.Evaluate(time, value);
                return value[0];
            }
        }
    }
    return fallback;
}

// MonsterLove's end: the Cupid's clay count comes in under the hearts while the run's clay goes
// to its spot in the results, the hearts leave, and the distance goes up to the results while the
// total comes in beside the run's clay. At no moment does one of these boxes meet another.
TEST_F(RunScenesContentTest, MonsterLovesConversionAndResultsPanelsNeverMeet) {
    engine::Object* widgets = RunWidgets();
    ASSERT_NE(widgets, nullptr);
    const std::string counterPath = "MainPanel/HeartsOverlay/HeartsCollectedCounter";
    engine::Object* counter = At(widgets, counterPath);
    engine::Object* clay = At(widgets, "MainPanel/ClayGroup/ClayCollectedPanel");
    engine::Object* total = At(widgets, "MainPanel/ClayTotalPanel");
    engine::Object* distance = At(widgets, "MainPanel/DistancePanel");
    ASSERT_TRUE(counter != nullptr && clay != nullptr && total != nullptr && distance != nullptr);
    // Returns half the width and half the height, ready for a Box. A path without a widget gives
    // two zeros, which the assertion on the product below turns into a failure.
    const auto size = [&widgets](const std::string& path) {
        const engine::Object* object = At(widgets, path);
        const auto* widget = object != nullptr ? object->GetComponent<engine::Widget>() : nullptr;
        return widget != nullptr ? std::array{widget->Width / 2, widget->Height / 2} : std::array{0.0f, 0.0f};
    };
    const auto local = [&widgets](const std::string& path) {
        const engine::Object* object = At(widgets, path);
        return object != nullptr ? object->GetTransform().LocalPosition() : engine::Vector3{};
    };
    // The overlay hangs from the top edge, the clay group from the top-left corner.
    const float top = 360;
    const float left = -640;
    const std::array<float, 2> pillHalf = size("MainPanel/ClayGroup/ClayCollectedPanel/Panel");
    const float pillW = pillHalf[0];
    const float pillH = pillHalf[1];
    const std::array<float, 2> counterHalf = size(counterPath + "/Panel");
    const float counterW = counterHalf[0];
    const float counterH = counterHalf[1];
    const std::array<float, 2> labelHalf = size(counterPath + "/HeartsCollected");
    const float labelW = labelHalf[0];
    const float labelH = labelHalf[1];
    const std::array<float, 2> percentHalf = size(counterPath + "/Convert/Percent");
    const float percentW = percentHalf[0];
    const float percentH = percentHalf[1];
    const std::array<float, 2> distanceHalf = size("MainPanel/DistancePanel/Panel");
    const float distanceW = distanceHalf[0];
    const float distanceH = distanceHalf[1];
    // A lookup that failed gave zero for both halves, and a single zero factor makes the whole
    // product zero. Without this a misspelt path would leave a box with no size, which could slip
    // past the others unnoticed.
    ASSERT_GT(pillW * pillH * counterW * labelW * percentW * distanceW, 0);
    const engine::Vector3 convert = local(counterPath + "/Convert");
    const engine::Vector3 label = local(counterPath + "/HeartsCollected");
    const engine::Vector3 percent = local(counterPath + "/Convert/Percent");
    // Where the counter stands in the scene, used for an axis that a clip does not move.
    const engine::Vector3 rest = counter->GetTransform().LocalPosition();
    // The run's clay at a moment of a clip. An axis the clip leaves alone counts as 0, that is, at
    // the corner the group hangs from.
    const auto runClay = [&](std::string_view clip, float time) {
        return Box{left + ClipValue(*clay, clip, "", "localPosition.x", time, 0),
                   top + ClipValue(*clay, clip, "", "localPosition.y", time, 0), pillW, pillH};
    };
    // Sampled at 1 s, later than the 0.6 s the loop below covers, and used as the place where the
    // clay stays from then on.
    const Box runClayAtRest = runClay("ClayCollectedHearts", 1);
    const engine::Vector3 totalAt = total->GetTransform().LocalPosition();
    // The total's panel is a direct child of the main panel, so its position needs no offset. It
    // borrows the half size measured on the run's clay.
    const Box totalBox{totalAt.x, totalAt.y, pillW, pillH};
    // The overlay's texts and boxes where a clip puts the counter.
    const auto overlay = [&](std::string_view clip, float time) {
        const float x = ClipValue(*counter, clip, "", "localPosition.x", time, rest.x);
        const float y = top + ClipValue(*counter, clip, "", "localPosition.y", time, rest.y);
        // The order matters, because the conversion loop picks entries 1 and 2 by index: the
        // background, the hearts' count, the Cupid's clay and the percentage. The percentage hangs
        // from Convert, so both offsets are added to the counter's position.
        return std::vector<Box>{{x, y, counterW, counterH},
                                {x + label.x, y + label.y, labelW, labelH},
                                {x + convert.x, y + convert.y, pillW, pillH},
                                {x + convert.x + percent.x, y + convert.y + percent.y, percentW, percentH}};
    };
    // About thirty samples, 0.02 s apart. Both clips are read at the same time `t`, so the check
    // holds for clips that start together.
    for (float t = 0; t <= 0.6f; t += 0.02f) {
        SCOPED_TRACE("at " + std::to_string(t) + " s of the conversion");
        const std::vector<Box> boxes = overlay("HeartUI_Out", t);
        // The one pair compared within the overlay. The background is left out, as the texts are
        // meant to lie on it.
        EXPECT_FALSE(boxes[1].Meets(boxes[2])) << "the hearts' count and the Cupid's clay";
        for (const Box& box : boxes) {
            EXPECT_FALSE(box.Meets(runClay("ClayCollectedHearts", t))) << "the run's clay on its way";
        }
    }
    // By now the run's clay has arrived, so its resting box is used and only the hearts move.
    for (float t = 0; t <= 0.5f; t += 0.02f) {
        SCOPED_TRACE("at " + std::to_string(t) + " s of the hearts' leaving");
        for (const Box& box : overlay("HeartUI_SlideOff", t)) {
            EXPECT_FALSE(box.Meets(runClayAtRest)) << "the run's clay";
            EXPECT_FALSE(box.Meets(totalBox)) << "the total";
        }
    }
    for (float t = 0; t <= 0.6f; t += 0.02f) {
        SCOPED_TRACE("at " + std::to_string(t) + " s of the distance's rise");
        // The horizontal scale is applied to both sides of the box. If the clip does not animate
        // it, the fallback of 1 keeps the full size; a scale of 0.5 would halve both.
        const float scale = ClipValue(*distance, "DistanceLMTransOut", "", "localScale.x", t, 1);
        // The distance panel is a direct child of the main panel, so its curves are already in the
        // box's units and take no edge offset.
        const Box panel{ClipValue(*distance, "DistanceLMTransOut", "", "localPosition.x", t, 0),
                        ClipValue(*distance, "DistanceLMTransOut", "", "localPosition.y", t, 0), distanceW * scale,
                        distanceH * scale};
        EXPECT_FALSE(panel.Meets(runClayAtRest)) << "the run's clay";
        EXPECT_FALSE(panel.Meets(totalBox)) << "the total";
    }
    // Neither of these boxes moves any more, so one comparison outside the loops is enough.
    EXPECT_FALSE(runClayAtRest.Meets(totalBox));
}

} // namespace
} // namespace squelbo
