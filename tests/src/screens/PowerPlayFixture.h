/*
 * Builds by hand the object trees that the power-play launch screens and the power-up picker need,
 * so that tests can drive them with UI events and frames. The constructor makes the launcher and
 * the widget atlas first, because the Build methods hand that launcher to the launch screens and
 * that atlas to their sprites. A Build method stores its controller in a field, returns it and
 * leaves the panel inactive, so a panel seen later was switched on by its screen. Hill record and
 * save are reached through singletons, and a test may set them before or after building.
 */
#pragma once

#include "ball/PowerPlayLauncher.h"
#include "content/UISpriteHSVColourer.h"
#include "data/HillData.h"
#include "screens/PowerPlayGUIController.h"
#include "screens/PowerPlayGUIController_PC.h"
#include "screens/PowerUpPickerGUIController.h"
#include "screens/PowerupToggle.h"
#include "src/monsters/MonsterFixture.h"
#include "ui/UIEvents.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/test/AnimationTestHelpers.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace squelbo::test {

// Hill 1 with its "PowerPlay" pool, the ball and the run, the hill scene's launcher (its shipped
// one-second "Launch" clip) and a widget atlas drawing with a material of its own; the screens
// are built on demand. One frame is 0.02 s.
class PowerPlayFixture : public MonsterFixture {
protected:
    // Length of the clip BuildOffer makes: 1 s at 0.02 s a frame is the 50 frames that the
    // frame-counting tests expect.
    static constexpr float SlideSeconds = 1;
    // 0.4 s is 20 frames, well inside the 100 frames the question's test waits for the panel to
    // go.
    static constexpr float QuestionOutSeconds = 0.4f;
    static constexpr float HillHue = 120;

    // The hill is a reference, so it has to be bound here, before the body runs.
    PowerPlayFixture() : hill(MakeHill({MakeMould("Creature1A")})) {
        engine::ContentStore& store = engine::ContentStore::Instance();
        const auto launch = store.Load<engine::AnimationClip>("Ball/PowerUps/Clips/Launch");
        harness.Build("PowerPlayLauncher", [&](engine::Object& root) {
            launcher = root.AddComponent<PowerPlayLauncher>().Get();
            engine::Animation* animation = root.AddComponent<engine::Animation>().Get();
            animation->Clips = {launch};
            animation->DefaultClip = launch;
            engine::Object* pill = Child(root, "Pill");
            pill->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("quad"));
            pill->AddComponent<engine::MeshRenderer>();
            // Switched off as the last step. An Animation plays its default clip by itself unless
            // told not to, so an active launcher could run its clip before any press.
            root.SetActive(false);
        });
        // Stored under the very path the atlas names, so loading by that path finds this material.
        // A test that wants a shipped one changes the atlas's path before it builds a screen.
        store.AddItem(MaterialPath, std::make_shared<engine::Material>(MaterialPath));
        harness.Build("Atlas", [this](engine::Object& root) {
            atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            atlas->Material = MaterialPath;
            atlas->SetSprites({{"Sprite", {0, 0, 8, 8}}});
        });
        Hill().PowerPlayColour = {HillHue, 1, 1};
        // The picker's buy button sells the first pack; the purchase test takes the expected
        // number of power plays from the front of this list.
        Hill().PowerPlayPacks = {{200, 3}, {500, 10}};
        // The event is static and outlives the fixture, and the handler captures this, so the
        // connection must be kept and must end with the fixture.
        _launched = PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([this] { ++launches; });
    }

    static HillData& Record() { return *CurrentHill::Instance()->ProgressData(); }
    static SaveData& Save() { return *SaveData::Instance(); }
    static PowerUpManager& PowerUps() { return *Ball().PowerUps(); }
    // Goes out with a button type and no object, which is how the launch screens are answered. The
    // picker's toggles and buy button are told apart by the object pressed, so they need
    // PressObject.
    static void Press(GameButtonType button) { UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, button); }
    static void PressObject(engine::Object& pressed) { UIEvents::SendEvent(UIEventType::ButtonPressedTarget, &pressed); }

    engine::Object* Child(engine::Object& parent, const std::string& name) const {
        return engine::World::Current().CreateInert(name, &parent);
    }

    // Every sprite starts on the one shared atlas and thus on one material, which is what lets a
    // test see whether a screen tints a copy or the original.
    engine::WidgetSprite* Sprite(engine::Object& object) const {
        engine::WidgetSprite* sprite = object.AddComponent<engine::WidgetSprite>().Get();
        sprite->Atlas = atlas;
        sprite->SpriteName = "Sprite";
        return sprite;
    }

    // The button of a launch screen, tinted through an atlas of its own.
    UISpriteHSVColourer* TintedButton(engine::Object& parent) const {
        engine::Object* button = Child(parent, "Button");
        Sprite(*button);
        return button->AddComponent<UISpriteHSVColourer>().Get();
    }

    // "PowerPlayOffer" > "Panel" (inactive, its slide playing automatically) > "Button".
    PowerPlayGUIController& BuildOffer() {
        // The clip takes its name from the controller's own constant, because Slide and the tests
        // look the animation state up by it.
        const auto slide = engine::test::AddClip(std::string(PowerPlayGUIController::PowerPlayTransAnim), SlideSeconds);
        harness.Build("PowerPlayOffer", [&](engine::Object& root) {
            offer = root.AddComponent<PowerPlayGUIController>().Get();
            engine::Object* panel = Child(root, "Panel");
            engine::Animation* animation = panel->AddComponent<engine::Animation>().Get();
            animation->Clips = {slide};
            // As the default clip of an animation left to play automatically, the slide starts
            // when the panel is switched on, with no call to play it.
            animation->DefaultClip = slide;
            offer->Launcher = launcher;
            offer->PowerPlayPanel = panel;
            offer->PanelAnim = animation;
            offer->PowerPlayButtonToColour = TintedButton(*panel);
            panel->SetActive(false);
        });
        return *offer;
    }

    // "PowerPlayQuestion" > "Panel" (inactive, its question-out clip waiting) > "Button".
    PowerPlayGUIController_PC& BuildQuestion() {
        const auto out = engine::test::AddClip(std::string(PowerPlayGUIController_PC::QuestionOutAnimation), QuestionOutSeconds);
        harness.Build("PowerPlayQuestion", [&](engine::Object& root) {
            question = root.AddComponent<PowerPlayGUIController_PC>().Get();
            engine::Object* panel = Child(root, "Panel");
            engine::Animation* animation = panel->AddComponent<engine::Animation>().Get();
            animation->Clips = {out};
            // With no default clip and no automatic play, this clip runs only when asked, so
            // finding it playing after an answer proves that the screen started it.
            animation->PlayAutomatically = false;
            question->Launcher = launcher;
            question->PowerPlayPanel = panel;
            question->QuestionPanelAnimations = animation;
            question->PowerPlayButtonToColour = TintedButton(*panel);
            panel->SetActive(false);
        });
        return *question;
    }

    // "PowerUpPicker" > "Parent" > "Buy" (caption, cost, button with its looks, cannot-afford
    // mark) and "Picker" (its hint clip, a toggle per type: the cross on the toggle, its icon below).
    PowerUpPickerGUIController& BuildPicker(const std::vector<int>& types = {0, 1, 2, 3}) {
        const auto hint = engine::test::AddClip("PickerHint", 1);
        harness.Build("PowerUpPicker", [&](engine::Object& root) {
            picker = root.AddComponent<PowerUpPickerGUIController>().Get();
            engine::Object* parent = Child(root, "Parent");
            engine::Object* buy = Child(*parent, "Buy");
            engine::Object* caption = Child(*buy, "Caption");
            caption->AddComponent<engine::WidgetLabel>();
            engine::Object* cost = Child(*buy, "Cost");
            engine::Object* button = Child(*buy, "BuyButton");
            Sprite(*button);
            button->AddComponent<engine::BoxCollider>();
            UISpriteAnimationOnEvent* looks = button->AddComponent<UISpriteAnimationOnEvent>().Get();
            // Both looks use the same frame, so tests tell them apart by the address of the
            // current animation, not by what is drawn.
            looks->OnEnableAnimation.Frames = {"Sprite"};
            looks->OnReleaseAnimation.Frames = {"Sprite"};
            engine::Object* cantAfford = Child(*buy, "CantAfford");
            engine::Object* panel = Child(*parent, "Picker");
            engine::Animation* animation = panel->AddComponent<engine::Animation>().Get();
            animation->DefaultClip = hint;
            // The hint must not start with the panel: whether it plays is the picker's decision,
            // and the tests check just that.
            animation->PlayAutomatically = false;
            picker->ParentPanel = parent;
            picker->BuyPanel = buy;
            picker->PickerPanel = panel;
            picker->BuyText = caption->AddComponent<LocalisableText>().Get();
            picker->BuyCostText = cost->AddComponent<engine::WidgetLabel>().Get();
            picker->BuyButton = button;
            picker->CantAffordIcon = cantAfford;
            // A second call would otherwise leave pointers to the earlier picker's toggles in
            // front of the new ones and shift the indices.
            toggles.clear();
            for (const int type : types) {
                engine::Object* toggleObject = Child(*panel, "Toggle" + std::to_string(type));
                // This sprite is the cross that Crossed reads. It starts disabled, so a cross seen
                // later was put there by the toggle.
                Sprite(*toggleObject)->SetEnabled(false);
                toggleObject->AddComponent<engine::BoxCollider>();
                PowerupToggle* toggle = toggleObject->AddComponent<PowerupToggle>().Get();
                // The cast takes a number outside the known types as well; one test passes 7 to
                // get a toggle of unknown type.
                toggle->ToggleType = static_cast<PowerupToggle::Type>(type);
                // The icon sits on a child with a sprite of its own, so it can turn grey
                // independently of the cross.
                toggle->Icon = Sprite(*Child(*toggleObject, "Icon"));
                picker->PowerupToggles.emplace_back(toggle);
                toggles.push_back(toggle);
            }
            parent->SetActive(false);
        });
        return *picker;
    }

    // Needs BuildOffer first, as the state is dereferenced without a check.
    static engine::AnimationState& Slide(const PowerPlayGUIController& screen) {
        return *screen.PanelAnim->State(PowerPlayGUIController::PowerPlayTransAnim);
    }
    // An empty reference counts as not shown, and so does an active panel below an inactive
    // parent.
    static bool Shown(const engine::Ref<engine::Object>& object) { return object && object->ActiveInHierarchy(); }
    static bool Crossed(const PowerupToggle& toggle) { return toggle.GetComponent<engine::WidgetSprite>()->Enabled(); }
    // Goes through the icon's current atlas, not the fixture's, so it follows an icon that has
    // moved to a copy. Use the reference before the store is next released, since nothing here
    // holds the material.
    static const engine::Material& IconMaterial(const PowerupToggle& toggle) {
        return *engine::ContentStore::Instance().Load<engine::Material>(toggle.Icon->Atlas->Material);
    }

    // Counts over the whole life of the hill's spawn list, so pills from earlier cases of a test
    // are included. Empty entries are skipped.
    int PillsSpawned() const {
        int pills = 0;
        for (const auto& spawned : hill.Spawned()) {
            pills += spawned && spawned->GetObject().Name() == "PowerPlay" ? 1 : 0;
        }
        return pills;
    }

    static constexpr const char* MaterialPath = "ScreensTests/WidgetMaterial";

    HillObstacles& hill;
    // These pointers own nothing. They stay null until the matching Build method has run, and
    // dangle once a test destroys the object.
    PowerPlayLauncher* launcher = nullptr;
    engine::WidgetAtlas* atlas = nullptr;
    PowerPlayGUIController* offer = nullptr;
    PowerPlayGUIController_PC* question = nullptr;
    PowerUpPickerGUIController* picker = nullptr;
    std::vector<PowerupToggle*> toggles;
    int launches = 0;

private:
    // Declared last and so destroyed first: the handler is gone before the counter it increments.
    engine::ScopedConnection _launched;
};

} // namespace squelbo::test
